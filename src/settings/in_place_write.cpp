#include "settings/in_place_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "settings/file_replace.h"
#include "settings/file_util.h"

namespace {

// The copy's first line: a tag, the lengths of the path and the content and the content's
// hash; then the path and the content. A copy cut short or changed fails the check and is
// dropped.
constexpr char kTag[] = "Brimlo-recovery-1";

std::uint64_t Hash(const std::string& str)
{
    std::uint64_t qw = 14695981039346656037u;  // FNV-1a
    for (const char c : str) {
        qw ^= static_cast<unsigned char>(c);
        qw *= 1099511628211u;
    }
    return qw;
}

std::string Hex(std::uint64_t qw)
{
    char sz[17];
    std::snprintf(sz, sizeof sz, "%016llx", static_cast<unsigned long long>(qw));
    return sz;
}

std::string Header(const std::string& strTarget, const std::string& strContent)
{
    return std::string(kTag) + " " + std::to_string(strTarget.size()) + " " +
           std::to_string(strContent.size()) + " " + Hex(Hash(strContent)) + "\n";
}

// The content the copy holds for strTarget, or false when it is no whole copy of that file.
bool ParseCopy(const std::string& strCopy, const std::string& strTarget, std::string& strContent)
{
    const std::size_t nLineEnd = strCopy.find('\n');
    if (nLineEnd == std::string::npos)
        return false;
    const std::string strLine = strCopy.substr(0, nLineEnd);
    unsigned long long nPath = 0, nContent = 0;
    char szHash[17] = {};
    char szTag[sizeof kTag] = {};
    if (std::sscanf(strLine.c_str(), "%17s %llu %llu %16s", szTag, &nPath, &nContent, szHash) !=
            4 ||
        std::strcmp(szTag, kTag) != 0 || nPath != strTarget.size() || nContent > strCopy.size() ||
        nLineEnd + 1 + nPath + nContent != strCopy.size() ||
        strCopy.compare(nLineEnd + 1, nPath, strTarget) != 0)
        return false;
    strContent = strCopy.substr(nLineEnd + 1 + nPath);
    return Hex(Hash(strContent)) == szHash;
}

// The recovery copy of one save: stored whole before the file is touched, locked while the save
// runs, and removed when the file holds the content.
class RecoveryCopy {
public:
    ~RecoveryCopy()
    {
        if (m_fd >= 0)
            close(m_fd);  // a copy not removed stays, for the next start to finish the save
    }

    bool Store(const std::string& strFolder, const std::string& strTarget,
               const std::string& strContent)
    {
        if (!MakeFolders(strFolder, 0700))
            return false;
        m_strFolder = strFolder;
        m_strPath = strFolder + "/" + RecoveryCopyName(strTarget);
        std::string strTemp;
        // Named after the copy, so a start removes it when this save is killed while storing it.
        m_fd = CreateLockedTemporary(strFolder, RecoveryCopyName(strTarget), strTemp);
        if (m_fd < 0)
            return false;
        const std::string strHead = Header(strTarget, strContent) + strTarget;
        const bool bOk = fchmod(m_fd, 0600) == 0 &&
                         WriteAllAt(m_fd, strHead.data(), strHead.size(), 0) &&
                         WriteAllAt(m_fd, strContent.data(), strContent.size(),
                                    static_cast<off_t>(strHead.size())) &&
                         fsync(m_fd) == 0 && rename(strTemp.c_str(), m_strPath.c_str()) == 0;
        if (!bOk) {
            const int nErrno = errno;
            unlink(strTemp.c_str());
            close(m_fd);
            m_fd = -1;
            errno = nErrno;
            return false;
        }
        SyncFolder(strFolder);
        return true;
    }

    void Remove()
    {
        if (m_fd < 0)
            return;
        // Only the copy this save stored: another save of the same file may have replaced it.
        struct stat stOwn, stNamed;
        if (fstat(m_fd, &stOwn) == 0 && stat(m_strPath.c_str(), &stNamed) == 0 &&
            stOwn.st_dev == stNamed.st_dev && stOwn.st_ino == stNamed.st_ino)
            unlink(m_strPath.c_str());
        SyncFolder(m_strFolder);
        close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    std::string m_strFolder, m_strPath;
};

}  // namespace

std::string RecoveryCopyName(const std::string& strTarget)
{
    return NameOf(strTarget) + "-" + std::to_string(geteuid()) + "-" + Hex(Hash(strTarget)) +
           ".recover";
}

bool RewriteInPlace(const std::string& strTarget, const std::string& strContent,
                    const std::string& strRecoveryFolder)
{
    const int fd = open(strTarget.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool bStat = fstat(fd, &st) == 0;
    if (!bStat || !S_ISREG(st.st_mode)) {
        const int nErrno = bStat ? EINVAL : errno;
        close(fd);
        errno = nErrno;
        return false;
    }
    RecoveryCopy copy;
    if (!strRecoveryFolder.empty() && !copy.Store(strRecoveryFolder, strTarget, strContent)) {
        const int nErrno = errno;
        close(fd);
        errno = nErrno;
        return false;
    }
    const std::size_t nOld = static_cast<std::size_t>(st.st_size);
    // The room first: what fails for want of space fails before the old content is touched.
    if (strContent.size() > nOld &&
        !WriteAllAt(fd, strContent.data() + nOld, strContent.size() - nOld,
                    static_cast<off_t>(nOld))) {
        const int nErrno = errno;
        const bool bCutBack = ftruncate(fd, static_cast<off_t>(nOld)) == 0 && fsync(fd) == 0;
        close(fd);
        if (bCutBack)
            copy.Remove();
        errno = nErrno;
        return false;
    }
    const bool bOk = WriteAllAt(fd, strContent.data(), std::min(nOld, strContent.size()), 0) &&
                     ftruncate(fd, static_cast<off_t>(strContent.size())) == 0 && fsync(fd) == 0;
    const int nErrno = errno;
    close(fd);
    if (bOk)
        copy.Remove();
    errno = nErrno;
    return bOk;
}

Recovery FinishInterruptedSave(const std::string& strTarget, const std::string& strRecoveryFolder,
                               std::string& strContent)
{
    if (strRecoveryFolder.empty())
        return Recovery::kNone;
    const std::string strName = RecoveryCopyName(strTarget);
    RemoveStaleTemporaries(strRecoveryFolder, strName);
    const std::string strPath = strRecoveryFolder + "/" + strName;
    const int fd = open(strPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Recovery::kNone;
    Recovery result = Recovery::kNone;
    struct stat stOwn, stNamed;
    std::string strCopy;
    // Not another user's file, not a live save's, and still the copy that the name gives.
    if (fstat(fd, &stOwn) == 0 && S_ISREG(stOwn.st_mode) && stOwn.st_uid == geteuid() &&
        (stOwn.st_mode & 077) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stat(strPath.c_str(), &stNamed) == 0 && stOwn.st_ino == stNamed.st_ino &&
        stOwn.st_dev == stNamed.st_dev &&
        ReadAllFrom(fd, strCopy, kMaxSettingsFileBytes + strTarget.size() + 128)) {
        if (!ParseCopy(strCopy, strTarget, strContent)) {
            unlink(strPath.c_str());
        } else if (ReplaceFileContents(strTarget, strContent, std::string())) {
            // The copy is kept until the file holds the content: a kill now is finished later.
            unlink(strPath.c_str());
            SyncFolder(strRecoveryFolder);
            result = Recovery::kFinished;
        } else {
            result = Recovery::kKept;
        }
    }
    close(fd);
    return result;
}
