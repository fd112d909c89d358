#include "settings/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "settings/file_util.h"
#include "settings/in_place_write.h"

bool ReadFileContents(const std::string& strPath, std::string& strContent, bool& bExists,
                      SettingsError* pError)
{
    strContent.clear();
    bExists = false;
    SettingsError error;
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const int fd = open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        bExists = errno != ENOENT && errno != ENOTDIR;
        if (bExists && pError)
            *pError = SettingsError::System(errno);
        return !bExists;
    }
    bExists = true;
    struct stat st;
    bool bOk = fstat(fd, &st) == 0;
    if (!bOk) {
        error = SettingsError::System(errno);
    } else if (!S_ISREG(st.st_mode)) {
        // A FIFO would block the reader, a folder holds no settings.
        bOk = false;
        error = SettingsError::Of(SettingsError::Kind::kNotAFile);
    } else if (!ReadAllFrom(fd, strContent, kMaxSettingsFileBytes)) {
        bOk = false;
        error = errno == EFBIG ? SettingsError::Of(SettingsError::Kind::kTooLarge)
                               : SettingsError::System(errno);
    }
    close(fd);
    if (!bOk) {
        strContent.clear();
        strContent.shrink_to_fit();
        if (pError)
            *pError = error;
    }
    return bOk;
}

bool ResolveLinks(const std::string& strPath, std::string& strTarget)
{
    strTarget = strPath;
    for (int nHop = 0; nHop < 40; ++nHop) {
        struct stat st;
        if (lstat(strTarget.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;  // the file itself, or a name still to be created
        char szLink[PATH_MAX];
        const ssize_t n = readlink(strTarget.c_str(), szLink, sizeof szLink);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof szLink)
            return false;
        const std::string strLink(szLink, static_cast<std::size_t>(n));
        strTarget = strLink.front() == '/' ? strLink : FolderOf(strTarget) + "/" + strLink;
    }
    return false;
}

bool ReplaceFileContents(const std::string& strPath, const std::string& strContent,
                         const std::string& strRecoveryFolder)
{
    std::string strTarget;
    if (!ResolveLinks(strPath, strTarget)) {
        errno = ELOOP;
        return false;
    }
    struct stat st;
    const bool bExists = stat(strTarget.c_str(), &st) == 0;
    if (bExists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (bExists && ((st.st_mode & 0222) == 0 ||
                    faccessat(AT_FDCWD, strTarget.c_str(), W_OK, AT_EACCESS) != 0)) {
        errno = EACCES;
        return false;
    }

    std::string strTemp;
    const int fd = CreateLockedTemporary(FolderOf(strTarget), "." + NameOf(strTarget), strTemp);
    if (fd < 0)
        return bExists && RewriteInPlace(strTarget, strContent, strRecoveryFolder);

    bool bOk = WriteAllAt(fd, strContent.data(), strContent.size(), 0);
    if (bOk && bExists) {
        bOk = fchmod(fd, st.st_mode & 07777) == 0;
        // Only a privileged writer can keep another owner; the content matters more.
        if (bOk && (st.st_uid != geteuid() || st.st_gid != getegid())) {
            const int nErrno = errno;
            (void)!fchown(fd, st.st_uid, st.st_gid);
            errno = nErrno;
        }
    }
    bOk = bOk && fsync(fd) == 0;
    // The rename is the one step that switches from the old content to the new, whole.
    bOk = bOk && rename(strTemp.c_str(), strTarget.c_str()) == 0;
    const int nErrno = errno;  // the failure's, before the cleaning up
    if (!bOk)
        unlink(strTemp.c_str());
    close(fd);  // after fsync, nothing it could report concerns the content
    if (bOk)
        SyncFolder(FolderOf(strTarget));  // makes the rename durable; the file is whole either way
    errno = nErrno;
    return bOk;
}
