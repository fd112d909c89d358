#include "settings/profile_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Length of the valid UTF-8 sequence at str[i], or 0 when none starts there.
std::size_t Utf8SequenceLength(const std::string& str, std::size_t i)
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(str[n]); };
    const unsigned char c = byte(i);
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
    if (i + nLen > str.size() || byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (std::size_t n = 2; n < nLen; ++n) {
        if (byte(i + n) < 0x80 || byte(i + n) > 0xBF)
            return 0;
    }
    return nLen;
}

bool ConvertFromCp932(const std::string& strRaw, std::string& strOut)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string strIn = strRaw;
    std::string strBuf(strRaw.size() * 3 + 4, '\0');  // a CP932 character needs at most 3 bytes
    char* pIn = strIn.data();
    std::size_t nIn = strIn.size();
    char* pOut = strBuf.data();
    std::size_t nOut = strBuf.size();
    const std::size_t nResult = iconv(cd, &pIn, &nIn, &pOut, &nOut);
    iconv_close(cd);
    if (nResult == static_cast<std::size_t>(-1) || nIn != 0)
        return false;
    strBuf.resize(strBuf.size() - nOut);
    strOut = std::move(strBuf);
    return true;
}

}  // namespace

bool IsValidUtf8(const std::string& str)
{
    for (std::size_t i = 0; i < str.size();) {
        const std::size_t nLen = Utf8SequenceLength(str, i);
        if (nLen == 0)
            return false;
        i += nLen;
    }
    return true;
}

std::string DecodeProfileValue(const std::string& strRaw)
{
    if (IsValidUtf8(strRaw))
        return strRaw;
    std::string strOut;
    if (ConvertFromCp932(strRaw, strOut))
        return strOut;
    for (std::size_t i = 0; i < strRaw.size();) {
        const std::size_t nLen = Utf8SequenceLength(strRaw, i);
        if (nLen == 0) {
            strOut += "\xEF\xBF\xBD";
            ++i;
        } else {
            strOut.append(strRaw, i, nLen);
            i += nLen;
        }
    }
    return strOut;
}

std::string CutUtf8(const std::string& str, std::size_t nMaxBytes)
{
    if (str.size() <= nMaxBytes)
        return str;
    std::size_t nCut = nMaxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (nCut > 0 && (static_cast<unsigned char>(str[nCut]) & 0xC0) == 0x80)
        --nCut;
    return str.substr(0, nCut);
}
