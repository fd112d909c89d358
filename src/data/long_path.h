// Reaching a path of any length with the *at calls: the system refuses a path of PATH_MAX bytes or
// more as a whole, so such a path is opened folder by folder in pieces that it accepts.
#pragma once

#include <string>

// A base folder and the rest of the path relative to it. nFd is AT_FDCWD when the path is short
// enough to be used whole; otherwise an open descriptor that the holder closes. nFd is -1 when
// the folders on the way cannot be opened, and errno then says why.
struct PathBase {
    int nFd = -1;
    std::string strRest;

    PathBase() = default;
    PathBase(const PathBase&) = delete;
    PathBase& operator=(const PathBase&) = delete;
    ~PathBase();
};

void OpenPathBase(const std::string& strPath, PathBase* pBase);
