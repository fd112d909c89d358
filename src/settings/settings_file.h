// The settings as the program keeps them while it runs: the file read and parsed once at start,
// the four setting operations on that copy in memory, and the whole new content written once at
// shutdown by one atomic replacement (file_replace.h). The read and the save each hold the
// file's lock (settings_lock.h), so programs that start or close at once take turns.
//
// The file's encoding is decided once (profile_encoding.h). A Shift-JIS file stays Shift-JIS
// while every value written fits code page 932, and becomes UTF-8 as a whole the first time one
// does not, so no file is ever left with two encodings; UTF-16 files are written as UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "settings/profile_document.h"
#include "settings/profile_encoding.h"
#include "settings/setting_operations.h"
#include "settings/settings_error.h"

class SettingsLock;

class SettingsFile : public SettingOperations {
public:
    // strRecoveryFolder: a folder of the user's where an in-place save keeps its recovery copy
    // (in_place_write.h); empty: none.
    SettingsFile(std::string strPath, std::string strRecoveryFolder);
    ~SettingsFile() override;
    SettingsFile(SettingsFile&&) noexcept;

    // Finishes a save that a kill interrupted, removes what killed saves left, then reads and
    // parses the file. False when the file exists but cannot be read (a folder, a FIFO, a
    // device, a loop of links, more than kMaxSettingsFileBytes, too little memory): the reads
    // then give their defaults, and Save never overwrites what could not be read (nor a file
    // never loaded).
    bool Load();
    // Load, with the lock kept until the next Save (or the end of this object): a change made
    // in between is a read-modify-write that no other program's save comes into.
    bool LoadForUpdate();

    // Writes the content when it differs from what the file held. False when it could not be
    // written; the file then holds what it held.
    bool Save();

    // Why the last Load or Save failed; a Save refused for a file not read gives the read's.
    const SettingsError& LastError() const { return m_error; }

    const std::string& Path() const { return m_strPath; }

    // In memory: both writes always succeed; Save tells whether the file takes them.
    bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                         int nValue) override;
    bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                            const std::string& strValue) override;
    // The default when the section or the key is missing or the value is empty.
    int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                       int nDefault) override;
    std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault) override;
    void ReadSettingStringInto(const std::string& strSection, const std::string& strKey,
                               const std::string& strDefault, std::string& strValue) override;
    int CountSettingSections() override;

private:
    bool LoadLocked(const std::string& strTarget);
    bool SaveLocked();
    void WriteValue(std::string_view strSection, std::string_view strKey,
                    std::string_view strValue);
    void BecomeUtf8();

    std::string m_strPath;
    std::string m_strRecoveryFolder;
    ProfileDocument m_document;
    // kCp932: the document holds code page 932 bytes. Otherwise UTF-8; kUtf16Le and kUtf16Be
    // still count a value's length in the file's UTF-16.
    ProfileEncoding m_eEncoding = ProfileEncoding::kUtf8;
    bool m_bReadable = false;  // the file was read whole, or is missing
    bool m_bExists = false;
    SettingsError m_error;
    std::unique_ptr<SettingsLock> m_pLock;  // held from LoadForUpdate to Save
    // What the file holds, as far as is known: the text the document was parsed from (when the
    // file was read as it stands), or what the last save wrote. A save of the same bytes is
    // skipped.
    bool m_bHoldsParsed = false;
    bool m_bHoldsWritten = false;
    std::string m_strWritten;
};
