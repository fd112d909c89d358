/*
 * Keeps the settings as a parsed document between a load and a save. Both loads take the lock and
 * pass to LoadLocked, which fills the document and settles its encoding; reads and writes then
 * touch memory alone, converting where the document holds code page 932. Save refuses unless a
 * load has set m_bReadable, and uses the lock LoadForUpdate left or takes its own.
 */
#include "settings/settings_file.h"

#include <cerrno>
#include <charconv>
#include <new>

#include "settings/file_replace.h"
#include "settings/file_util.h"
#include "settings/in_place_write.h"
#include "settings/profile_text.h"
#include "settings/settings_lock.h"

SettingsFile::SettingsFile(std::string strPath, std::string strRecoveryFolder)
    : m_strPath(std::move(strPath)), m_strRecoveryFolder(std::move(strRecoveryFolder))
{
}

// Defaulted here and not in the header, where SettingsLock is only declared: unique_ptr needs the
// complete type to delete it.
SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;

namespace {

// The file that saving the path changes; the path itself for a loop of links, which then fails.
std::string TargetOf(const std::string& strPath)
{
    std::string strTarget;
    if (!ResolveLinks(strPath, strTarget))
        strTarget = strPath;
    return strTarget;
}

}  // namespace

bool SettingsFile::Load()
{
    // A lock still held from LoadForUpdate must go first: flock conflicts between two opens of a
    // folder even within one process, so the new lock would wait out kWaitMs and report Busy.
    m_pLock.reset();
    const std::string strTarget = TargetOf(m_strPath);
    const SettingsLock lock(strTarget);
    if (lock.Busy()) {
        m_bReadable = false;
        m_error = SettingsError::Of(SettingsError::Kind::kBusy);
        return false;
    }
    return LoadLocked(strTarget);
}

bool SettingsFile::LoadForUpdate()
{
    m_pLock.reset();
    const std::string strTarget = TargetOf(m_strPath);
    auto pLock = std::make_unique<SettingsLock>(strTarget);
    if (pLock->Busy()) {
        m_bReadable = false;
        m_error = SettingsError::Of(SettingsError::Kind::kBusy);
        return false;
    }
    // Stays held even when LoadLocked fails; the next Save or load lets it go.
    m_pLock = std::move(pLock);
    return LoadLocked(strTarget);
}

bool SettingsFile::LoadLocked(const std::string& strTarget)
{
    // Unreadable until the whole file is parsed: memory that runs out on the way leaves nothing
    // that Save would write over the file.
    m_bReadable = false;
    m_error = SettingsError();
    m_document = ProfileDocument();
    m_eEncoding = ProfileEncoding::kUtf8;
    m_bHoldsParsed = m_bHoldsWritten = false;
    try {
        std::string strInterrupted;
        const bool bKept = FinishInterruptedSave(strTarget, m_strRecoveryFolder, strInterrupted) ==
                           Recovery::kKept;
        RemoveStaleTemporaries(FolderOf(strTarget), "." + NameOf(strTarget));

        std::string strBytes;
        if (!ReadFileContents(m_strPath, strBytes, m_bExists, &m_error))
            return false;
        if (bKept)
            strBytes = std::move(strInterrupted);  // the file itself may be cut short
        m_eEncoding = DetectProfileEncoding(strBytes);
        // The document is UTF-8 from here on while the file is still UTF-16, so m_bHoldsParsed
        // stays false and Save writes even when no value has changed.
        if (m_eEncoding == ProfileEncoding::kUtf16Le || m_eEncoding == ProfileEncoding::kUtf16Be) {
            m_document = ProfileDocument(Utf16ToUtf8(strBytes, m_eEncoding));
        } else {
            m_document = ProfileDocument(std::move(strBytes));
            // A recovered text may differ from the file's bytes, and a missing file holds nothing:
            // in both cases a save of the unchanged document must still be written.
            m_bHoldsParsed = m_bExists && !bKept;
        }
    } catch (const std::bad_alloc&) {
        m_document = ProfileDocument();
        m_error = SettingsError::Of(SettingsError::Kind::kOutOfMemory);
        return false;
    }
    m_bReadable = true;
    return true;
}

bool SettingsFile::Save()
{
    // Moved into a local, so every way out releases the lock and a later Save takes a fresh one.
    std::unique_ptr<SettingsLock> pLock = std::move(m_pLock);
    if (!m_bReadable)
        return false;  // with the read's reason
    if (!pLock) {
        pLock = std::make_unique<SettingsLock>(TargetOf(m_strPath));
        // m_bReadable stays true here, so the same changes can be saved by a later call.
        if (pLock->Busy()) {
            m_error = SettingsError::Of(SettingsError::Kind::kBusy);
            return false;
        }
    }
    m_error = SettingsError();
    try {
        return SaveLocked();
    } catch (const std::bad_alloc&) {
        m_error = SettingsError::Of(SettingsError::Kind::kOutOfMemory);
        return false;
    }
}

bool SettingsFile::SaveLocked()
{
    std::string strText = m_document.Text();
    if ((m_bHoldsParsed && strText == m_document.Parsed()) ||
        (m_bHoldsWritten && strText == m_strWritten))
        return true;
    if (!ReplaceFileContents(m_strPath, strText, m_strRecoveryFolder)) {
        // Read at once, before another call can overwrite errno.
        m_error = SettingsError::System(errno);
        return false;
    }
    m_strWritten = std::move(strText);
    m_bHoldsWritten = true;
    m_bHoldsParsed = false;
    return true;
}

void SettingsFile::BecomeUtf8()
{
    // The file no longer holds what the new document is parsed from, but may hold what the last
    // save wrote.
    m_document = ProfileDocument(Cp932ToUtf8(m_document.Text()));
    // Changed only after the conversion: if that runs out of memory, the document and m_eEncoding
    // still agree on code page 932.
    m_eEncoding = ProfileEncoding::kUtf8;
    m_bHoldsParsed = false;
}

bool SettingsFile::WriteSettingInt(const std::string& strSection, const std::string& strKey,
                                   int nValue)
{
    // "%d" into a buffer of its own: a string formed for each of ten thousand sizes costs more
    // than setting it.
    char szValue[16];
    // The longest int, "-2147483648", takes 11 characters, so the call cannot fail for lack of
    // room. No terminator is written; the length comes from result.ptr.
    const std::to_chars_result result = std::to_chars(szValue, szValue + sizeof szValue, nValue);
    WriteValue(strSection, strKey,
               std::string_view(szValue, static_cast<std::size_t>(result.ptr - szValue)));
    return true;
}

bool SettingsFile::WriteSettingString(const std::string& strSection, const std::string& strKey,
                                      const std::string& strValue)
{
    WriteValue(strSection, strKey, strValue);
    return true;
}

void SettingsFile::WriteValue(std::string_view strSection, std::string_view strKey,
                              std::string_view strValue)
{
    if (m_eEncoding != ProfileEncoding::kCp932) {
        m_document.Set(strSection, strKey, strValue);
        return;
    }
    // Owns its bytes, because strOld is a view into the document that Set is about to change.
    std::string strRaw;
    const std::optional<std::string_view> strOld = m_document.Find(strSection, strKey);
    if (strOld && Cp932ToUtf8(*strOld) == strValue) {
        // Some characters have two codes: a name written back unchanged keeps its bytes.
        strRaw = *strOld;
    } else if (!Utf8ToCp932(strValue, strRaw)) {
        BecomeUtf8();
        strRaw = strValue;
    }
    m_document.Set(strSection, strKey, strRaw);
}

int SettingsFile::ReadSettingInt(const std::string& strSection, const std::string& strKey,
                                 int nDefault)
{
    const std::optional<std::string_view> strRaw = m_document.Find(strSection, strKey);
    // An empty value counts as missing, but one without digits does not: "abc" gives 0, not
    // nDefault.
    if (!strRaw || strRaw->empty())
        return nDefault;
    // Digits, signs and blanks are the same bytes in every encoding the document holds.
    return ParseProfileInt(CutProfileValue(*strRaw, m_eEncoding, kMaxSettingString));
}

std::string SettingsFile::ReadSettingString(const std::string& strSection,
                                            const std::string& strKey,
                                            const std::string& strDefault)
{
    std::string strValue;
    // Both string reads need their override: the base ReadSettingStringInto calls
    // ReadSettingString, so without the one below the two would call each other without end.
    ReadSettingStringInto(strSection, strKey, strDefault, strValue);
    return strValue;
}

void SettingsFile::ReadSettingStringInto(const std::string& strSection, const std::string& strKey,
                                         const std::string& strDefault, std::string& strValue)
{
    const std::optional<std::string_view> strRaw = m_document.Find(strSection, strKey);
    if (!strRaw) {
        strValue = CutUtf8(strDefault, kMaxSettingString);
        return;
    }
    // Cut before converting, as the limit counts the file's own bytes. The result can be longer:
    // 129 two-byte kanji fit in 259 bytes and become 387 in UTF-8.
    const std::string_view strCut = CutProfileValue(*strRaw, m_eEncoding, kMaxSettingString);
    if (m_eEncoding == ProfileEncoding::kCp932)
        strValue = Cp932ToUtf8(strCut);
    else
        strValue.assign(strCut.data(), strCut.size());
}

int SettingsFile::CountSettingSections()
{
    return m_document.SectionCount();
}
