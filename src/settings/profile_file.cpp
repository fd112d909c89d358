/*
 * Runs each setting operation on a SettingsFile loaded for that call alone and dropped when it
 * returns, so nothing is cached and two reads in a row may see different contents of the disk.
 * Writes go through WriteSettingString, which learns whether the load succeeded; reads do not ask
 * and go on with whatever was loaded.
 */
#include "settings/profile_file.h"

#include "settings/settings_file.h"

namespace {

// No recovery folder: a one-off write in place is not protected against a kill.
SettingsFile Loaded(const std::string& strPath, bool* pbReadable = nullptr)
{
    SettingsFile file(strPath, std::string());
    const bool bReadable = file.Load();
    if (pbReadable)
        *pbReadable = bReadable;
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
    bool bReadable = false;
    SettingsFile file = Loaded(m_strPath, &bReadable);
    // The order matters: a failed load stops before the key is set, and a failed set stops before
    // Save, so in both cases nothing is saved.
    return bReadable && file.WriteSettingString(strSection, strKey, strValue) && file.Save();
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
