#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "made_tree.h"
#include "plan/disc_files.h"
#include "plan/tree_fill.h"
#include "plan/tree_plan.h"

namespace {

using FileKey = std::pair<int, std::string>;

// The plan is sound: every disc within the target, its total its pieces' sizes with each split
// folder's overhead once, and every file of the tree on exactly one disc or left out (then larger
// than a disc).
void ExpectSound(const DiscPlan& plan, MadeSource& source, std::uint64_t liTarget, int nFixed = 0)
{
    ASSERT_EQ(plan.eStatus, PlanStatus::kOk) << plan.strError;
    const std::vector<TreeItem> arrItems = source.Items();
    std::map<FileKey, int> mapSeen;
    for (std::size_t d = 0; d < plan.arrDiscs.size(); ++d) {
        const PlanDisc& disc = plan.arrDiscs[d];
        EXPECT_LE(disc.liTotal, liTarget) << "disc " << d;
        std::uint64_t liTotal = 0;
        for (int nPos : disc.arrPos)
            liTotal += arrItems[static_cast<std::size_t>(nPos)].liSize;
        std::set<int> setOpened;
        for (const PlanPiece& piece : disc.arrPieces) {
            liTotal += piece.liSize;
            for (int p = plan.pTree->At(piece.nNode).nParent; p != kNoNode;
                 p = plan.pTree->At(p).nParent)
                if (setOpened.insert(p).second)
                    liTotal += plan.pTree->At(p).liOverhead;
        }
        EXPECT_EQ(disc.liTotal, liTotal) << "disc " << d;
        for (int p = 0; p < nFixed; ++p)
            EXPECT_EQ(d == 0, std::count(disc.arrPos.begin(), disc.arrPos.end(), p) == 1)
                << "forced " << p;
        std::vector<DiscFile> arrFiles;
        std::string strError;
        ASSERT_TRUE(ListDiscFiles(plan, disc, arrItems, source, arrFiles, strError)) << strError;
        for (const DiscFile& file : arrFiles)
            ++mapSeen[{file.nPos, file.strBelow}];
    }
    for (int nPos : plan.arrLeftOut) {
        EXPECT_GT(arrItems[static_cast<std::size_t>(nPos)].liSize, liTarget);
        ++mapSeen[{nPos, std::string()}];
    }
    for (const PlanPiece& piece : plan.arrLeftOutPieces) {
        EXPECT_FALSE(plan.pTree->At(piece.nNode).bFolder);
        if (plan.pTree->At(piece.nNode).bLink)
            continue;  // on no disc, whatever its size
        EXPECT_GT(SizeWithFolders(*plan.pTree, piece.nNode), liTarget);
        ++mapSeen[{piece.nPos, plan.pTree->PathBelow(piece.nNode)}];
    }
    for (const auto& [key, liSize] : source.Files())
        EXPECT_EQ(mapSeen[key], 1) << key.first << " " << key.second << " (" << liSize << ")";
    EXPECT_EQ(mapSeen.size(), source.Files().size());
}

std::vector<MadeNode> Files(std::initializer_list<std::uint64_t> sizes)
{
    std::vector<MadeNode> arr;
    for (std::uint64_t s : sizes)
        arr.push_back(File("f" + std::to_string(arr.size()), s));
    return arr;
}

struct TreeCase {
    const char* pszName;
    std::vector<MadeNode> arrItems;  // search order: the forced first, then largest first
    int nFixed;
    std::uint64_t liTarget;
    int nDiscs;
    int nSplit;
    std::vector<std::uint64_t> arrTotals;  // when given: the discs' totals
    int nLeftOut;                          // items and files left out
};

TEST(TreePlan, CasesSplitWhatDoesNotFit)
{
    const TreeCase cases[] = {
        // 8 + 9 = 17 on discs of 10: photos is split, its two folders fit whole.
        {"FolderLargerThanADisc",
         {Folder("photos", {Folder("a", Files({4, 4})), Folder("b", Files({3, 3, 3}))})},
         0,
         10,
         2,
         1,
         {9, 8},
         0},
        // The 15 fits no disc, below a folder or as an item of its own.
        {"FileLargerThanADisc",
         {File("huge", 12), Folder("d", Files({15, 5, 4}))},
         0,
         10,
         1,
         1,
         {9},
         2},
        // Three folders of 6 take three discs whole, two once one is split.
        {"SplittingSavesADisc",
         {Folder("a", Files({1, 1, 1, 1, 1, 1})), Folder("b", Files({1, 1, 1, 1, 1, 1})),
          Folder("c", Files({1, 1, 1, 1, 1, 1}))},
         0,
         10,
         2,
         1,
         {10, 8},
         0},
        // Two discs either way, the first full whole: nothing is split.
        {"FoldersThatFitStayWhole",
         {Folder("a", Files({5, 5})), Folder("b", Files({2, 2, 2}))},
         0,
         10,
         2,
         0,
         {10, 6},
         0},
        // Two discs either way, but whole the first is short: b is split to fill it.
        {"SplitToFillTheFirstDisc",
         {Folder("a", Files({3, 3})), Folder("b", Files({2, 2, 2}))},
         0,
         10,
         2,
         1,
         {10, 2},
         0},
        // Split as deep as needed: a, b and c; 15 on discs of 7 take three.
        {"AsDeepAsNeeded",
         {Folder("a", {Folder("b", {Folder("c", Files({3, 3, 3, 3, 3}))})})},
         0,
         7,
         3,
         3,
         {6, 6, 3},
         0},
        // A link inside a split folder is left out: alone in an image it would be followed.
        {"LinkInASplitFolder",
         {Folder("d", {File("a", 6), Link("l"), File("b", 6)})},
         0,
         10,
         2,
         1,
         {6, 6},
         1},
        // A split folder's own part counts once on each disc that holds part of it: 4 + 4 + 1, 4
        // + 1.
        {"OverheadOncePerDisc", {Folder("d", Files({4, 4, 4}), 1)}, 0, 10, 2, 1, {9, 5}, 0},
        // The forced item shares disc 0 with the fullest fill beside it.
        {"ForcedOnTheFirstDisc",
         {File("must", 3), Folder("d", Files({5, 4, 4, 3}))},
         1,
         10,
         2,
         1,
         {10, 9},
         0},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        MadeSource source(c.arrItems);
        const DiscPlan plan = MakeTreePlan(source.Items(), c.nFixed, c.liTarget, &source);
        ExpectSound(plan, source, c.liTarget, c.nFixed);
        EXPECT_EQ(static_cast<int>(plan.arrDiscs.size()), c.nDiscs);
        EXPECT_EQ(plan.nSplitFolders, c.nSplit);
        if (!c.arrTotals.empty()) {
            std::vector<std::uint64_t> arrTotals;
            for (const PlanDisc& disc : plan.arrDiscs)
                arrTotals.push_back(disc.liTotal);
            EXPECT_EQ(arrTotals, c.arrTotals);
        }
        EXPECT_EQ(static_cast<int>(plan.arrLeftOut.size() + plan.arrLeftOutPieces.size()),
                  c.nLeftOut);
        EXPECT_EQ(PlanLeavesOut(plan), c.nLeftOut > 0);
    }
}

TEST(TreePlan, Refusals)
{
    MadeSource forced({Folder("big", Files({6, 6})), File("x", 1)});
    EXPECT_EQ(MakeTreePlan(forced.Items(), 1, 10, &forced).eStatus, PlanStatus::kForcedOverTarget);

    std::vector<MadeNode> arrItems = {Folder("d", {Folder("locked", Files({6, 6})), File("x", 1)})};
    arrItems[0].arrChildren[0].bUnreadable = true;
    MadeSource locked(arrItems);
    const DiscPlan failed = MakeTreePlan(locked.Items(), 0, 10, &locked);
    EXPECT_EQ(failed.eStatus, PlanStatus::kSplitFailed);
    EXPECT_NE(failed.strError.find("locked"), std::string::npos) << failed.strError;

    WorkControl stopped;
    stopped.Cancel();
    MadeSource tree({Folder("d", Files({6, 6}))});
    EXPECT_EQ(MakeTreePlan(tree.Items(), 0, 10, &tree, &stopped).eStatus, PlanStatus::kCancelled);

    // Cancelled while folders are listed, in the splitting of what does not fit and in the fill.
    struct CancellingSource : MadeSource {
        CancellingSource(std::vector<MadeNode> arr, WorkControl& control)
            : MadeSource(std::move(arr)), m_control(control)
        {
        }
        bool ListFolder(int nPos, const std::string& strBelow, bool bSizes,
                        FolderListing& listing) override
        {
            m_control.Cancel();
            return MadeSource::ListFolder(nPos, strBelow, bSizes, listing);
        }
        WorkControl& m_control;
    };
    for (const std::vector<MadeNode>& arrItems :
         {std::vector<MadeNode>{Folder("d", {Folder("e", Files({6, 6})), File("x", 1)})},
          std::vector<MadeNode>{Folder("a", Files({3, 3})), Folder("b", Files({2, 2, 2}))}}) {
        WorkControl control;
        CancellingSource cancelling(arrItems, control);
        EXPECT_EQ(MakeTreePlan(cancelling.Items(), 0, 10, &cancelling, &control).eStatus,
                  PlanStatus::kCancelled);
        EXPECT_EQ(cancelling.Listings(), 1);
    }

    // Without a source nothing is split: the folder is left out as a file would be.
    const DiscPlan unsplit = MakeTreePlan(tree.Items(), 0, 10, nullptr);
    EXPECT_EQ(unsplit.arrLeftOut, std::vector<int>{0});
    EXPECT_TRUE(unsplit.arrDiscs.empty());
}

// Small files beside the disc: the bound itself, and every disc but the last within 0.05 %.
TEST(TreePlan, PhotoTreesReachTheBound)
{
    struct Disc {
        const char* pszName;
        std::uint64_t liTarget;
    };
    for (const Disc& disc : {Disc{"DVD", 2294922}, Disc{"BD-R", 12219392}}) {
        for (std::uint64_t nSeed : {1, 2, 3}) {
            SCOPED_TRACE(std::string(disc.pszName) + " seed " + std::to_string(nSeed));
            std::mt19937_64 rng(nSeed);
            MadeSource source({PhotoTree(rng, 10, 36, 1000, 6000, 400000)});
            const DiscPlan plan = MakeTreePlan(source.Items(), 0, disc.liTarget, &source);
            ExpectSound(plan, source, disc.liTarget);
            const std::uint64_t liTotal = source.Items()[0].liSize;
            EXPECT_EQ(plan.arrDiscs.size(), (liTotal + disc.liTarget - 1) / disc.liTarget);
            for (std::size_t d = 0; d + 1 < plan.arrDiscs.size(); ++d)
                EXPECT_GE(plan.arrDiscs[d].liTotal * 10000, disc.liTarget * 9995) << "disc " << d;
        }
    }
}

MadeNode RandomNode(std::mt19937_64& rng, int nDepth, std::uint64_t liTarget, int& nName)
{
    const std::string strName = "n" + std::to_string(nName++);
    if (nDepth == 0 || rng() % 3 == 0) {
        // Now and then larger than a disc.
        const std::uint64_t liMax = rng() % 20 == 0 ? 2 * liTarget : liTarget * 7 / 10;
        return File(strName, 1 + rng() % liMax);
    }
    std::vector<MadeNode> arrChildren;
    const int n = 1 + static_cast<int>(rng() % 7);
    for (int k = 0; k < n; ++k)
        arrChildren.push_back(RandomNode(rng, nDepth - 1, liTarget, nName));
    return Folder(strName, std::move(arrChildren), rng() % 2);
}

// Random trees: sound, never more discs than splitting file by file, never fewer than the bound.
TEST(TreePlan, RandomTreesBeatFileByFile)
{
    std::mt19937_64 rng(22);
    for (int nRound = 0; nRound < 300; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        const std::uint64_t liTarget = 50 + rng() % 1000;
        int nName = 0;
        std::vector<MadeNode> arrItems;
        const int nItems = 1 + static_cast<int>(rng() % 6);
        for (int k = 0; k < nItems; ++k)
            arrItems.push_back(RandomNode(rng, 3, liTarget, nName));
        std::stable_sort(arrItems.begin(), arrItems.end(),
                         [](const MadeNode& a, const MadeNode& b) { return a.liSize > b.liSize; });
        MadeSource source(arrItems);
        const DiscPlan plan = MakeTreePlan(source.Items(), 0, liTarget, &source);
        ExpectSound(plan, source, liTarget);
        std::vector<std::uint64_t> arrFiles;
        for (const auto& file : source.Files())
            arrFiles.push_back(file.second);
        EXPECT_GE(static_cast<int>(plan.arrDiscs.size()), plan.nBound);
        // The baseline knows no folder overheads: compare where there are none to pay.
        bool bOverheads = false;
        for (int n = 0; plan.pTree != nullptr && n < plan.pTree->Count(); ++n)
            bOverheads =
                bOverheads || (plan.pTree->At(n).bSplit && plan.pTree->At(n).liOverhead > 0);
        if (!bOverheads) {
            EXPECT_LE(static_cast<int>(plan.arrDiscs.size()),
                      FileByFileFirstFit(arrFiles, liTarget));
        }
    }
}

}  // namespace
