#include "settings/profile_text.h"

#include <vector>

#include "settings/profile_lines.h"

std::optional<std::string> FindProfileValue(std::istream& in, const std::string& strSection,
                                            const std::string& strKey)
{
    const std::vector<ProfileLine> arrLines = ReadProfileLines(in);
    bool bInside = false;
    for (std::size_t i = 0; i < arrLines.size(); ++i) {
        const ParsedProfileLine parsed = ParseProfileLine(arrLines[i].strText, i == 0);
        if (parsed.kind == ProfileLineKind::kSection) {
            if (bInside)
                return std::nullopt;  // a later section of the same name is never read
            bInside = ProfileNamesEqual(parsed.strName, strSection);
        } else if (bInside && parsed.kind == ProfileLineKind::kKey
                   && ProfileNamesEqual(parsed.strName, strKey)) {
            return std::string(parsed.strValue);
        }
    }
    return std::nullopt;
}

std::string SetProfileValue(std::istream& in, const std::string& strSection,
                            const std::string& strKey, const std::string& strValue)
{
    std::vector<ProfileLine> arrLines = ReadProfileLines(in);
    std::string strEnd = "\n";
    if (!arrLines.empty() && !arrLines.front().strEnd.empty())
        strEnd = arrLines.front().strEnd;
    const std::string strQuoted = QuoteProfileValue(strValue);

    std::size_t nSection = arrLines.size();
    std::size_t nInsertAfter = 0;
    for (std::size_t i = 0; i < arrLines.size(); ++i) {
        const ParsedProfileLine parsed = ParseProfileLine(arrLines[i].strText, i == 0);
        if (parsed.kind == ProfileLineKind::kSection) {
            if (nSection != arrLines.size())
                break;
            if (ProfileNamesEqual(parsed.strName, strSection))
                nSection = nInsertAfter = i;
        } else if (nSection != arrLines.size()) {
            if (parsed.kind == ProfileLineKind::kKey && ProfileNamesEqual(parsed.strName, strKey)) {
                arrLines[i].strText = std::string(parsed.strName) + "=" + strQuoted;
                return JoinProfileLines(arrLines);
            }
            // The end of a section is its last line that is not blank.
            if (!TrimProfileBlanks(arrLines[i].strText).empty())
                nInsertAfter = i;
        }
    }

    ProfileLine keyLine{strKey + "=" + strQuoted, strEnd};
    if (nSection == arrLines.size()) {
        if (!arrLines.empty() && arrLines.back().strEnd.empty())
            arrLines.back().strEnd = strEnd;
        arrLines.push_back(ProfileLine{"[" + strSection + "]", strEnd});
        arrLines.push_back(std::move(keyLine));
    } else {
        if (arrLines[nInsertAfter].strEnd.empty())
            arrLines[nInsertAfter].strEnd = strEnd;
        arrLines.insert(arrLines.begin() + static_cast<std::ptrdiff_t>(nInsertAfter) + 1,
                        std::move(keyLine));
    }
    return JoinProfileLines(arrLines);
}

std::string QuoteProfileValue(const std::string& strValue)
{
    std::string str = strValue;
    for (char& c : str) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    if (str.empty())
        return str;
    const bool bOuterBlank = IsProfileBlank(str.front()) || IsProfileBlank(str.back());
    const bool bQuoted = str.size() >= 2 && str.front() == str.back()
                         && (str.front() == '"' || str.front() == '\'');
    if (bOuterBlank || bQuoted)
        return "\"" + str + "\"";
    return str;
}

std::int32_t ParseProfileInt(const std::string& strValue)
{
    std::size_t i = 0;
    while (i < strValue.size() && IsProfileBlank(strValue[i]))
        ++i;
    bool bNegative = false;
    if (i < strValue.size() && (strValue[i] == '-' || strValue[i] == '+')) {
        bNegative = strValue[i] == '-';
        ++i;
    }
    std::uint32_t dwValue = 0;
    for (; i < strValue.size() && strValue[i] >= '0' && strValue[i] <= '9'; ++i)
        dwValue = dwValue * 10u + static_cast<std::uint32_t>(strValue[i] - '0');
    if (bNegative)
        dwValue = 0u - dwValue;
    return static_cast<std::int32_t>(dwValue);
}
