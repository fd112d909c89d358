/*
 * Path, read and write helpers for saving files, most of which report failure through errno. A
 * save creates a locked temporary, fills it and renames it, then syncs the folder; the name
 * carries the pid and the descriptor the lock, and the stale-file removal checks both before it
 * deletes anything.
 */
#include "settings/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "settings/fresh_pages.h"

// Works on the text alone: "a" gives ".", "/a" gives "/" and "/x/y" gives "/x".
std::string FolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

std::string NameOf(const std::string& strPath)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    return strPath.substr(strPath.rfind('/') + 1);
}

bool WriteAllAt(int fd, const char* p, std::size_t n, off_t nOffset)
{
    while (n > 0) {
        const ssize_t nDone = pwrite(fd, p, n, nOffset);
        if (nDone < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so EIO stands in for it; retrying could loop forever.
        if (nDone <= 0) {
            if (nDone == 0)
                errno = EIO;
            return false;
        }
        p += nDone;
        n -= static_cast<std::size_t>(nDone);
        nOffset += nDone;
    }
    return true;
}

bool ReadAllFrom(int fd, std::string& strContent, std::size_t nMax)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    if (static_cast<std::uint64_t>(st.st_size) > nMax) {
        errno = EFBIG;
        return false;
    }
    // One byte more than the file holds: a file that has not grown since fstat is then read by one
    // call and its end seen by the next, without the buffer growing (which would copy it and
    // touch half as many fresh pages again).
    strContent.clear();
    ReserveMapped(strContent, static_cast<std::size_t>(st.st_size) + 1);
    strContent.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t nHave = 0;
    for (;;) {
        // Checked again on every round, because the file may have grown past nMax after the fstat
        // check.
        if (nHave > nMax) {
            errno = EFBIG;
            return false;
        }
        if (nHave == strContent.size())
            strContent.resize(nHave + 4096 + nHave / 2);  // the file grew since fstat
        // Reads at explicit offsets, so the descriptor's own position neither matters nor moves.
        const ssize_t n = pread(fd, strContent.data() + nHave, strContent.size() - nHave,
                                static_cast<off_t>(nHave));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        nHave += static_cast<std::size_t>(n);
    }
    // Cuts off the spare byte and any growth that was not filled.
    strContent.resize(nHave);
    return true;
}

int CreateLockedTemporary(const std::string& strFolder, const std::string& strPrefix,
                          std::string& strTemp)
{
    // Shared by all threads of the process, so two saves at once get different names under the
    // same pid.
    static std::atomic<unsigned> s_nCounter{0};
    for (int nTry = 0; nTry < 100; ++nTry) {
        strTemp = strFolder + "/" + strPrefix + "." + std::to_string(getpid()) + "." +
                  std::to_string(++s_nCounter) + ".tmp";
        const int fd =
            open(strTemp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A fresh name no one else has opened: the lock is free.
            flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        // Only a taken name is worth another try, such as one left by an ended process that had
        // the same pid. Other errors would recur with the next number.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Reports nothing and may change errno, so a caller that still needs errno saves it first, as
// ReplaceFileContents does.
void SyncFolder(const std::string& strFolder)
{
    const int fd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool MakeFolders(const std::string& strFolder, mode_t nMode)
{
    struct stat st;
    if (stat(strFolder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    const std::string strParent = FolderOf(strFolder);
    // Parents are made first, by recursion. It ends at an existing folder, or at "/" or ".", which
    // are their own parents.
    if (strParent != strFolder && !MakeFolders(strParent, nMode))
        return false;
    // EEXIST counts as success: another process may have made the folder since the stat, or a
    // trailing slash made the recursion create it already, as "a/" has the parent "a".
    return mkdir(strFolder.c_str(), nMode) == 0 || errno == EEXIST;
}

namespace {

// The pid of a name "<strPrefix>.<pid>.<n>.tmp", or 0.
pid_t PidOfTemporary(const std::string& strName, const std::string& strPrefix)
{
    static const std::string kSuffix = ".tmp";
    if (strName.size() <= strPrefix.size() + 1 + kSuffix.size() ||
        strName.compare(0, strPrefix.size(), strPrefix) != 0 || strName[strPrefix.size()] != '.' ||
        strName.compare(strName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const std::string strMiddle = strName.substr(
        strPrefix.size() + 1, strName.size() - strPrefix.size() - 1 - kSuffix.size());
    // With the prefix ".conf", the name ".conf.123.4.tmp" leaves "123.4" here: the dot is at 3 and
    // the pid is 123. Both numbers must be present with exactly one dot between them, and at most
    // 9 pid digits keep the value within a 32-bit pid_t.
    const std::size_t nDot = strMiddle.find('.');
    if (nDot == 0 || nDot == std::string::npos || nDot + 1 == strMiddle.size() ||
        strMiddle.find_first_not_of("0123456789.") != std::string::npos ||
        strMiddle.find('.', nDot + 1) != std::string::npos || nDot > 9)
        return 0;
    return static_cast<pid_t>(std::atol(strMiddle.substr(0, nDot).c_str()));
}

}  // namespace

void RemoveStaleTemporaries(const std::string& strFolder, const std::string& strPrefix)
{
    DIR* pDir = opendir(strFolder.c_str());
    if (!pDir)
        return;
    // Names are gathered first and unlinked after the loop, so the folder does not change while
    // readdir walks it.
    std::vector<std::string> arrStale;
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        // Signal 0 delivers nothing and only tests whether the pid exists; ESRCH alone means that
        // it does not.
        const pid_t pid = PidOfTemporary(strName, strPrefix);
        // A pid that another user's live process has answers EPERM: not ours to judge.
        if (pid <= 0 || kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        // A process in another pid namespace may still write it: its lock says so.
        const int fd = openat(dirfd(pDir), pEntry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // A lock that cannot be had at once means a save still holds the file, so it stays.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            arrStale.push_back(strName);
        close(fd);
    }
    for (const std::string& strName : arrStale)
        unlinkat(dirfd(pDir), strName.c_str(), 0);
    closedir(pDir);
}
