#include "plan/folder_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/image_charge.h"
#include "data/path_image.h"
#include "data/path_units.h"

namespace {

std::string FailureText(const SizingFailure& failure)
{
    return failure.strPath + ": " + SizingErrorText(failure);
}

bool ReadNames(const std::string& strPath, std::vector<std::string>& arrNames,
               std::string& strError)
{
    DIR* pDir = opendir(strPath.c_str());
    if (pDir == nullptr) {
        strError = strPath + ": " + std::strerror(errno);
        return false;
    }
    for (;;) {
        errno = 0;
        const dirent* pEntry = readdir(pDir);
        if (pEntry == nullptr)
            break;
        const char* psz = pEntry->d_name;
        if (std::strcmp(psz, ".") != 0 && std::strcmp(psz, "..") != 0)
            arrNames.emplace_back(psz);
    }
    const int nErrno = errno;
    closedir(pDir);
    if (nErrno != 0) {
        strError = strPath + ": " + std::strerror(nErrno);
        return false;
    }
    std::sort(arrNames.begin(), arrNames.end());
    return true;
}

bool ReadLinkTarget(const std::string& strPath, std::string& strTarget, std::string& strError)
{
    std::vector<char> arrBuf(4096);
    const ssize_t n = readlink(strPath.c_str(), arrBuf.data(), arrBuf.size());
    if (n < 0) {
        strError = strPath + ": " + std::strerror(errno);
        return false;
    }
    strTarget.assign(arrBuf.data(), static_cast<std::size_t>(n));
    return true;
}

// What an entry takes in the image below its folder: its charge without its share of the root's
// records, which its folder's overhead holds instead (every entry's records, in both trees). A
// file is its data alone; a folder keeps one sector for the rounding of the share taken off.
std::uint64_t ChargeBelowRoot(const std::string& strName, bool bFolder, const PathImageSize& size)
{
    if (!bFolder)
        return size.dwSector;
    const std::uint64_t liRootShare = ItemImageSectors(strName, true, 0, 0, nullptr);
    return size.dwImage - std::min<std::uint64_t>(size.dwImage, liRootShare) + 1;
}

}  // namespace

std::string FolderSource::PathOf(int nPos, const std::string& strBelow) const
{
    const std::string& strItem = m_arrPaths[static_cast<std::size_t>(nPos)];
    return strBelow.empty() ? strItem : strItem + "/" + strBelow;
}

bool FolderSource::ListFolder(int nPos, const std::string& strBelow, bool bSizes,
                              FolderListing& listing)
{
    const std::string strFolder = PathOf(nPos, strBelow);
    std::vector<std::string> arrNames;
    if (!ReadNames(strFolder, arrNames, listing.strError))
        return false;
    std::vector<ImageEntry> arrImage;
    for (std::string& strName : arrNames) {
        const std::string strPath = strFolder + "/" + strName;
        TreeEntry entry;
        struct stat st;
        if (lstat(strPath.c_str(), &st) != 0) {
            listing.strError = strPath + ": " + std::strerror(errno);
            return false;
        }
        // A link inside a folder is the link itself, as the walk and the image hold it.
        entry.bLink = S_ISLNK(st.st_mode);
        entry.bSpecial = !entry.bLink && !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
        entry.bFolder = S_ISDIR(st.st_mode);
        if (S_ISREG(st.st_mode))
            entry.liOwnSectors = UnitsOfLength(static_cast<std::uint64_t>(st.st_size), 11);
        if (bSizes && (entry.bLink || entry.bSpecial)) {
            if (m_bImage) {
                ImageEntry image;
                image.strName = strName;
                image.bDevice = S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode);
                image.bLink = entry.bLink;
                image.bSpecial = entry.bSpecial;
                if (entry.bLink && !ReadLinkTarget(strPath, image.strLinkTarget, listing.strError))
                    return false;
                arrImage.push_back(std::move(image));
            }
        } else if (bSizes) {
            // Measured as a dropped path is, so that the pieces add up as their item did.
            SizingFailure failure;
            if (m_bImage) {
                const PathImageSize size = MeasurePathForImage(strPath, nullptr, 0, &failure);
                if (size.dwSector == kUnitsFailed) {
                    listing.strError = FailureText(failure);
                    return false;
                }
                entry.liSize = ChargeBelowRoot(strName, entry.bFolder, size);
                ImageEntry image;
                image.strName = strName;
                image.bDir = entry.bFolder;
                image.liLength = static_cast<std::uint64_t>(st.st_size);
                arrImage.push_back(std::move(image));
            } else {
                const std::uint32_t dwUnits = GetPathUnits(strPath, 11, nullptr, 0, &failure);
                if (dwUnits == kUnitsFailed) {
                    listing.strError = FailureText(failure);
                    return false;
                }
                entry.liSize = dwUnits;
            }
        }
        entry.strName = std::move(strName);
        listing.arrEntries.push_back(std::move(entry));
    }
    if (bSizes && m_bImage) {
        // Its own directories with every entry, and its entry in the path tables, on each disc
        // that holds part of it: more than what the entries on one disc take.
        const std::string strItem = ImageNameOfPath(m_arrPaths[static_cast<std::size_t>(nPos)]);
        const FolderImageCharge charge = ChargeFolder(arrImage);
        ImageChargeSum sum;
        sum.liBlocks = charge.liBlocks;
        sum.liIsoPathBytes = charge.liIsoPathBytes;
        sum.liJolietPathBytes = charge.liJolietPathBytes;
        const std::string strName = strBelow.empty() ? strItem : ImageNameOfPath(strBelow);
        listing.liOverhead = ItemImageSectors(strName, true, 0, 0, &sum);
    }
    return true;
}
