/*
 * Takes a path's status and its file system check from one descriptor, so both concern the same
 * file.
 */
#include "data/path_stat.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "data/pseudo_fs.h"

void NoteSizingFailure(SizingFailure* pFailure, const std::string& strPath, SizingError eError,
                       int nErrno)
{
    if (pFailure != nullptr)
        *pFailure = SizingFailure{strPath, eError, nErrno};
}

bool StatMeasuredPath(const std::string& strPath, PathBase* pBase, struct stat* pStat,
                      SizingFailure* pFailure)
{
    OpenPathBase(strPath, pBase);
    int nFd = -1;
    // Compared with -1 and not with "below 0", because AT_FDCWD, the base of a short path, is
    // negative too.
    if (pBase->nFd != -1)
        nFd = openat(pBase->nFd, pBase->strRest.c_str(), O_PATH | O_CLOEXEC);
    if (nFd < 0) {
        NoteSizingFailure(pFailure, strPath, SizingError::kSystem, errno);
        return false;
    }
    const bool bStat = fstat(nFd, pStat) == 0;
    // Saved at once, since the calls that follow may overwrite errno.
    const int nErrno = errno;
    const bool bPseudo = bStat && IsOnPseudoFileSystem(nFd, pStat->st_dev);
    close(nFd);
    if (!bStat)
        NoteSizingFailure(pFailure, strPath, SizingError::kSystem, nErrno);
    else if (bPseudo)
        NoteSizingFailure(pFailure, strPath, SizingError::kPseudoFs);
    return bStat && !bPseudo;
}
