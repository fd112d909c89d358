/*
 * Measures an item in 2048-byte sectors in two ways, its data alone and its whole charge in an
 * image. A path needs a name first, then its status, which decides between one file's length and a
 * walk of the folder. The walk also fills the sum that the folder's charge is computed from, so
 * the tree is read once.
 */
#include "data/path_image.h"

#include "data/folder_walk.h"
#include "data/image_charge.h"
#include "data/path_stat.h"

std::string ImageNameOfPath(const std::string& strPath)
{
    // For "a/b//" the last character that is no separator is at 2 and the separator before it at
    // 1, which leaves "b".
    std::size_t nEnd = strPath.find_last_not_of('/');
    if (nEnd == std::string::npos)
        return std::string();
    const std::size_t nSlash = strPath.rfind('/', nEnd);
    const std::size_t nBegin = nSlash == std::string::npos ? 0 : nSlash + 1;
    return strPath.substr(nBegin, nEnd + 1 - nBegin);
}

PathImageSize MeasurePathForImage(const std::string& strPath, SizingProgress* pProgress,
                                  int nThreads, SizingFailure* pFailure)
{
    PathImageSize size;
    const std::string strName = ImageNameOfPath(strPath);
    if (strName.empty()) {
        NoteSizingFailure(pFailure, strPath, SizingError::kNoName);
        return size;
    }
    // Holds the descriptor the walk starts from and closes it when destroyed, so it must outlive
    // the walk.
    PathBase base;
    struct stat st;
    if (!StatMeasuredPath(strPath, &base, &st, pFailure))
        return size;
    std::uint64_t liImage = 0;
    if (!S_ISDIR(st.st_mode)) {
        if (pProgress != nullptr)
            pProgress->liFiles.fetch_add(1, std::memory_order_relaxed);
        const std::uint64_t liUnits = UnitsOfLength(static_cast<std::uint64_t>(st.st_size), 11);
        // Compared while still 64 bits wide, since the cast below would wrap a huge count to a
        // small one.
        if (liUnits >= kUnitsFailed) {
            NoteSizingFailure(pFailure, strPath, SizingError::kTooLarge);
            return size;
        }
        size.dwSector = static_cast<std::uint32_t>(liUnits);
        liImage = ItemImageSectors(strName, false, static_cast<std::uint64_t>(st.st_size), liUnits,
                                   nullptr);
    } else {
        size.bFolder = true;
        ImageChargeSum sum;
        size.dwSector =
            WalkFolderUnits(base.nFd, base.strRest, strPath, st.st_dev, st.st_ino, 11, pProgress,
                            nThreads > 0 ? nThreads : DefaultSizingThreads(), pFailure, &sum);
        if (size.dwSector == kUnitsFailed)
            return size;
        liImage = ItemImageSectors(strName, true, 0, size.dwSector, &sum);
    }
    // The sector count is already set here, so it is put back to failed; dwImage still has its
    // failed default.
    if (liImage >= kUnitsFailed) {
        NoteSizingFailure(pFailure, strPath, SizingError::kTooLarge);
        size.dwSector = kUnitsFailed;
        return size;
    }
    size.dwImage = static_cast<std::uint32_t>(liImage);
    return size;
}

PathImageSize ImageSizeOfFile(const std::string& strName, std::uint32_t dwSector)
{
    PathImageSize size;
    size.dwSector = dwSector;
    // Widened before multiplying: 2097152 sectors are already 2^32 bytes.
    const std::uint64_t liImage =
        ItemImageSectors(strName.empty() ? std::string("_") : strName, false,
                         static_cast<std::uint64_t>(dwSector) * 2048, dwSector, nullptr);
    size.dwImage = liImage < kUnitsFailed ? static_cast<std::uint32_t>(liImage) : kUnitsFailed - 1;
    return size;
}
