/*
 * Turns the data rows into a disc plan and reports it. RunPlan builds the item table, has
 * MakeTreePlan spread its items over discs, names what was left out, writes the catalogue if
 * asked, and ends with either one disc's image or the printed disc lines. The helpers work in
 * positions of the item table, which index m_pOrder, arrItems and arrPaths alike; RowOf and
 * NumberOfRow turn them into row numbers only for printing. Steps that cannot go on return through
 * Refuse.
 */
#include "cli/plan_command.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "cli/cli_language.h"
#include "cli/exit_status.h"
#include "cli/image_command.h"
#include "cli/name_escape.h"
#include "cli/output.h"
#include "cli/plan_catalogue.h"
#include "data/path_image.h"
#include "data/path_units.h"
#include "plan/disc_files.h"
#include "plan/folder_source.h"
#include "plan/tree_plan.h"
#include "data/image_charge.h"
#include "search/item_table.h"
#include "search/search_globals.h"
#include "search/search_start.h"

namespace {

// What each position is: a folder, or a file with its own data sectors.
std::vector<TreeItem> TreeItemsOf(const ItemTable& table)
{
    std::vector<TreeItem> arrItems;
    // g_dwSize[0] holds the number of items and position nPos has its size at nPos + 1, so with 3
    // items the sizes are at 1 to 3.
    for (int nPos = 0; nPos < static_cast<int>(g_dwSize[0]); ++nPos) {
        const DataRecord& rec = *table.m_pOrder[nPos];
        TreeItem item;
        item.liSize = g_dwSize[nPos + 1];
        // Stays in force for a row without a path or one that stat cannot reach; such an item also
        // keeps TreeItem's default for bFolder.
        item.liOwnSectors = rec.dwSector;
        struct stat st;
        if (!rec.strPath.empty() && stat(rec.strPath.c_str(), &st) == 0) {
            item.bFolder = S_ISDIR(st.st_mode);
            // The shift of 11 counts in units of 2048 bytes. This is the file's data alone, while
            // liSize is the size the plan packs with.
            item.liOwnSectors = UnitsOfLength(static_cast<std::uint64_t>(st.st_size), 11);
        }
        arrItems.push_back(item);
    }
    return arrItems;
}

// Under --filesystem a disc's total is its image's size (liFixed the image's fixed part), as every
// total printed is.
void PrintDiscs(const DiscPlan& plan, const ItemTable& table, const ArgRows& made,
                std::uint64_t liFixed)
{
    for (std::size_t d = 0; d < plan.arrDiscs.size(); ++d) {
        const PlanDisc& disc = plan.arrDiscs[d];
        std::vector<int> arrArgs;
        for (int nPos : disc.arrPos)
            arrArgs.push_back(made.NumberOfRow(table.RowOf(nPos)));
        std::vector<int> arrSplit;
        // Drops repeats only between neighbours, so a row is named once if its pieces stand
        // together: pieces of positions 4, 4, 7 give 4, 7.
        for (const PlanPiece& piece : disc.arrPieces)
            if (arrSplit.empty() || arrSplit.back() != piece.nPos)
                arrSplit.push_back(piece.nPos);
        for (int nPos : arrSplit)
            arrArgs.push_back(made.NumberOfRow(table.RowOf(nPos)));
        // The third column counts pieces one by one although their row is listed once: 2 whole
        // rows and 3 pieces of one folder print 5, followed by 3 row numbers.
        OutputF("%zu\t%llu\t%zu\t", d, static_cast<unsigned long long>(disc.liTotal + liFixed),
                disc.arrPos.size() + disc.arrPieces.size());
        // Whole rows in the search's order as before, then the rows of pieces.
        for (std::size_t j = 0; j < arrArgs.size(); ++j)
            OutputF(j > 0 ? ",%d" : "%d", arrArgs[j]);
        Output("\n");
    }
    // A plan that needs no more discs than the lower bound cannot be beaten: with a bound of 3, 3
    // discs are optimal, while 4 are "not proven" unless the planner set bLeast.
    const bool bOptimal = static_cast<int>(plan.arrDiscs.size()) <= plan.nBound || plan.bLeast;
    OutputF("bound\t%d\tdiscs\t%zu\t%s\n", plan.nBound, plan.arrDiscs.size(),
            bOptimal ? "optimal" : "not proven");
    if (plan.nSplitFolders > 0)
        OutputF("split\t%d\n", plan.nSplitFolders);
}

// Goes to stderr, which keeps the tab-separated lines on stdout free of messages. A row without a
// path is named by its number.
void PrintLeftOut(const DiscPlan& plan, const ItemTable& table, const ArgRows& made)
{
    for (int nPos : plan.arrLeftOut) {
        const DataRecord& rec = *table.m_pOrder[nPos];
        const std::string strName =
            rec.strPath.empty() ? "row " + std::to_string(made.NumberOfRow(table.RowOf(nPos)))
                                : EscapedName(rec.strPath);
        std::fprintf(stderr, "%s: larger than the target, left out\n", strName.c_str());
    }
    // This list mixes pieces too large for a disc with links met in split folders, so the tree
    // node decides which reason is printed.
    for (const PlanPiece& piece : plan.arrLeftOutPieces)
        std::fprintf(stderr,
                     plan.pTree->At(piece.nNode).bLink
                         ? "%s: a link inside a folder split over discs, left out\n"
                         : "%s: larger than the target, left out\n",
                     EscapedName(table.m_pOrder[piece.nPos]->strPath + "/" +
                                 plan.pTree->PathBelow(piece.nNode))
                         .c_str());
}

// The disc's entries, each at its path below its row's parent.
int WriteDiscImage(const CliOptions& opt, const DiscPlan& plan, const ItemTable& table)
{
    // Discs count from 0, so a plan of 3 discs takes 0 to 2. A negative nDisc must not get here,
    // as it would index before the first disc; RunPlan checks that.
    if (opt.nDisc >= static_cast<long long>(plan.arrDiscs.size()))
        return Refuse("--disc: the plan has no disc " + std::to_string(opt.nDisc) + " (" +
                      std::to_string(plan.arrDiscs.size()) + " discs)");
    std::vector<ImageItem> arrItems;
    for (const DiscEntry& entry :
         DiscEntries(plan, plan.arrDiscs[static_cast<std::size_t>(opt.nDisc)])) {
        const std::string& strPath = table.m_pOrder[entry.nPos]->strPath;
        const std::string strName = ImageNameOfPath(strPath);
        // An empty strBelow means the whole row. Otherwise the same tail is joined to both names:
        // for a row at /data/photos with the image name photos, the piece a/b is read from
        // /data/photos/a/b and stored as photos/a/b.
        if (entry.strBelow.empty())
            arrItems.push_back(ImageItem{strName, strPath});
        else
            arrItems.push_back(
                ImageItem{strName + "/" + entry.strBelow, strPath + "/" + entry.strBelow});
    }
    // opt's target is what the image's fixed part leaves of the target under --filesystem.
    return WriteImageOf(opt.strImage, arrItems,
                        opt.dwTarget + (opt.bFilesystem ? kImageFixedSectors : 0));
}

}  // namespace

int RunPlan(const CliOptions& opt, const ArgRows& made, const std::vector<int>& arrForced)
{
    const std::vector<DataRecord>& rows = made.arrRows;
    // A plan takes any total: data below the target is simply one disc.
    if (rows.empty())
        return Refuse("no data rows");
    if (static_cast<int>(rows.size()) > kMaxItems)
        return Refuse(CliText(kTextTooManyRows));
    if (opt.dwTarget == 0)
        return Refuse("--target: 0 is no target");
    static ItemTable table;
    // Has to succeed before the steps below, which read the item order and sizes from the table
    // and g_dwSize.
    const BuildResult build =
        table.BuildItemTable(rows, arrForced, !arrForced.empty(), opt.dwTarget);
    if (build.eStatus == BuildStatus::kForcedOverTarget)
        return Refuse(CliText(kTextForcedOverTarget));
    if (build.eStatus != BuildStatus::kOk)
        return Refuse("no item left");

    const std::vector<TreeItem> arrItems = TreeItemsOf(table);
    std::vector<std::string> arrPaths;
    for (int nPos = 0; nPos < static_cast<int>(g_dwSize[0]); ++nPos)
        arrPaths.push_back(table.m_pOrder[nPos]->strPath);
    FolderSource source(arrPaths, opt.bFilesystem);
    // With --sectors the rows are bare sizes with no folders to list, so the planner gets no
    // source.
    const DiscPlan plan =
        MakeTreePlan(arrItems, build.nForced, opt.dwTarget, opt.bSectors ? nullptr : &source);
    if (plan.eStatus == PlanStatus::kSplitFailed)
        return Refuse("--plan: a folder to split cannot be read: " + plan.strError);
    if (plan.eStatus != PlanStatus::kOk)
        return Refuse(CliText(kTextForcedOverTarget));
    PrintLeftOut(plan, table, made);
    // Comes before the choice between image and disc lines, so either can be combined with a
    // catalogue; if the catalogue fails, neither is produced.
    if (!opt.strCatalogue.empty()) {
        std::string strError;
        if (!WriteCatalogue(opt.strCatalogue, plan, arrItems, arrPaths, source, strError))
            return Refuse("--catalogue: " + strError);
    }
    if (opt.nDisc >= 0)
        return WriteDiscImage(opt, plan, table);
    // The fixed sectors are added back for printing because the plan was packed against a target
    // already reduced by them.
    PrintDiscs(plan, table, made, opt.bFilesystem ? kImageFixedSectors : 0);
    return PlanLeavesOut(plan) ? kExitLeftOut : kExitOk;
}
