/*
 * Turns one disc's whole items and pieces into a flat list, either of entries or of regular files.
 * A plain file gets its record straight from the item table or the tree, while a folder is walked
 * recursively through the source. Both public functions go through arrPos first and arrPieces
 * second, which keeps their orders in step.
 */
#include "plan/disc_files.h"

namespace {

// The files below the folder strBelow of the item at nPos, depth first in the listing's order.
bool AddFolderFiles(TreeSource& source, int nPos, const std::string& strBelow,
                    std::vector<DiscFile>& arrFiles, std::string& strError)
{
    FolderListing listing;
    // Files appended before a failure stay in arrFiles, at every depth, so a caller must go by the
    // return value.
    if (!source.ListFolder(nPos, strBelow, false, listing)) {
        strError = listing.strError;
        return false;
    }
    for (const TreeEntry& entry : listing.arrEntries) {
        // Paths stay relative to the item, without a leading slash: entry b gives b at the top and
        // a/b below a.
        const std::string strPath =
            strBelow.empty() ? entry.strName : strBelow + "/" + entry.strName;
        // Tested before bFolder, so an entry marked as a link is not descended into.
        if (entry.bLink || entry.bSpecial)
            continue;  // not a regular file
        if (!entry.bFolder)
            arrFiles.push_back(DiscFile{nPos, strPath, entry.liOwnSectors});
        else if (!AddFolderFiles(source, nPos, strPath, arrFiles, strError))
            return false;
    }
    return true;
}

}  // namespace

std::vector<DiscEntry> DiscEntries(const DiscPlan& plan, const PlanDisc& disc)
{
    std::vector<DiscEntry> arr;
    for (int nPos : disc.arrPos)
        arr.push_back(DiscEntry{nPos, std::string()});
    for (const PlanPiece& piece : disc.arrPieces)
        arr.push_back(DiscEntry{piece.nPos, plan.pTree->PathBelow(piece.nNode)});
    return arr;
}

bool ListDiscFiles(const DiscPlan& plan, const PlanDisc& disc,
                   const std::vector<TreeItem>& arrItems, TreeSource& source,
                   std::vector<DiscFile>& arrFiles, std::string& strError)
{
    for (int nPos : disc.arrPos) {
        const TreeItem& item = arrItems[static_cast<std::size_t>(nPos)];
        if (!item.bFolder)
            arrFiles.push_back(DiscFile{nPos, std::string(), item.liOwnSectors});
        else if (!AddFolderFiles(source, nPos, std::string(), arrFiles, strError))
            return false;
    }
    // Pieces need plan.pTree; a disc without them works with a null tree.
    for (const PlanPiece& piece : disc.arrPieces) {
        const PieceTree::Node& node = plan.pTree->At(piece.nNode);
        const std::string strBelow = plan.pTree->PathBelow(piece.nNode);
        if (node.bSpecial)
            continue;
        if (!node.bFolder)
            arrFiles.push_back(DiscFile{piece.nPos, strBelow, node.liOwnSectors});
        else if (!AddFolderFiles(source, piece.nPos, strBelow, arrFiles, strError))
            return false;
    }
    return true;
}
