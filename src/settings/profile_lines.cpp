#include "settings/profile_lines.h"

// The first byte in memory is the lowest of a word read from it.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a little-endian machine");

std::size_t FindProfileLineBreak(const char* pText, std::size_t nPos, std::size_t nLimit)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    std::size_t n = nPos;
    for (; n + 8 <= nLimit; n += 8) {
        std::uint64_t qw;
        std::memcpy(&qw, pText + n, 8);
        const std::uint64_t qwLf = qw ^ (kOnes * '\n'), qwCr = qw ^ (kOnes * '\r');
        // A high bit for each byte that is zero, exact up to the first one.
        const std::uint64_t qwHits = (((qwLf - kOnes) & ~qwLf) | ((qwCr - kOnes) & ~qwCr)) & kHigh;
        if (qwHits != 0)  // the lowest is the first in memory
            return n + static_cast<std::size_t>(__builtin_ctzll(qwHits)) / 8;
    }
    while (n < nLimit && pText[n] != '\n' && pText[n] != '\r')
        ++n;
    return n;
}

std::string_view TrimProfileBlanks(std::string_view str)
{
    while (!str.empty() && IsProfileBlank(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && IsProfileBlank(str.back()))
        str.remove_suffix(1);
    return str;
}

std::string_view ProfileValueOf(std::string_view strAfterEqual)
{
    std::string_view strValue = TrimProfileBlanks(strAfterEqual);
    if (strValue.size() >= 2 && strValue.front() == strValue.back()
        && (strValue.front() == '"' || strValue.front() == '\''))
        strValue = strValue.substr(1, strValue.size() - 2);
    return strValue;
}

ParsedProfileLine ParseProfileLine(std::string_view strLine, bool bFirst)
{
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bFirst && strLine.substr(0, kBom.size()) == kBom)
        strLine.remove_prefix(kBom.size());

    ParsedProfileLine parsed;
    std::string_view str = TrimProfileBlanks(strLine);
    if (str.empty() || str.front() == ';')
        return parsed;
    if (str.front() == '[') {
        std::size_t nClose = str.find(']');
        if (nClose != std::string_view::npos) {
            parsed.kind = ProfileLineKind::kSection;
            parsed.strName = TrimProfileBlanks(str.substr(1, nClose - 1));
            return parsed;
        }
    }
    std::size_t nEqual = str.find('=');
    if (nEqual == std::string_view::npos)
        return parsed;
    parsed.kind = ProfileLineKind::kKey;
    parsed.strName = TrimProfileBlanks(str.substr(0, nEqual));
    parsed.strValue = ProfileValueOf(str.substr(nEqual + 1));
    return parsed;
}

