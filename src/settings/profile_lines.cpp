#include "settings/profile_lines.h"

std::string_view TrimProfileBlanks(std::string_view str)
{
    while (!str.empty() && IsProfileBlank(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && IsProfileBlank(str.back()))
        str.remove_suffix(1);
    return str;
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
    std::string_view strValue = TrimProfileBlanks(str.substr(nEqual + 1));
    if (strValue.size() >= 2 && strValue.front() == strValue.back()
        && (strValue.front() == '"' || strValue.front() == '\''))
        strValue = strValue.substr(1, strValue.size() - 2);
    parsed.strValue = strValue;
    return parsed;
}

bool ProfileNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}
