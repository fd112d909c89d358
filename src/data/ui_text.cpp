/*
 * Copies the format from left to right into a new string, appending arguments without scanning
 * them.
 */
#include "data/ui_text.h"

std::string FormatText(const std::string& strFormat, std::initializer_list<std::string> arrArgs)
{
    std::string str;
    str.reserve(strFormat.size());
    for (std::size_t i = 0; i < strFormat.size(); ++i) {
        const char ch = strFormat[i];
        if (ch == '%' && i + 1 < strFormat.size() && strFormat[i + 1] >= '1' &&
            strFormat[i + 1] <= '9') {
            // With two arguments "%3" gives index 2, so the percent sign and then the 3 are copied
            // as plain characters.
            const auto nArg = static_cast<std::size_t>(strFormat[i + 1] - '1');
            if (nArg < arrArgs.size()) {
                str += arrArgs.begin()[nArg];
                ++i;
                continue;
            }
        }
        str += ch;
    }
    return str;
}
