// What a dropped file or folder costs in an ISO 9660 image with Rock Ridge and Joliet as
// `xorriso -as mkisofs -R -J -iso-level 3` builds it, each item at the image's root under its own
// name: its data, its folders' own directory extents in both trees with their Rock Ridge
// continuation areas, counted exactly, and its share of what the items have in common (the root
// directories, the root's continuation area, the four path tables), counted as an upper bound.
//
// The image of any combination of items is at most kImageFixedSectors plus the sum of the items'
// charges (with one exception, below): the shared structures are charged by the bytes each item
// adds to them, scaled by the least a sector of each holds (directory records never straddle a
// sector; path-table entries do, so those are counted at their bytes), and each item's share is
// rounded up on its own.
//
// The layout, as xorriso writes it: 16 sectors of system area and 3 volume descriptors, then the
// directories, continuation areas and path tables of both trees (7 sectors when they hold nothing
// but the root), then the file data, which starts at sector 33 at the earliest: after the
// directories, or at 32 when they end before it, comes one sector that empty files point to.
// After the data, 150 sectors of padding. So an image is 177 sectors plus its data plus
// max(6, what its directories and tables take beyond the first 7). The fixed part counts 4 of the
// 6; any two items, or one folder, are charged at least the other 2 (a folder has a directory
// extent in each tree). One file alone is not: it needs one sector more than its charge, which
// ImageSearchSize accounts for.
//
// The charge is at most one sector per item and 4 above the image, except that an item whose
// path-table entries come near a sector (in the four tables together) can add up to 4 more: its
// share must cover what its entries take per copy when many items like it are combined (they fill
// the tables' sectors back to back), while alone they may still fit the sectors the fixed part
// holds, up to 2 sectors less per pair of tables. No share can be smaller without the charge of
// enough such copies falling below their image, and the 4 cannot shrink either: two small files
// take 6 sectors beyond the fixed 177 and are charged at least 1 each.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// 16 system area + 3 volume descriptors + 7 first sectors (ISO root, its continuation area with
// the Rock Ridge signature, Joliet root, four path tables) + 4 of the 6 that bring the smallest
// image's data to sector 32 + 1 sector that empty files point to + 150 sectors of padding at the
// end.
constexpr std::uint32_t kImageFixedSectors = 181;

// One entry of a folder as the walk reads it.
struct ImageEntry {
    std::string strName;
    bool bDir = false;
    bool bDevice = false;        // a block or character device (its record carries a device number)
    std::uint64_t liLength = 0;  // bytes, for files
    bool bLink = false;          // a symbolic link, held as one: strLinkTarget is what it names
    std::string strLinkTarget;
};

// One folder's own cost: exact sectors, and the path-table bytes of its subfolders' entries.
struct FolderImageCharge {
    std::uint64_t liBlocks = 0;
    std::uint64_t liIsoPathBytes = 0;     // in one ISO 9660 path table (the image holds two)
    std::uint64_t liJolietPathBytes = 0;  // in one Joliet path table (two as well)
};

// nJolietPath: the folder's Joliet path length as xorriso measures it (JolietPathBelow); entries
// whose path would pass 240 are left out of the Joliet tree, folders with all below them. Links
// are only in the ISO 9660 tree (with Rock Ridge): Joliet cannot hold them.
FolderImageCharge ChargeFolder(const std::vector<ImageEntry>& arrEntries, int nJolietPath);

// The Joliet path length of an entry named strName in a folder whose path has length nParent:
// each name counts 1 + 2 bytes per UTF-16 unit; the root is 1.
int JolietPathBelow(int nParent, const std::string& strName);
constexpr int kJolietPathMax = 240;

// The totals over the folders of one item, added to by the threads of a walk.
struct ImageChargeSum {
    int nRootJolietPath = 0;  // the measured folder's own Joliet path length (set before the walk)
    std::atomic<std::uint64_t> liBlocks{0};
    std::atomic<std::uint64_t> liIsoPathBytes{0};
    std::atomic<std::uint64_t> liJolietPathBytes{0};

    void Add(const FolderImageCharge& charge)
    {
        liBlocks.fetch_add(charge.liBlocks, std::memory_order_relaxed);
        liIsoPathBytes.fetch_add(charge.liIsoPathBytes, std::memory_order_relaxed);
        liJolietPathBytes.fetch_add(charge.liJolietPathBytes, std::memory_order_relaxed);
    }
};

// The item's charge in sectors: its data sectors (as measured), the blocks of its folders, and
// its rounded-up share of the root structures. strName is the item's name at the image root;
// liLength is the file's length (for a folder: unused); pSum holds its folders' totals (for a
// file: null).
std::uint64_t ItemImageSectors(const std::string& strName, bool bDir, std::uint64_t liLength,
                               std::uint64_t liDataSectors, const ImageChargeSum* pSum);

// The number of directory records a file takes: files of 4 GiB and more are split into extents
// of 4 GiB - 2048 bytes, each with its own record in both trees.
std::uint64_t FileSections(std::uint64_t liLength);

// The target left to the items' charges when the image must fit dwTarget; 0 when nothing is.
constexpr std::uint32_t ImageSearchTarget(std::uint32_t dwTarget)
{
    return dwTarget > kImageFixedSectors ? dwTarget - kImageFixedSectors : 0;
}

// The size a search takes for an item of charge dwCharge against ImageSearchTarget. A file whose
// charge is that whole target fits beside nothing, and alone its image is one sector too large:
// it is made larger than the target, so that no result holds it. Everything else is its charge.
constexpr std::uint32_t ImageSearchSize(std::uint32_t dwCharge, bool bFolder,
                                        std::uint32_t dwSearchTarget)
{
    return !bFolder && dwCharge == dwSearchTarget && dwCharge < 0xFFFFFFFFu ? dwCharge + 1 : dwCharge;
}
