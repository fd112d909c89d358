// Settings text as a UTF-16 file holds it: the units' bytes in either order, without a
// byte-order mark (a file written by a tool that puts none).
#pragma once

#include <string>
#include <string_view>

inline std::string Utf16Bytes(std::u16string_view str, bool bLittle)
{
    std::string strBytes;
    for (const char16_t w : str) {
        const char lo = static_cast<char>(w & 0xFF), hi = static_cast<char>(w >> 8);
        strBytes += bLittle ? lo : hi;
        strBytes += bLittle ? hi : lo;
    }
    return strBytes;
}
