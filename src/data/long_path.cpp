#include "data/long_path.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

PathBase::~PathBase()
{
    if (nFd >= 0)
        close(nFd);
}

void OpenPathBase(const std::string& strPath, PathBase* pBase)
{
    int nFd = AT_FDCWD;
    std::size_t nPos = 0;
    // Each piece ends at a separator and stays below PATH_MAX; the links on the way are followed
    // exactly as they would be in the whole path.
    while (strPath.size() - nPos >= PATH_MAX) {
        const std::size_t nSlash = strPath.rfind('/', nPos + PATH_MAX - 2);
        if (nSlash == std::string::npos || nSlash < nPos) {
            if (nFd != AT_FDCWD)  // one name longer than the system allows
                close(nFd);
            nFd = -1;
            errno = ENAMETOOLONG;
            break;
        }
        const std::string strPiece = strPath.substr(nPos, nSlash + 1 - nPos);
        const int nNext = openat(nFd, strPiece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (nFd != AT_FDCWD)
            close(nFd);
        nFd = nNext;
        if (nFd < 0)
            break;
        // The next piece starts after every separator of a run: a piece that began with one
        // would be taken as absolute, and the path would name another file.
        nPos = strPath.find_first_not_of('/', nSlash + 1);
        if (nPos == std::string::npos)
            nPos = strPath.size();
    }
    if (pBase->nFd >= 0)
        close(pBase->nFd);
    pBase->nFd = nFd;
    // A long path that ends in a separator names the folder reached last.
    pBase->strRest = nPos == 0 ? strPath : nPos < strPath.size() ? strPath.substr(nPos) : ".";
}
