/*
 * Resolves an output name to the path it finally stands for and classifies what is found there.
 * CheckImageOutput takes the end of the link chain from FollowLinks and inspects that target or,
 * when it does not exist yet, the folder that OutputFolderOf names. The findings return in one
 * ImageOutput, where kNone means that no check objected.
 */
#include "image/image_output.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The end of the chain of links that starts at strPath; a name still to be created ends it too.
bool FollowLinks(const std::string& strPath, std::string* pstrTarget)
{
    std::string strTarget = strPath;
    // The bound ends loops: with a -> b -> a the hops run out and the result is false, which the
    // caller reports as ELOOP.
    for (int nHop = 0; nHop < 40; ++nHop) {
        struct stat st;
        if (lstat(strTarget.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *pstrTarget = strTarget;
            return true;
        }
        char szLink[PATH_MAX];
        const ssize_t n = readlink(strTarget.c_str(), szLink, sizeof szLink);
        // readlink cuts a long target silently, so a completely filled buffer counts as a failure.
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof szLink)
            return false;
        const std::string strLink(szLink, static_cast<std::size_t>(n));
        // A relative link starts from the folder of the link itself: /data/a.iso pointing to
        // ../b.iso becomes /data/../b.iso.
        strTarget = strLink.front() == '/' ? strLink : OutputFolderOf(strTarget) + "/" + strLink;
    }
    return false;
}

}  // namespace

std::string OutputFolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    // A slash at position 0 is the root itself; cutting before it would leave an empty path.
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

ImageOutput CheckImageOutput(const std::string& strFile)
{
    ImageOutput out;
    if (!FollowLinks(strFile, &out.strTarget)) {
        out.eFault = OutputFault::kLinks;
        out.nErrno = ELOOP;
        return out;
    }
    struct stat st;
    if (stat(out.strTarget.c_str(), &st) != 0) {
        out.nErrno = errno;
        // Only a missing target can still be fine: with a usable folder nErrno returns to 0 and
        // bExists stays false.
        if (out.nErrno == ENOENT) {
            // A new file: its folder must be there.
            struct stat stFolder;
            if (stat(OutputFolderOf(out.strTarget).c_str(), &stFolder) != 0)
                out.nErrno = errno;
            else if (!S_ISDIR(stFolder.st_mode))
                out.nErrno = ENOTDIR;
            else
                out.nErrno = 0;
        }
        if (out.nErrno != 0)
            out.eFault = OutputFault::kFolderMissing;
        return out;
    }
    out.bExists = true;
    out.mode = st.st_mode & 07777;
    out.uid = st.st_uid;
    out.gid = st.st_gid;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        out.eFault = OutputFault::kDevice;
    else if (S_ISDIR(st.st_mode))
        out.eFault = OutputFault::kFolder;
    else if (!S_ISREG(st.st_mode))
        out.eFault = OutputFault::kFifo;
    // No write bit refuses even a writer whom the system would let through (root).
    else if ((st.st_mode & 0222) == 0)
        out.eFault = OutputFault::kReadOnly, out.nErrno = EACCES;
    else if (faccessat(AT_FDCWD, out.strTarget.c_str(), W_OK, AT_EACCESS) != 0)
        out.eFault = OutputFault::kReadOnly, out.nErrno = errno;
    return out;
}

bool FreeBytesIn(const std::string& strFolder, std::uint64_t* pliBytes)
{
    // f_bavail counts units of f_frsize: 1000 units of 4096 bytes make 4096000 bytes.
    struct statvfs vfs;
    if (statvfs(strFolder.c_str(), &vfs) != 0)
        return false;
    *pliBytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    return true;
}
