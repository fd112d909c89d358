#include "settings/file_replace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAllAt(int fd, const char* p, std::size_t nLeft, off_t nOffset)
{
    while (nLeft > 0) {
        const ssize_t n = pwrite(fd, p, nLeft, nOffset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nLeft -= static_cast<std::size_t>(n);
        nOffset += n;
    }
    return true;
}

bool WriteAll(int fd, const std::string& strContent)
{
    return WriteAllAt(fd, strContent.data(), strContent.size(), 0);
}

std::string FolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// Replacing a link would cut it; the file it names is the one to replace.
std::string ResolveLink(const std::string& strPath)
{
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return strPath;
    char szReal[PATH_MAX];
    if (realpath(strPath.c_str(), szReal) == nullptr)
        return strPath;
    return szReal;
}

// There is no second file to fall back on, so the file grows first: when that fails (a full
// disk), it is cut back and the old content is still whole. Overwriting what is there then
// needs no new space.
bool RewriteInPlace(const std::string& strPath, const std::string& strContent)
{
    const int fd = open(strPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool bOk = fstat(fd, &st) == 0;
    const std::size_t nOld = bOk ? static_cast<std::size_t>(st.st_size) : 0;
    if (bOk && strContent.size() > nOld) {
        bOk = WriteAllAt(fd, strContent.data() + nOld, strContent.size() - nOld,
                         static_cast<off_t>(nOld));
        if (!bOk) {
            (void)!ftruncate(fd, static_cast<off_t>(nOld));
            close(fd);
            return false;
        }
    }
    bOk = bOk && WriteAllAt(fd, strContent.data(), std::min(nOld, strContent.size()), 0)
          && ftruncate(fd, static_cast<off_t>(strContent.size())) == 0 && fsync(fd) == 0;
    if (close(fd) != 0)
        bOk = false;
    return bOk;
}

int CreateTemporary(const std::string& strPath, std::string& strTemp)
{
    const std::string strFolder = FolderOf(strPath);
    const std::string strName = strPath.substr(strPath.rfind('/') + 1);
    static std::atomic<unsigned> nCounter{0};
    for (int nTry = 0; nTry < 100; ++nTry) {
        strTemp = strFolder + "/." + strName + "." + std::to_string(getpid()) + "."
                  + std::to_string(++nCounter) + ".tmp";
        // 0666 lets the umask decide the mode of a new settings file, as for any created file.
        const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

bool ReplaceFileContents(const std::string& strGivenPath, const std::string& strContent)
{
    const std::string strPath = ResolveLink(strGivenPath);
    struct stat st;
    const bool bExists = stat(strPath.c_str(), &st) == 0;
    if (bExists && (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, strPath.c_str(), W_OK,
                                                      AT_EACCESS) != 0))
        return false;

    std::string strTemp;
    const int fd = CreateTemporary(strPath, strTemp);
    if (fd < 0)
        return bExists && RewriteInPlace(strPath, strContent);

    bool bOk = WriteAll(fd, strContent);
    if (bOk && bExists) {
        bOk = fchmod(fd, st.st_mode & 07777) == 0;
        // Only a privileged writer can keep another owner; the content matters more.
        if (bOk && (st.st_uid != geteuid() || st.st_gid != getegid()))
            (void)!fchown(fd, st.st_uid, st.st_gid);
    }
    bOk = bOk && fsync(fd) == 0;
    if (close(fd) != 0)
        bOk = false;
    if (bOk)
        bOk = rename(strTemp.c_str(), strPath.c_str()) == 0;
    if (!bOk) {
        unlink(strTemp.c_str());
        return false;
    }
    const int fdFolder = open(FolderOf(strPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdFolder >= 0) {
        fsync(fdFolder);  // makes the rename itself durable; the file is whole either way
        close(fdFolder);
    }
    return true;
}

bool ReadFileContents(const std::string& strPath, std::string& strContent, bool& bExists)
{
    strContent.clear();
    struct stat st;
    bExists = stat(strPath.c_str(), &st) == 0;
    if (!bExists)
        return errno == ENOENT || errno == ENOTDIR;
    if (!S_ISREG(st.st_mode))
        return false;  // a FIFO would block, a folder holds no settings
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return false;
    strContent.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool OpenRegularFile(const std::string& strPath, std::ifstream& in)
{
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    in.open(strPath, std::ios::binary);
    return in.is_open();
}
