#include "settings/profile_file.h"

#include <fstream>
#include <sstream>

#include "settings/file_replace.h"
#include "settings/profile_encoding.h"
#include "settings/profile_text.h"

bool ProfileFile::WriteSettingInt(const std::string& strSection, const std::string& strKey,
                                  int nValue)
{
    return WriteSettingString(strSection, strKey, std::to_string(nValue));
}

bool ProfileFile::WriteSettingString(const std::string& strSection, const std::string& strKey,
                                     const std::string& strValue)
{
    std::string strOld;
    bool bExists = false;
    if (!ReadFileContents(m_strPath, strOld, bExists))
        return false;
    std::istringstream in(strOld);
    const std::string strNew = SetProfileValue(in, strSection, strKey, strValue);
    // Shutdown writes every key; most hold their value already and need no rewrite.
    if (bExists && strNew == strOld)
        return true;
    return ReplaceFileContents(m_strPath, strNew);
}

int ProfileFile::ReadSettingInt(const std::string& strSection, const std::string& strKey,
                                int nDefault)
{
    const std::string strValue = ReadSettingString(strSection, strKey, std::string());
    if (strValue.empty())
        return nDefault;
    return ParseProfileInt(strValue);
}

std::string ProfileFile::ReadSettingString(const std::string& strSection,
                                           const std::string& strKey,
                                           const std::string& strDefault)
{
    std::ifstream in;
    if (!OpenRegularFile(m_strPath, in))
        return CutUtf8(strDefault, kMaxSettingString);
    const std::optional<std::string> strRaw = FindProfileValue(in, strSection, strKey);
    if (!strRaw)
        return CutUtf8(strDefault, kMaxSettingString);
    return CutUtf8(DecodeProfileValue(*strRaw), kMaxSettingString);
}
