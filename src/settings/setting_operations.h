// The four operations through which the program reads and writes its settings, and a form of
// the string read that reuses the caller's string. The targets and the options are loaded and
// saved through this interface only, so the application object can route them to the settings
// file and tests can watch the order of the calls.
#pragma once

#include <string>

class SettingOperations {
public:
    virtual ~SettingOperations() = default;

    // Both writes return whether the file now holds the value; no caller needs to look.
    virtual bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                                 int nValue) = 0;
    virtual bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                                    const std::string& strValue) = 0;
    virtual int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                               int nDefault) = 0;
    // UTF-8; as much of the value as kMaxSettingString bytes hold in the file's own encoding.
    virtual std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                          const std::string& strDefault) = 0;
    // ReadSettingString into a string the caller keeps, its room used again: a load of ten
    // thousand names then allocates none of them. By default it is that call, so operations
    // that watch the calls see it as one.
    virtual void ReadSettingStringInto(const std::string& strSection, const std::string& strKey,
                                       const std::string& strDefault, std::string& strValue)
    {
        strValue = ReadSettingString(strSection, strKey, strDefault);
    }
    // The number of sections the settings hold. Every target has a section of its own, so no
    // list of targets is longer.
    virtual int CountSettingSections() = 0;
};

// A string is read into a buffer of 260 bytes with its terminator.
inline constexpr std::size_t kMaxSettingString = 259;
