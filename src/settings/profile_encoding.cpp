#include "settings/profile_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "IsValidUtf8 reads the first byte lowest");
#include <cstring>
#include <iconv.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

unsigned char Byte(std::string_view str, std::size_t i)
{
    return static_cast<unsigned char>(str[i]);
}

// Length of the valid UTF-8 sequence at str[i], or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view str, std::size_t i)
{
    const unsigned char c = Byte(str, i);
    if (c < 0x80)
        return 1;
    std::size_t nLen = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        nLen = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLen = 3;
        if (c == 0xE0)
            lo = 0xA0;  // no overlong forms
        if (c == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLen = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + nLen > str.size() || Byte(str, i + 1) < lo || Byte(str, i + 1) > hi)
        return 0;
    for (std::size_t n = 2; n < nLen; ++n) {
        if (Byte(str, i + n) < 0x80 || Byte(str, i + n) > 0xBF)
            return 0;
    }
    return nLen;
}

bool IsAscii(std::string_view str)
{
    for (const char c : str) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

void AppendUtf8(std::string& str, std::uint32_t dwCode)
{
    if (dwCode < 0x80) {
        str += static_cast<char>(dwCode);
    } else if (dwCode < 0x800) {
        str += static_cast<char>(0xC0 | (dwCode >> 6));
        str += static_cast<char>(0x80 | (dwCode & 0x3F));
    } else if (dwCode < 0x10000) {
        str += static_cast<char>(0xE0 | (dwCode >> 12));
        str += static_cast<char>(0x80 | ((dwCode >> 6) & 0x3F));
        str += static_cast<char>(0x80 | (dwCode & 0x3F));
    } else {
        str += static_cast<char>(0xF0 | (dwCode >> 18));
        str += static_cast<char>(0x80 | ((dwCode >> 12) & 0x3F));
        str += static_cast<char>(0x80 | ((dwCode >> 6) & 0x3F));
        str += static_cast<char>(0x80 | (dwCode & 0x3F));
    }
}

// One conversion descriptor per direction and thread, opened once: opening one costs more than
// converting a name.
class Converter {
public:
    Converter(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom)) {}
    ~Converter()
    {
        if (Ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Converts from *ppIn on; stops at the first byte that cannot be converted.
    std::size_t Convert(char** ppIn, std::size_t* pnIn, char** ppOut, std::size_t* pnOut)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return iconv(m_cd, ppIn, pnIn, ppOut, pnOut);
    }

private:
    iconv_t m_cd;
};

Converter& FromCp932()
{
    thread_local Converter s_converter("UTF-8", "CP932");
    return s_converter;
}

Converter& ToCp932()
{
    thread_local Converter s_converter("CP932", "UTF-8");
    return s_converter;
}

#ifdef __SSE2__
// How many of the sixteen bytes at p, which begin a character, are valid UTF-8 that holds only
// ASCII and three-byte characters whose second byte may be any continuation byte (most kana and
// kanji): 16, or 14 or 15 when the last character goes on past them; 0 when any other byte stands
// there, which the caller then reads one character at a time.
std::size_t SimpleUtf8Block(const char* p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned nHigh = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (nHigh == 0)
        return 16;
    const unsigned nContinuation = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xC0))),
                                         _mm_set1_epi8(static_cast<char>(0x80)))));
    // E1 to EC, and EE or EF.
    const __m128i vFromE1 = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(0xE1)));
    const __m128i vLead =
        _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(vFromE1, _mm_set1_epi8(0x0B)), vFromE1),
                     _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xFE))),
                                    _mm_set1_epi8(static_cast<char>(0xEE))));
    const unsigned nLead = static_cast<unsigned>(_mm_movemask_epi8(vLead));
    // Each lead byte is followed by exactly two continuation bytes, and no other byte is high.
    const unsigned nExpected = nLead << 1 | nLead << 2;
    if ((nHigh & ~(nContinuation | nLead)) != 0 || nContinuation != (nExpected & 0xFFFF))
        return 0;
    return (nLead & 0x4000) != 0 ? 14 : (nLead & 0x8000) != 0 ? 15 : 16;
}
#endif

}  // namespace

bool IsValidUtf8(std::string_view str)
{
    std::size_t i = 0;
    while (i < str.size()) {
#ifdef __SSE2__
        if (i + 16 <= str.size()) {
            if (const std::size_t nValid = SimpleUtf8Block(str.data() + i)) {
                i += nValid;
                continue;
            }
        }
#endif
        // Runs of ASCII sixteen or eight bytes at a time, straight to the first byte that is not
        // (the lowest of a word is the first in memory).
        constexpr std::uint64_t kHigh = 0x8080808080808080u;
        if (i + 16 <= str.size()) {
            std::uint64_t qwA, qwB;
            std::memcpy(&qwA, str.data() + i, 8);
            std::memcpy(&qwB, str.data() + i + 8, 8);
            qwA &= kHigh;
            qwB &= kHigh;
            if ((qwA | qwB) == 0) {
                i += 16;
                continue;
            }
            i += qwA != 0 ? static_cast<std::size_t>(__builtin_ctzll(qwA)) / 8
                          : 8 + static_cast<std::size_t>(__builtin_ctzll(qwB)) / 8;
        } else if (i + 8 <= str.size()) {
            std::uint64_t qwEight;
            std::memcpy(&qwEight, str.data() + i, 8);
            const std::uint64_t qwHigh = qwEight & kHigh;
            if (qwHigh == 0) {
                i += 8;
                continue;
            }
            i += static_cast<std::size_t>(__builtin_ctzll(qwHigh)) / 8;
        } else if (Byte(str, i) < 0x80) {
            ++i;
            continue;
        }
        // Kana and kanji: three bytes whose second and third are any continuation byte.
        const unsigned char c = Byte(str, i);
        if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && i + 3 <= str.size() &&
            (Byte(str, i + 1) & 0xC0) == 0x80 && (Byte(str, i + 2) & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        const std::size_t nLen = Utf8SequenceLength(str, i);
        if (nLen == 0)
            return false;
        i += nLen;
    }
    return true;
}

ProfileEncoding DetectProfileEncoding(std::string_view strBytes)
{
    if (strBytes.size() >= 2) {
        if (Byte(strBytes, 0) == 0xFF && Byte(strBytes, 1) == 0xFE)
            return ProfileEncoding::kUtf16Le;
        if (Byte(strBytes, 0) == 0xFE && Byte(strBytes, 1) == 0xFF)
            return ProfileEncoding::kUtf16Be;
    }
    // UTF-16 without a mark: the file's sections and keys are ASCII, so the high byte of most of
    // its first units is zero, always on the same side. Only the start is looked at; NULs on both
    // sides (a file whose end a crash turned to zeros) are no UTF-16.
    const std::size_t nLook = std::min<std::size_t>(strBytes.size(), 4096) & ~std::size_t{1};
    if (std::memchr(strBytes.data(), '\0', nLook)) {
        std::size_t nZero[2] = {0, 0};
        for (std::size_t i = 0; i < nLook; ++i)
            nZero[i & 1] += strBytes[i] == '\0';
        const std::size_t nUnits = nLook / 2;
        for (int nSide = 0; nSide < 2; ++nSide) {
            if (nZero[nSide] * 4 >= nUnits && nZero[1 - nSide] * 8 <= nZero[nSide])
                return nSide == 1 ? ProfileEncoding::kUtf16Le : ProfileEncoding::kUtf16Be;
        }
    }
    return IsValidUtf8(strBytes) ? ProfileEncoding::kUtf8 : ProfileEncoding::kCp932;
}

std::string Utf16ToUtf8(std::string_view strBytes, ProfileEncoding eEncoding)
{
    const bool bLittle = eEncoding == ProfileEncoding::kUtf16Le;
    const auto unit = [&](std::size_t i) {
        const unsigned a = Byte(strBytes, i), b = Byte(strBytes, i + 1);
        return static_cast<std::uint32_t>(bLittle ? (b << 8 | a) : (a << 8 | b));
    };
    std::string strOut;
    strOut.reserve(strBytes.size() * 3 / 2);
    std::size_t i = strBytes.size() >= 2 && unit(0) == 0xFEFF ? 2 : 0;  // after the mark
    while (i + 2 <= strBytes.size()) {
        const std::uint32_t w = unit(i);
        i += 2;
        if (w >= 0xD800 && w <= 0xDBFF && i + 2 <= strBytes.size() && unit(i) >= 0xDC00 &&
            unit(i) <= 0xDFFF) {
            AppendUtf8(strOut, 0x10000 + ((w - 0xD800) << 10) + (unit(i) - 0xDC00));
            i += 2;
        } else if (w >= 0xD800 && w <= 0xDFFF) {
            strOut += kReplacement;
        } else {
            AppendUtf8(strOut, w);
        }
    }
    if (i < strBytes.size())
        strOut += kReplacement;
    return strOut;
}

std::string Cp932ToUtf8(std::string_view strRaw)
{
    if (IsAscii(strRaw))
        return std::string(strRaw);
    std::string strOut;
    std::size_t nStart = 0;
    if (strRaw.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        strOut += kUtf8Bom;
        nStart = kUtf8Bom.size();
    }
    std::string strIn(strRaw.substr(nStart));
    char* pIn = strIn.data();
    std::size_t nIn = strIn.size();
    // A code page 932 character of one or two bytes takes at most three in UTF-8, as does U+FFFD.
    const std::size_t nHead = strOut.size();
    strOut.resize(nHead + nIn * 3);
    char* pOut = strOut.data() + nHead;
    std::size_t nOut = nIn * 3;
    Converter& converter = FromCp932();
    while (nIn > 0) {
        if (converter.Ok() &&
            converter.Convert(&pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1))
            break;
        // EILSEQ or EINVAL: a byte that begins no character (or a lead byte at the end).
        std::memcpy(pOut, kReplacement.data(), kReplacement.size());
        pOut += kReplacement.size();
        nOut -= kReplacement.size();
        ++pIn;
        --nIn;
    }
    strOut.resize(static_cast<std::size_t>(pOut - strOut.data()));
    return strOut;
}

bool Utf8ToCp932(std::string_view strUtf8, std::string& strOut)
{
    if (IsAscii(strUtf8)) {
        strOut.assign(strUtf8);
        return true;
    }
    Converter& converter = ToCp932();
    if (!converter.Ok())
        return false;
    std::string strIn(strUtf8);
    std::string strBuf(strIn.size(), '\0');  // no character grows
    char* pIn = strIn.data();
    std::size_t nIn = strIn.size();
    char* pOut = strBuf.data();
    std::size_t nOut = strBuf.size();
    if (converter.Convert(&pIn, &nIn, &pOut, &nOut) == static_cast<std::size_t>(-1) || nIn != 0)
        return false;
    strBuf.resize(strBuf.size() - nOut);
    // Some characters share a code with another (two dashes, two vertical lines): such a name
    // would read back changed, so it does not fit.
    if (Cp932ToUtf8(strBuf) != strUtf8)
        return false;
    strOut = std::move(strBuf);
    return true;
}

std::string_view CutProfileValue(std::string_view strRaw, ProfileEncoding eFile,
                                 std::size_t nMaxBytes)
{
    if (eFile == ProfileEncoding::kUtf8 && strRaw.size() <= nMaxBytes)
        return strRaw;
    std::size_t i = 0, nBytes = 0;
    while (i < strRaw.size()) {
        std::size_t nLen = 1, nCost = 1;
        const unsigned char c = Byte(strRaw, i);
        if (eFile == ProfileEncoding::kCp932) {
            // Lead bytes of double-byte characters.
            if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < strRaw.size())
                nLen = nCost = 2;
        } else {
            nLen = Utf8SequenceLength(strRaw, i);
            if (nLen == 0)
                nLen = 1;
            nCost = eFile == ProfileEncoding::kUtf8 ? nLen : (nLen == 4 ? 4 : 2);
        }
        if (nBytes + nCost > nMaxBytes)
            break;
        nBytes += nCost;
        i += nLen;
    }
    return strRaw.substr(0, i);
}

std::string CutUtf8(const std::string& str, std::size_t nMaxBytes)
{
    return std::string(CutProfileValue(str, ProfileEncoding::kUtf8, nMaxBytes));
}
