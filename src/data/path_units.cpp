/*
 * Counts the allocation units of a path and puts the reason for a failure into words. A
 * measurement checks the shift, then takes the path's status, then either rounds up one file's
 * length or hands the folder to the walk. The return value only tells that it failed; the reason
 * goes to pFailure.
 */
#include "data/path_units.h"

#include <algorithm>
#include <cstring>

#include "data/folder_walk.h"
#include "data/path_stat.h"
#include "data/usable_cores.h"

namespace {

// At a shift of 1, a file of 2^33 bytes is 2^32 units, which becomes kUnitsFailed instead of
// wrapping to 0.
std::uint32_t FitUnits(std::uint64_t liUnits)
{
    return liUnits < kUnitsFailed ? static_cast<std::uint32_t>(liUnits) : kUnitsFailed;
}

bool IsShiftValid(int nShift)
{
    return nShift >= 1 && nShift <= 31;
}

}  // namespace

std::string SizingErrorText(const SizingFailure& failure)
{
    switch (failure.eError) {
    case SizingError::kNone:
        break;
    case SizingError::kSystem:
        return std::strerror(failure.nErrno);
    case SizingError::kCycle:
        return "the folder is reached again below itself";
    case SizingError::kPseudoFs:
        return "on a pseudo-filesystem";
    case SizingError::kTooLarge:
        return "the size does not fit in 32 bits of units";
    case SizingError::kBadShift:
        return "the unit is not 2 to 2^31 bytes";
    case SizingError::kNoName:
        return "no name to stand under at the image's root";
    }
    return std::string();
}

int DefaultSizingThreads()
{
    // Reading folders scales to a few threads; more only contend for the same directory locks.
    return std::clamp(UsableCores(), 1, 4);
}

std::uint32_t GetPathUnits(const std::string& strPath, int nShift)
{
    return GetPathUnits(strPath, nShift, nullptr);
}

std::uint32_t GetPathUnits(const std::string& strPath, int nShift, SizingProgress* pProgress,
                           int nThreads, SizingFailure* pFailure)
{
    // Checked before any shifting, because UnitsOfLength is undefined for a negative shift or one
    // of 64 and more.
    if (!IsShiftValid(nShift)) {
        NoteSizingFailure(pFailure, strPath, SizingError::kBadShift);
        return kUnitsFailed;
    }
    PathBase base;
    struct stat st;
    if (!StatMeasuredPath(strPath, &base, &st, pFailure))
        return kUnitsFailed;
    if (!S_ISDIR(st.st_mode)) {
        // Relaxed order is enough for a counter that publishes no other data.
        if (pProgress != nullptr)
            pProgress->liFiles.fetch_add(1, std::memory_order_relaxed);
        const std::uint32_t dwUnits =
            FitUnits(UnitsOfLength(static_cast<std::uint64_t>(st.st_size), nShift));
        if (dwUnits == kUnitsFailed)
            NoteSizingFailure(pFailure, strPath, SizingError::kTooLarge);
        return dwUnits;
    }
    // Zero or a negative nThreads selects the default count.
    return WalkFolderUnits(base.nFd, base.strRest, strPath, st.st_dev, st.st_ino, nShift, pProgress,
                           nThreads > 0 ? nThreads : DefaultSizingThreads(), pFailure);
}
