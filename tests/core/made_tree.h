// Made-up trees of files and folders for the plan over discs: a source that lists them as the
// file system would, and the first-fit baseline that splits such a tree file by file.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plan/piece_tree.h"
#include "plan/tree_plan.h"

struct MadeNode {
    std::string strName;
    bool bFolder = false;
    bool bUnreadable = false;
    bool bLink = false;
    std::uint64_t liSize = 0;      // a folder: its entries' sizes and its overhead
    std::uint64_t liOverhead = 0;  // a folder's own part on each disc that holds part of it
    std::vector<MadeNode> arrChildren;
};

inline MadeNode File(std::string strName, std::uint64_t liSize)
{
    MadeNode node;
    node.strName = std::move(strName);
    node.liSize = liSize;
    return node;
}

inline MadeNode Link(std::string strName)
{
    MadeNode node = File(std::move(strName), 0);
    node.bLink = true;
    return node;
}

inline MadeNode Folder(std::string strName, std::vector<MadeNode> arrChildren,
                       std::uint64_t liOverhead = 0)
{
    MadeNode node;
    node.strName = std::move(strName);
    node.bFolder = true;
    node.liOverhead = liOverhead;
    node.liSize = liOverhead;
    for (const MadeNode& child : arrChildren)
        node.liSize += child.liSize;
    node.arrChildren = std::move(arrChildren);
    return node;
}

class MadeSource : public TreeSource {
public:
    explicit MadeSource(std::vector<MadeNode> arrItems) : m_arrItems(std::move(arrItems)) {}

    bool ListFolder(int nPos, const std::string& strBelow, bool, FolderListing& listing) override
    {
        ++m_nListings;
        const MadeNode* pNode = Find(nPos, strBelow);
        if (pNode == nullptr || !pNode->bFolder || pNode->bUnreadable) {
            listing.strError = strBelow + ": cannot be read";
            return false;
        }
        for (const MadeNode& child : pNode->arrChildren)
            listing.arrEntries.push_back(TreeEntry{child.strName, child.bFolder, child.liSize,
                                                   child.bFolder || child.bLink ? 0 : child.liSize,
                                                   child.bLink});
        listing.liOverhead = pNode->liOverhead;
        return true;
    }

    const MadeNode* Find(int nPos, const std::string& strBelow) const
    {
        const MadeNode* pNode = &m_arrItems[static_cast<std::size_t>(nPos)];
        for (std::size_t nBegin = 0; nBegin < strBelow.size() && pNode != nullptr;) {
            std::size_t nEnd = strBelow.find('/', nBegin);
            if (nEnd == std::string::npos)
                nEnd = strBelow.size();
            const std::string strName = strBelow.substr(nBegin, nEnd - nBegin);
            const MadeNode* pChild = nullptr;
            for (const MadeNode& child : pNode->arrChildren)
                if (child.strName == strName)
                    pChild = &child;
            pNode = pChild;
            nBegin = nEnd + 1;
        }
        return pNode;
    }

    // The items as a plan takes them, in the order given (the caller orders them).
    std::vector<TreeItem> Items() const
    {
        std::vector<TreeItem> arr;
        for (const MadeNode& node : m_arrItems)
            arr.push_back(TreeItem{node.liSize, node.bFolder ? 0 : node.liSize, node.bFolder});
        return arr;
    }

    // Every file of every item: position, path below it, size; depth first in the listing order.
    std::vector<std::pair<std::pair<int, std::string>, std::uint64_t>> Files() const
    {
        std::vector<std::pair<std::pair<int, std::string>, std::uint64_t>> arr;
        for (std::size_t p = 0; p < m_arrItems.size(); ++p)
            AddFiles(static_cast<int>(p), m_arrItems[p], std::string(), arr);
        return arr;
    }

    int Listings() const { return m_nListings; }

private:
    static void AddFiles(int nPos, const MadeNode& node, const std::string& strBelow,
                         std::vector<std::pair<std::pair<int, std::string>, std::uint64_t>>& arr)
    {
        if (node.bLink)
            return;  // not a regular file
        if (!node.bFolder) {
            arr.push_back({{nPos, strBelow}, node.liSize});
            return;
        }
        for (const MadeNode& child : node.arrChildren)
            AddFiles(nPos, child, strBelow.empty() ? child.strName : strBelow + "/" + child.strName,
                     arr);
    }

    std::vector<MadeNode> m_arrItems;
    int m_nListings = 0;
};

// The discs a splitter needs that takes the files one by one in the tree's order, each onto the
// first disc with room for it; files larger than the disc are left out.
inline int FileByFileFirstFit(const std::vector<std::uint64_t>& arrFiles, std::uint64_t liTarget)
{
    std::vector<std::uint64_t> arrRoom;
    for (std::uint64_t s : arrFiles) {
        if (s > liTarget)
            continue;
        std::size_t d = 0;
        while (d < arrRoom.size() && arrRoom[d] < s)
            ++d;
        if (d == arrRoom.size())
            arrRoom.push_back(liTarget);
        arrRoom[d] -= s;
    }
    return static_cast<int>(arrRoom.size());
}

// A photo-like tree: nYears folders of 12 months, each month nPerMonth files of liLow to liHigh,
// with now and then a video of up to liVideo.
inline MadeNode PhotoTree(std::mt19937_64& rng, int nYears, int nPerMonth, std::uint64_t liLow,
                          std::uint64_t liHigh, std::uint64_t liVideo)
{
    std::vector<MadeNode> arrYears;
    for (int y = 0; y < nYears; ++y) {
        std::vector<MadeNode> arrMonths;
        for (int m = 1; m <= 12; ++m) {
            std::vector<MadeNode> arrFiles;
            const int n =
                nPerMonth / 2 + static_cast<int>(rng() % static_cast<unsigned>(nPerMonth + 1));
            for (int k = 0; k < n; ++k) {
                const bool bVideo = rng() % 50 == 0;
                const std::uint64_t liSize = bVideo ? liHigh + rng() % (liVideo - liHigh + 1)
                                                    : liLow + rng() % (liHigh - liLow + 1);
                arrFiles.push_back(
                    File("IMG_" + std::to_string(k) + (bVideo ? ".mp4" : ".jpg"), liSize));
            }
            arrMonths.push_back(
                Folder((m < 10 ? "0" : "") + std::to_string(m), std::move(arrFiles)));
        }
        arrYears.push_back(Folder(std::to_string(2010 + y), std::move(arrMonths)));
    }
    return Folder("photos", std::move(arrYears));
}
