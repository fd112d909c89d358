/*
 * Prepares values for writing into the settings text and reads integers back out of it. The test
 * and the quoting apply the same conditions, so a change to one belongs in the other as well.
 */
#include "settings/profile_text.h"

#include <cstring>

#include "settings/profile_lines.h"

bool ProfileValueNeedsQuoting(std::string_view strValue)
{
    if (strValue.empty())
        return false;
    const bool bOuterBlank = IsProfileBlank(strValue.front()) || IsProfileBlank(strValue.back());
    const bool bQuoted = strValue.size() >= 2 && strValue.front() == strValue.back() &&
                         (strValue.front() == '"' || strValue.front() == '\'');
    return bOuterBlank || bQuoted || HasEither(strValue, '\n', '\r');
}

std::string QuoteProfileValue(std::string_view strValue)
{
    std::string str(strValue);
    // Breaks go first, so the edge tests below see the spaces put in their place: a value ending
    // in a line break gets quotes too.
    for (char& c : str) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    if (str.empty())
        return str;
    const bool bOuterBlank = IsProfileBlank(str.front()) || IsProfileBlank(str.back());
    const bool bQuoted =
        str.size() >= 2 && str.front() == str.back() && (str.front() == '"' || str.front() == '\'');
    if (bOuterBlank || bQuoted)
        return "\"" + str + "\"";
    return str;
}

std::int32_t ParseProfileInt(std::string_view strValue)
{
    std::size_t i = 0;
    while (i < strValue.size() && IsProfileBlank(strValue[i]))
        ++i;
    bool bNegative = false;
    if (i < strValue.size() && (strValue[i] == '-' || strValue[i] == '+')) {
        bNegative = strValue[i] == '-';
        ++i;
    }
    // Unsigned, so that overflow wraps where signed arithmetic would be undefined: "2147483648"
    // comes out as -2147483648.
    std::uint32_t dwValue = 0;
    for (; i < strValue.size() && strValue[i] >= '0' && strValue[i] <= '9'; ++i)
        dwValue = dwValue * 10u + static_cast<std::uint32_t>(strValue[i] - '0');
    if (bNegative)
        dwValue = 0u - dwValue;
    return static_cast<std::int32_t>(dwValue);
}
