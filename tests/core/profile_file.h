// The settings file on disk, each of the four setting operations on its own: a read reads the
// file, a write reads it, sets the key and writes the whole file back at once (settings_file.h
// does the work). For tests that look at the file after every operation; the program keeps one
// SettingsFile in memory instead and writes it once.
#pragma once

#include <string>
#include <utility>

#include "settings/setting_operations.h"
#include "settings/settings_file.h"

class ProfileFile : public SettingOperations {
public:
    explicit ProfileFile(std::string strPath) : m_strPath(std::move(strPath)) {}

    const std::string& Path() const { return m_strPath; }

    // Formats the value with "%d" and writes it as WriteSettingString does.
    bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                         int nValue) override
    {
        return WriteSettingString(strSection, strKey, std::to_string(nValue));
    }
    // Creates the file, the section and the key as needed; whether the file now holds the
    // value. A file that cannot be read is never written, since that would lose what it holds.
    bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                            const std::string& strValue) override
    {
        // Read, set and written under one lock: no other program's save falls in between.
        SettingsFile file(m_strPath, std::string());
        return file.LoadForUpdate() && file.WriteSettingString(strSection, strKey, strValue) &&
               file.Save();
    }
    // The default when the file, the section or the key is missing or the value is empty.
    int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                       int nDefault) override
    {
        return Loaded().ReadSettingInt(strSection, strKey, nDefault);
    }
    // The value in UTF-8, cut as SettingsFile cuts it; the default when anything is missing.
    std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault) override
    {
        return Loaded().ReadSettingString(strSection, strKey, strDefault);
    }
    int CountSettingSections() override { return Loaded().CountSettingSections(); }

private:
    // No recovery folder: a one-off write in place is not protected against a kill.
    SettingsFile Loaded() const
    {
        SettingsFile file(m_strPath, std::string());
        file.Load();
        return file;
    }

    std::string m_strPath;
};
