#include "data/name_order.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

constexpr std::uint16_t kNotInCodePage = 0xFFFF;  // no code page 932 value: leads are 0xFC at most
constexpr std::uint32_t kBeyondCodePage = 0x10000;
constexpr std::uint32_t kInvalidByte = 0x200000;  // after every character: bytes that are no UTF-8

// Code page 932 value of every code point of the basic plane (the code page holds none above).
// Built once, by asking iconv about each one: its mapping is the definition, including which of
// the code page's duplicate codes a character goes to.
std::vector<std::uint16_t> BuildCodePageTable()
{
    std::vector<std::uint16_t> arrTable(0x10000, kNotInCodePage);
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (std::uint16_t c = 0; c < 0x80; ++c)  // without the converter, at least ASCII
            arrTable[c] = c;
        return arrTable;
    }
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        char szIn[3];
        std::size_t nIn = 0;
        if (cp < 0x80) {
            szIn[nIn++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            szIn[nIn++] = static_cast<char>(0xC0 | (cp >> 6));
            szIn[nIn++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            szIn[nIn++] = static_cast<char>(0xE0 | (cp >> 12));
            szIn[nIn++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            szIn[nIn++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        unsigned char byOut[4];
        char* pIn = szIn;
        char* pOut = reinterpret_cast<char*>(byOut);
        std::size_t nOutLeft = sizeof(byOut);
        if (iconv(cd, &pIn, &nIn, &pOut, &nOutLeft) == static_cast<std::size_t>(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        const std::size_t nOut = sizeof(byOut) - nOutLeft;
        if (nOut == 1)
            arrTable[cp] = byOut[0];
        else if (nOut == 2)
            arrTable[cp] = static_cast<std::uint16_t>(byOut[0] << 8 | byOut[1]);
    }
    iconv_close(cd);
    return arrTable;
}

const std::vector<std::uint16_t>& CodePageTable()
{
    static const std::vector<std::uint16_t> arrTable = BuildCodePageTable();
    return arrTable;
}

// Decodes one UTF-8 character at *pn and returns its key; a byte that does not start a well-formed
// character (overlong, surrogate, cut short) is a character of its own, after all others.
std::uint32_t NextKey(const std::string& str, std::size_t* pn)
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(str[n]); };
    const unsigned char by = byte(*pn);
    if (by < 0x80) {
        ++*pn;
        return NameCharKey(by);
    }
    // Trail bytes, the lead's bits, and the smallest code point that needs this length.
    const int nTrail = by >= 0xC2 && by <= 0xDF   ? 1
                       : by >= 0xE0 && by <= 0xEF ? 2
                       : by >= 0xF0 && by <= 0xF4 ? 3
                                                  : 0;
    char32_t cp = by & (0x7F >> (nTrail + 1));
    const char32_t cpMin = nTrail == 1 ? 0x80 : nTrail == 2 ? 0x800 : 0x10000;
    if (nTrail > 0 && *pn + nTrail < str.size()) {
        bool bOk = true;
        for (int i = 1; i <= nTrail && bOk; ++i) {
            const unsigned char byTrail = byte(*pn + i);
            bOk = (byTrail & 0xC0) == 0x80;
            cp = cp << 6 | (byTrail & 0x3F);
        }
        if (bOk && cp >= cpMin && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            *pn += static_cast<std::size_t>(nTrail) + 1;
            return NameCharKey(cp);
        }
    }
    ++*pn;
    return kInvalidByte + by;
}

}  // namespace

std::uint32_t NameCharKey(char32_t cp)
{
    if (cp < 0x10000) {
        const std::uint16_t wValue = CodePageTable()[cp];
        if (wValue != kNotInCodePage)
            return wValue;
    }
    return kBeyondCodePage + cp;
}

int CompareDataNames(const std::string& strLeft, const std::string& strRight)
{
    std::size_t nLeft = 0;
    std::size_t nRight = 0;
    while (nLeft < strLeft.size() && nRight < strRight.size()) {
        const std::uint32_t dwLeft = NextKey(strLeft, &nLeft);
        const std::uint32_t dwRight = NextKey(strRight, &nRight);
        if (dwLeft != dwRight)
            return dwLeft < dwRight ? -1 : 1;
    }
    if (nLeft < strLeft.size())
        return 1;
    return nRight < strRight.size() ? -1 : 0;
}
