// The settings file on disk: the four setting operations on one path. Each works directly on the
// file and keeps nothing in memory; every write replaces the file as a whole (file_replace.h).
#pragma once

#include <string>

#include "settings/setting_operations.h"

class ProfileFile : public SettingOperations {
public:
    explicit ProfileFile(std::string strPath) : m_strPath(std::move(strPath)) {}

    const std::string& Path() const { return m_strPath; }

    // Formats the value with "%d" and writes it as WriteSettingString does.
    bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                         int nValue) override;
    // Creates the file, the section and the key as needed. A file that cannot be read is never
    // written, since that would lose what it holds.
    bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                            const std::string& strValue) override;
    // The default when the file, the section or the key is missing or the value is empty.
    int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                       int nDefault) override;
    // The value in UTF-8 cut to kMaxSettingString bytes; the default when anything is missing.
    std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault) override;

private:
    std::string m_strPath;
};
