// What one line of a settings file is: a section header, a key, or anything else, which is kept
// as it stands and never read as a key.
#pragma once

#include <string_view>

enum class ProfileLineKind { kOther, kSection, kKey };

struct ParsedProfileLine {
    ProfileLineKind kind = ProfileLineKind::kOther;
    std::string_view strName;   // section or key name, blanks trimmed
    std::string_view strValue;  // key value, blanks trimmed and one pair of quotes removed
};

// bFirst: the file's first line, which may begin with a UTF-8 byte-order mark.
ParsedProfileLine ParseProfileLine(std::string_view strLine, bool bFirst);

// Section and key names match without regard to ASCII letter case.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

// Tab to carriage return, and space.
inline bool IsProfileBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
std::string_view TrimProfileBlanks(std::string_view str);
