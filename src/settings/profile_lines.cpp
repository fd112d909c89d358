#include "settings/profile_lines.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The first byte in memory is the lowest of a word read from it.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a little-endian machine");

namespace {

#ifdef __SSE2__
// The first CR, LF or c in [nPos, nLimit), sixteen bytes at a time: a header's name and most
// lines end within the first sixteen.
std::size_t FindBreakOr(const char* pText, std::size_t nPos, std::size_t nLimit, char c)
{
    const __m128i vLf = _mm_set1_epi8('\n'), vCr = _mm_set1_epi8('\r'), vC = _mm_set1_epi8(c);
    std::size_t n = nPos;
    for (; n + 16 <= nLimit; n += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pText + n));
        const __m128i vHits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, vLf), _mm_cmpeq_epi8(v, vCr)), _mm_cmpeq_epi8(v, vC));
        if (const unsigned nHits = static_cast<unsigned>(_mm_movemask_epi8(vHits)))
            return n + static_cast<std::size_t>(__builtin_ctz(nHits));
    }
    while (n < nLimit && pText[n] != c && !IsProfileLineBreak(pText[n]))
        ++n;
    return n;
}
#else
constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;

// A high bit for each byte of qw that is c, exact up to the first one.
std::uint64_t ByteHits(std::uint64_t qw, char c)
{
    qw ^= kOnes * static_cast<unsigned char>(c);
    return (qw - kOnes) & ~qw & kHigh;
}

// The same eight bytes at a time; the lowest hit of a word is the first in memory.
std::size_t FindBreakOr(const char* pText, std::size_t nPos, std::size_t nLimit, char c)
{
    std::size_t n = nPos;
    for (; n + 8 <= nLimit; n += 8) {
        std::uint64_t qw;
        std::memcpy(&qw, pText + n, 8);
        if (const std::uint64_t qwHits = ByteHits(qw, '\n') | ByteHits(qw, '\r') | ByteHits(qw, c))
            return n + static_cast<std::size_t>(__builtin_ctzll(qwHits)) / 8;
    }
    while (n < nLimit && pText[n] != c && !IsProfileLineBreak(pText[n]))
        ++n;
    return n;
}
#endif

}  // namespace

std::size_t FindProfileByteOrBreak(const char* pText, std::size_t nPos, std::size_t nLimit, char c)
{
    return FindBreakOr(pText, nPos, nLimit, c);
}

std::size_t FindProfileLineBreak(const char* pText, std::size_t nPos, std::size_t nLimit)
{
    return FindBreakOr(pText, nPos, nLimit, '\n');
}

std::size_t CountProfileByte(const char* pText, std::size_t nSize, char c, char cSeen, bool* pbSeen)
{
    // Sixteen bytes at a time: a lane of the comparison is -1 where the byte is c, and a lane of
    // the sum counts up to 255 of them before it is added up. cSeen is looked for in the same
    // pass: a second pass would read the whole text again.
    typedef unsigned char Bytes __attribute__((vector_size(16)));
    Bytes vC, vSeen;
    std::memset(&vC, c, sizeof vC);
    std::memset(&vSeen, cSeen, sizeof vSeen);
    Bytes vAny = {};
    std::size_t nCount = 0, i = 0;
    while (i + 16 <= nSize) {
        Bytes vSum = {};
        const std::size_t nRounds = std::min<std::size_t>(255, (nSize - i) / 16);
        for (std::size_t nRound = 0; nRound < nRounds; ++nRound, i += 16) {
            Bytes v;
            std::memcpy(&v, pText + i, 16);
            vSum -= reinterpret_cast<Bytes>(v == vC);
            vAny |= reinterpret_cast<Bytes>(v == vSeen);
        }
        for (int n = 0; n < 16; ++n)
            nCount += vSum[n];
    }
    bool bSeen = false;
    for (int n = 0; n < 16; ++n)
        bSeen = bSeen || vAny[n] != 0;
    for (; i < nSize; ++i) {
        nCount += pText[i] == c;
        bSeen = bSeen || pText[i] == cSeen;
    }
    *pbSeen = bSeen;
    return nCount;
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
