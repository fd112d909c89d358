// The folders a walk has open, as a tree of nodes with counted holds, and the folders waiting to
// be opened below them. Used by the walk's threads alone.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <atomic>
#include <string>

// An open folder. Its descriptor stays open only while its own entries are read and subfolders
// wait to be opened relative to it, so a deep chain of folders holds few descriptors; the node
// itself lives while any folder below it does, since they check their identity against it.
struct FolderNode {
    FolderNode* pParent = nullptr;
    std::string strName;  // relative to the parent; the measured folder's own is not used
    dev_t dev = 0;
    ino_t ino = 0;
    DIR* pDir = nullptr;
    int nFd = -1;                  // dirfd(pDir), kept apart so readers never touch the stream
    std::atomic<int> nFdHolds{1};  // its own reading + subfolders not yet opened
    std::atomic<int> nRefs{1};     // its own reading + nodes below it still alive
};

struct FolderTask {
    FolderNode* pParent = nullptr;  // null: the measured folder itself, relative to the base
    std::string strName;
    dev_t dev = 0;
    ino_t ino = 0;
};

inline void ReleaseFd(FolderNode* pNode)
{
    if (pNode->nFdHolds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        closedir(pNode->pDir);
        pNode->pDir = nullptr;
    }
}

inline void ReleaseRef(FolderNode* pNode)
{
    while (pNode != nullptr && pNode->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        FolderNode* pParent = pNode->pParent;
        delete pNode;
        pNode = pParent;
    }
}

// A folder reached again below itself (mounted there again) would be entered without end.
inline bool IsOnOwnPath(const FolderNode* pNode, dev_t dev, ino_t ino)
{
    for (; pNode != nullptr; pNode = pNode->pParent) {
        if (pNode->ino == ino && pNode->dev == dev)
            return true;
    }
    return false;
}
