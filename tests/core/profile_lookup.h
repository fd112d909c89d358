// One key of a settings text looked up or set in a document of its own, as the tests compare the
// program's settings file against: the whole text in, the value or the whole text out.
#pragma once

#include <istream>
#include <iterator>
#include <optional>
#include <string>

#include "settings/profile_document.h"

inline std::string ProfileTextOf(std::istream& in)
{
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The raw value (blanks trimmed, one pair of quotes removed) of the key, or nothing when the
// section or the key is missing. The bytes are as the file holds them; see DecodeProfileValue.
inline std::optional<std::string> FindProfileValue(std::istream& in, const std::string& strSection,
                                                   const std::string& strKey)
{
    const ProfileDocument document(ProfileTextOf(in));
    const std::optional<std::string_view> strValue = document.Find(strSection, strKey);
    if (!strValue)
        return std::nullopt;
    return std::string(*strValue);
}

// The whole text of the file after setting the key; lines that are not touched keep their bytes
// and their line ends. New lines take the line end of the file's first line (LF in a new file).
inline std::string SetProfileValue(std::istream& in, const std::string& strSection,
                                   const std::string& strKey, const std::string& strValue)
{
    ProfileDocument document(ProfileTextOf(in));
    document.Set(strSection, strKey, strValue);
    return document.Text();
}
