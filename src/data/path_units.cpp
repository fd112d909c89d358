#include "data/path_units.h"

#include <algorithm>
#include <sys/stat.h>
#include <thread>

#include "data/folder_walk.h"
#include "data/long_path.h"

namespace {

std::uint32_t FitUnits(std::uint64_t liUnits)
{
    return liUnits < kUnitsFailed ? static_cast<std::uint32_t>(liUnits) : kUnitsFailed;
}

bool IsShiftValid(int nShift) { return nShift >= 1 && nShift <= 31; }

// Follows links: a link is measured as what it points to, and a dangling one fails.
bool StatPath(const std::string& strPath, PathBase* pBase, struct stat* pStat)
{
    OpenPathBase(strPath, pBase);
    return pBase->nFd != -1 && fstatat(pBase->nFd, pBase->strRest.c_str(), pStat, 0) == 0;
}

}  // namespace

int DefaultSizingThreads()
{
    // Reading folders scales to a few threads; more only contend for the same directory locks.
    const unsigned nCores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(nCores, 1u, 4u));
}

std::uint32_t GetFileUnits(const std::string& strPath, int nShift)
{
    PathBase base;
    struct stat st;
    if (!IsShiftValid(nShift) || !StatPath(strPath, &base, &st) || S_ISDIR(st.st_mode))
        return kUnitsFailed;
    return FitUnits(UnitsOfLength(static_cast<std::uint64_t>(st.st_size), nShift));
}

std::uint32_t GetPathUnits(const std::string& strPath, int nShift)
{
    return GetPathUnits(strPath, nShift, nullptr);
}

std::uint32_t GetPathUnits(const std::string& strPath, int nShift, SizingProgress* pProgress,
                           int nThreads)
{
    PathBase base;
    struct stat st;
    if (!IsShiftValid(nShift) || !StatPath(strPath, &base, &st))
        return kUnitsFailed;
    if (!S_ISDIR(st.st_mode)) {
        if (pProgress != nullptr)
            pProgress->liFiles.fetch_add(1, std::memory_order_relaxed);
        return FitUnits(UnitsOfLength(static_cast<std::uint64_t>(st.st_size), nShift));
    }
    return WalkFolderUnits(base.nFd, base.strRest, st.st_dev, st.st_ino, nShift, pProgress,
                           nThreads > 0 ? nThreads : DefaultSizingThreads());
}
