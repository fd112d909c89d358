#include "settings/profile_file.h"

#include "settings/settings_file.h"

namespace {

// No recovery folder: a one-off write in place is not protected against a kill.
SettingsFile Loaded(const std::string& strPath)
{
    SettingsFile file(strPath, std::string());
    file.Load();
    return file;
}

}  // namespace

bool ProfileFile::WriteSettingInt(const std::string& strSection, const std::string& strKey,
                                  int nValue)
{
    return WriteSettingString(strSection, strKey, std::to_string(nValue));
}

bool ProfileFile::WriteSettingString(const std::string& strSection, const std::string& strKey,
                                     const std::string& strValue)
{
    // Read, set and written under one lock: no other program's save falls in between.
    SettingsFile file(m_strPath, std::string());
    return file.LoadForUpdate() && file.WriteSettingString(strSection, strKey, strValue)
           && file.Save();
}

int ProfileFile::ReadSettingInt(const std::string& strSection, const std::string& strKey,
                                int nDefault)
{
    return Loaded(m_strPath).ReadSettingInt(strSection, strKey, nDefault);
}

std::string ProfileFile::ReadSettingString(const std::string& strSection,
                                           const std::string& strKey,
                                           const std::string& strDefault)
{
    return Loaded(m_strPath).ReadSettingString(strSection, strKey, strDefault);
}

int ProfileFile::CountSettingSections()
{
    return Loaded(m_strPath).CountSettingSections();
}
