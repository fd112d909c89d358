#include "data/path_image.h"

#include <sys/stat.h>

#include "data/folder_walk.h"
#include "data/image_charge.h"
#include "data/long_path.h"

std::string ImageNameOfPath(const std::string& strPath)
{
    std::size_t nEnd = strPath.find_last_not_of('/');
    if (nEnd == std::string::npos)
        return std::string();
    const std::size_t nSlash = strPath.rfind('/', nEnd);
    const std::size_t nBegin = nSlash == std::string::npos ? 0 : nSlash + 1;
    return strPath.substr(nBegin, nEnd + 1 - nBegin);
}

PathImageSize MeasurePathForImage(const std::string& strPath, SizingProgress* pProgress,
                                  int nThreads)
{
    PathImageSize size;
    const std::string strName = ImageNameOfPath(strPath);
    PathBase base;
    OpenPathBase(strPath, &base);
    struct stat st;
    if (strName.empty() || base.nFd == -1 || fstatat(base.nFd, base.strRest.c_str(), &st, 0) != 0)
        return size;
    std::uint64_t liImage = 0;
    if (!S_ISDIR(st.st_mode)) {
        if (pProgress != nullptr)
            pProgress->liFiles.fetch_add(1, std::memory_order_relaxed);
        const std::uint64_t liUnits = UnitsOfLength(static_cast<std::uint64_t>(st.st_size), 11);
        if (liUnits >= kUnitsFailed)
            return size;
        size.dwSector = static_cast<std::uint32_t>(liUnits);
        liImage = ItemImageSectors(strName, false, static_cast<std::uint64_t>(st.st_size), liUnits,
                                   nullptr);
    } else {
        size.bFolder = true;
        ImageChargeSum sum;
        sum.nRootJolietPath = JolietPathBelow(1, strName);
        size.dwSector = WalkFolderUnits(base.nFd, base.strRest, st.st_dev, st.st_ino, 11, pProgress,
                                        nThreads > 0 ? nThreads : DefaultSizingThreads(), &sum);
        if (size.dwSector == kUnitsFailed)
            return size;
        liImage = ItemImageSectors(strName, true, 0, size.dwSector, &sum);
    }
    if (liImage >= kUnitsFailed) {
        size.dwSector = kUnitsFailed;
        return size;
    }
    size.dwImage = static_cast<std::uint32_t>(liImage);
    return size;
}
