/*
 * Copies a name byte by byte, escaping tab, newline and backslash; since the backslash is doubled
 * too, a name's own backslash followed by t stays distinct from an escaped tab.
 */
#include "plan/name_escape.h"

void AppendEscapedName(std::string& strOut, std::string_view strName)
{
    strOut.reserve(strOut.size() + strName.size());
    for (const char ch : strName) {
        switch (ch) {
        case '\t':
            strOut += "\\t";
            break;
        case '\n':
            strOut += "\\n";
            break;
        case '\\':
            strOut += "\\\\";
            break;
        default:
            strOut += ch;
        }
    }
}

std::string EscapedName(std::string_view strName)
{
    std::string strOut;
    AppendEscapedName(strOut, strName);
    return strOut;
}
