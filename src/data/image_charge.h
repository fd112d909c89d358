// What a dropped file or folder costs in an ISO 9660 image with Rock Ridge and Joliet as
// `xorriso -as mkisofs -R -J -iso-level 3` builds it with long Joliet names and paths (as the image
// writer asks), each item at the image's root under its own name: its data (a file's once, however
// many hard links lead to it), its folders' own directory extents in both trees with their Rock
// Ridge continuation areas, counted exactly, and its share of what the items have in common (the
// root directories, the root's continuation area, the four path tables), counted as an upper bound.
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

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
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
    bool bSpecial = false;  // a device, a FIFO or a socket
};

// One folder's own cost: exact sectors, and the path-table bytes of its subfolders' entries.
struct FolderImageCharge {
    std::uint64_t liBlocks = 0;
    std::uint64_t liIsoPathBytes = 0;     // in one ISO 9660 path table (the image holds two)
    std::uint64_t liJolietPathBytes = 0;  // in one Joliet path table (two as well)
};

// Links and special files are only in the ISO 9660 tree (with Rock Ridge): Joliet cannot hold
// them. Joliet's long paths keep everything else in it.
FolderImageCharge ChargeFolder(const std::vector<ImageEntry>& arrEntries);

// The totals over the folders of one item, added to by the threads of a walk.
struct ImageChargeSum {
    std::atomic<std::uint64_t> liBlocks{0};
    std::atomic<std::uint64_t> liIsoPathBytes{0};
    std::atomic<std::uint64_t> liJolietPathBytes{0};

    // Data sectors of files met a second time (another hard link): the image stores a file's
    // data once.
    std::atomic<std::uint64_t> liRepeatedSectors{0};

    void Add(const FolderImageCharge& charge)
    {
        liBlocks.fetch_add(charge.liBlocks, std::memory_order_relaxed);
        liIsoPathBytes.fetch_add(charge.liIsoPathBytes, std::memory_order_relaxed);
        liJolietPathBytes.fetch_add(charge.liJolietPathBytes, std::memory_order_relaxed);
    }

    // A file that other names lead to (more than one link), with its data sectors. Only such
    // files are kept, so a tree of plain files costs no memory here; without the memory, the file
    // counts again.
    void NoteSharedFile(dev_t dev, ino_t ino, std::uint64_t liSectors)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            if (!m_setSeen.emplace(dev, ino).second)
                liRepeatedSectors.fetch_add(liSectors, std::memory_order_relaxed);
        } catch (const std::bad_alloc&) {
        }
    }

private:
    std::mutex m_mutex;
    std::set<std::pair<dev_t, ino_t>> m_setSeen;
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
    return !bFolder && dwCharge == dwSearchTarget && dwCharge < 0xFFFFFFFFu ? dwCharge + 1
                                                                            : dwCharge;
}
