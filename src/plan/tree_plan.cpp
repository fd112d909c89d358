/*
 * Plans items, some of them folders, onto discs of a given target and splits folders where that is
 * needed or gains something. MakeTreePlan leaves the items to MakeDiscPlan when no folder has to
 * be split and the target fits 32 bits; SplitPlan takes the other cases and also tries to beat a
 * whole-item plan that misses its bound or has a short disc. There Expand builds the tree and the
 * pool of nodes, ExactFill or FillPlan spreads the pool over discs, and Better chooses between two
 * finished plans.
 */
#include "plan/tree_plan.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "plan/tree_fill.h"

namespace {

// The forced items count towards the limit too: 250 nodes with 5 forced items make 255 and go to
// the fill.
constexpr int kExactPieces = 254;  // up to this many, the pieces are planned exactly
// Its work for them: a 256th of the rows' own, as the fill after it can still split.
constexpr std::uint64_t kExactPiecesBudget = kPlanBudget / 256;

// The tree with every item's node (node = position), the folders larger than a disc split as deep
// as needed, and the nodes to place.
struct Expanded {
    PieceTree tree;
    std::vector<int> arrPool;
    std::uint64_t liForced = 0;
};

DiscPlan Failed(PlanStatus eStatus, std::string strError = std::string())
{
    DiscPlan plan;
    plan.eStatus = eStatus;
    plan.strError = std::move(strError);
    return plan;
}

// Walks the items depth first with a stack of its own and splits a folder only when it exceeds the
// target together with the overheads above it. False means cancelled if plan.eStatus says so,
// otherwise a failed split with its reason in plan.strError.
bool Expand(const std::vector<TreeItem>& arrItems, int nFixed, std::uint64_t liTarget,
            TreeSource* pSource, WorkControl* pControl, Expanded& ex, DiscPlan& plan)
{
    for (int p = 0; p < static_cast<int>(arrItems.size()); ++p) {
        const TreeItem& item = arrItems[static_cast<std::size_t>(p)];
        // Forced items get nodes as well, so that node p is item p for every position; ExactFill
        // and arrLeftOut rely on it.
        ex.tree.AddItem(p, item.liSize, item.bFolder);
        if (p < nFixed)
            ex.liForced += item.liSize;
    }
    std::vector<int> arrStack;
    for (int p = static_cast<int>(arrItems.size()) - 1; p >= nFixed; --p)
        arrStack.push_back(p);
    while (!arrStack.empty()) {
        const int n = arrStack.back();
        arrStack.pop_back();
        if (ex.tree.At(n).bLink) {
            // A graft of a link alone would take what it names: it stays off the discs.
            plan.arrLeftOutPieces.push_back(PlanPiece{ex.tree.At(n).nPos, n, 0});
        } else if (SizeWithFolders(ex.tree, n) <= liTarget) {
            ex.arrPool.push_back(n);
        } else if (ex.tree.At(n).bFolder && pSource != nullptr) {
            if (IsCancelled(pControl)) {
                plan.eStatus = PlanStatus::kCancelled;
                return false;
            }
            if (!ex.tree.Split(n, *pSource, plan.strError))
                return false;
            const PieceTree::Node& split = ex.tree.At(n);
            // Pushed last first, so that the entries come off the stack in their own order. Each
            // goes through the same tests, so an inner folder that is still too large is split in
            // its turn.
            for (int c = split.nChildren - 1; c >= 0; --c)
                arrStack.push_back(split.nFirstChild + c);
        } else if (ex.tree.At(n).nParent == kNoNode) {
            plan.arrLeftOut.push_back(n);
        } else {
            plan.arrLeftOutPieces.push_back(PlanPiece{ex.tree.At(n).nPos, n, ex.tree.At(n).liSize});
        }
    }
    std::sort(plan.arrLeftOut.begin(), plan.arrLeftOut.end());
    return true;
}

// The plan of a fill: the forced items on disc 0, whole items by position, pieces by item.
void TakeFill(const PieceTree& tree, int nFixed, std::vector<FilledDisc>& arrFilled, DiscPlan& plan)
{
    for (std::size_t d = 0; d < arrFilled.size(); ++d) {
        PlanDisc disc;
        disc.liTotal = arrFilled[d].liTotal;
        // The forced items are not in arrNodes, but ExactFill has already counted their sizes in
        // liTotal.
        if (d == 0)
            for (int p = 0; p < nFixed; ++p)
                disc.arrPos.push_back(p);
        for (int n : arrFilled[d].arrNodes) {
            const PieceTree::Node& node = tree.At(n);
            if (node.nParent == kNoNode)
                disc.arrPos.push_back(node.nPos);
            else
                disc.arrPieces.push_back(PlanPiece{node.nPos, n, node.liSize});
        }
        std::sort(disc.arrPos.begin(), disc.arrPos.end());
        // arrNodes is increasing, so a stable sort leaves the pieces of one item in node order.
        std::stable_sort(disc.arrPieces.begin(), disc.arrPieces.end(),
                         [](const PlanPiece& a, const PlanPiece& b) { return a.nPos < b.nPos; });
        plan.arrDiscs.push_back(std::move(disc));
        arrFilled[d] = FilledDisc();
    }
    // Disc 0 keeps its place when it holds the forced items. The others go fullest first, which
    // puts the emptiest of them last, where ShortDiscs does not count it.
    std::stable_sort(plan.arrDiscs.begin() + (nFixed > 0 ? 1 : 0), plan.arrDiscs.end(),
                     [](const PlanDisc& a, const PlanDisc& b) { return a.liTotal > b.liTotal; });
    for (int n = 0; n < tree.Count(); ++n)
        plan.nSplitFolders += tree.At(n).bSplit ? 1 : 0;
}

// A plan from the expanded tree; with pSource, folders are split to fill the discs.
DiscPlan FillPlan(Expanded ex, const DiscPlan& expanded, int nFixed, std::uint64_t liTarget,
                  TreeSource* pSource, WorkControl* pControl)
{
    // ex comes by value because the fill may split more of its tree; the copy of expanded brings
    // the bound and what Expand left out.
    DiscPlan plan = expanded;
    TreeFillResult fill = FillDiscs(ex.tree, ex.arrPool, ex.liForced, liTarget,
                                    liTarget / kFillSlackDivisor, pSource, pControl);
    if (fill.eStatus == FillStatus::kCancelled)
        return Failed(PlanStatus::kCancelled);
    if (fill.eStatus == FillStatus::kSplitFailed)
        return Failed(PlanStatus::kSplitFailed, fill.strError);
    TakeFill(ex.tree, nFixed, fill.arrDiscs, plan);
    for (int n : fill.arrLinks)
        plan.arrLeftOutPieces.push_back(PlanPiece{ex.tree.At(n).nPos, n, 0});
    plan.bLeast = static_cast<int>(plan.arrDiscs.size()) <= plan.nBound;
    plan.bFillsProven = false;
    try {
        plan.pTree = std::make_shared<const PieceTree>(std::move(ex.tree));
    } catch (const std::bad_alloc&) {
        return Failed(PlanStatus::kSplitFailed, "out of memory");
    }
    return plan;
}

// The discs other than the last that are short of the target by more than the slack.
int ShortDiscs(const DiscPlan& plan, std::uint64_t liTarget)
{
    int n = 0;
    // With a target of 4,000,000 the slack is 1,000: a disc at 3,999,000 passes, one at 3,998,999
    // is short. The subtraction is unsigned, so it needs totals no larger than the target. Writing
    // d + 1 keeps an empty plan out of the loop, where size() - 1 would wrap.
    for (std::size_t d = 0; d + 1 < plan.arrDiscs.size(); ++d)
        n += liTarget - plan.arrDiscs[d].liTotal > liTarget / kFillSlackDivisor ? 1 : 0;
    return n;
}

bool HasShortDisc(const DiscPlan& plan, std::uint64_t liTarget)
{
    return ShortDiscs(plan, liTarget) > 0;
}

// Fewer discs wins; of as many, fewer discs short by more than the slack, then the first discs
// fuller.
bool Better(const DiscPlan& a, const DiscPlan& b, std::uint64_t liTarget)
{
    if (a.arrDiscs.size() != b.arrDiscs.size())
        return a.arrDiscs.size() < b.arrDiscs.size();
    if (ShortDiscs(a, liTarget) != ShortDiscs(b, liTarget))
        return ShortDiscs(a, liTarget) < ShortDiscs(b, liTarget);
    // The counts are equal here, so neither plan has a short disc and b is kept; SplitPlan passes
    // the plan without the extra splits as b.
    if (!HasShortDisc(b, liTarget))
        return false;
    for (std::size_t d = 0; d < a.arrDiscs.size(); ++d)
        if (a.arrDiscs[d].liTotal != b.arrDiscs[d].liTotal)
            return a.arrDiscs[d].liTotal > b.arrDiscs[d].liTotal;
    return false;
}

// The exact plan of the nodes to place, each taking its size with its split folders' overheads,
// then counted with each overhead once per disc. Null when there are too many for it.
bool ExactFill(const Expanded& ex, int nFixed, std::uint64_t liTarget, WorkControl* pControl,
               std::vector<FilledDisc>& arrFilled, PlanStatus& eStatus)
{
    // False sends the caller to FillPlan. True means that the planning ran, and eStatus tells how
    // it ended.
    if (ex.arrPool.size() + static_cast<std::size_t>(nFixed) >
            static_cast<std::size_t>(kExactPieces) ||
        liTarget > std::numeric_limits<std::uint32_t>::max())
        return false;
    std::vector<int> arrNodes = ex.arrPool;
    std::vector<std::uint64_t> arrCost(static_cast<std::size_t>(ex.tree.Count()), 0);
    for (int n : arrNodes)
        arrCost[static_cast<std::size_t>(n)] = SizeWithFolders(ex.tree, n);
    std::stable_sort(arrNodes.begin(), arrNodes.end(), [&](int a, int b) {
        return arrCost[static_cast<std::size_t>(a)] > arrCost[static_cast<std::size_t>(b)];
    });
    std::vector<std::uint32_t> arrSizes;
    // The casts lose nothing: Expand admits only nodes whose cost is within the target, and
    // MakeTreePlan holds the forced items to it.
    for (int p = 0; p < nFixed; ++p)
        arrSizes.push_back(static_cast<std::uint32_t>(ex.tree.At(p).liSize));
    for (int n : arrNodes)
        arrSizes.push_back(static_cast<std::uint32_t>(arrCost[static_cast<std::size_t>(n)]));
    const DiscPlan exact = MakeDiscPlan(arrSizes, nFixed, static_cast<std::uint32_t>(liTarget),
                                        pControl, kExactPiecesBudget);
    eStatus = exact.eStatus;
    if (eStatus != PlanStatus::kOk)
        return true;
    // For each folder, the disc on which its overhead was last counted. Pieces of 100 and 200 from
    // a folder with overhead 2 are planned as 102 + 202 = 304, but count as 100 + 2 + 200 = 302 on
    // one disc. The recount never exceeds the planned sum, so the disc stays within the target.
    std::vector<int> arrOpened(static_cast<std::size_t>(ex.tree.Count()), -1);
    for (std::size_t d = 0; d < exact.arrDiscs.size(); ++d) {
        FilledDisc disc;
        for (int nPos : exact.arrDiscs[d].arrPos) {
            if (nPos < nFixed) {
                disc.liTotal += ex.tree.At(nPos).liSize;
                continue;
            }
            const int n = arrNodes[static_cast<std::size_t>(nPos - nFixed)];
            disc.arrNodes.push_back(n);
            disc.liTotal += ex.tree.At(n).liSize;
            // The walk may stop at a folder already counted on this disc, because the folders
            // above it were counted along with it.
            for (int p = ex.tree.At(n).nParent;
                 p != kNoNode && arrOpened[static_cast<std::size_t>(p)] != static_cast<int>(d);
                 p = ex.tree.At(p).nParent) {
                arrOpened[static_cast<std::size_t>(p)] = static_cast<int>(d);
                disc.liTotal += ex.tree.At(p).liOverhead;
            }
        }
        std::sort(disc.arrNodes.begin(), disc.arrNodes.end());
        arrFilled.push_back(std::move(disc));
    }
    return true;
}

// pWhole is the plan to beat. When it is null, a plan without further splits is made here first
// and takes that role.
DiscPlan SplitPlan(const std::vector<TreeItem>& arrItems, int nFixed, std::uint64_t liTarget,
                   TreeSource* pSource, WorkControl* pControl, const DiscPlan* pWhole)
{
    Expanded ex;
    DiscPlan expanded;
    try {
        if (!Expand(arrItems, nFixed, liTarget, pSource, pControl, ex, expanded))
            return expanded.eStatus == PlanStatus::kCancelled
                       ? Failed(PlanStatus::kCancelled)
                       : Failed(PlanStatus::kSplitFailed, expanded.strError);
    } catch (const std::bad_alloc&) {
        return Failed(PlanStatus::kSplitFailed, "out of memory");
    }
    std::uint64_t liTotal = ex.liForced;
    for (int n : ex.arrPool)
        liTotal += ex.tree.At(n).liSize;
    // The fewest discs the sizes alone allow, rounded up: 250 on a target of 100 gives (250 + 99)
    // / 100 = 3. Overheads are not included, so even the best plan may need more.
    expanded.nBound = static_cast<int>((liTotal + liTarget - 1) / liTarget);
    DiscPlan plan;
    if (pWhole == nullptr) {
        std::vector<FilledDisc> arrFilled;
        PlanStatus eStatus = PlanStatus::kOk;
        if (ExactFill(ex, nFixed, liTarget, pControl, arrFilled, eStatus)) {
            if (eStatus != PlanStatus::kOk)
                return Failed(eStatus);
            plan = expanded;
            TakeFill(ex.tree, nFixed, arrFilled, plan);
            plan.bLeast = static_cast<int>(plan.arrDiscs.size()) <= plan.nBound;
            plan.pTree = std::make_shared<const PieceTree>(ex.tree);
        } else {
            plan = FillPlan(ex, expanded, nFixed, liTarget, nullptr, pControl);
        }
        // Meeting the bound without a short disc ends the search, as Better could then prefer only
        // a plan with fewer discs than the bound.
        if (plan.eStatus != PlanStatus::kOk || (plan.bLeast && !HasShortDisc(plan, liTarget)))
            return plan;
        pWhole = &plan;
    }
    DiscPlan split = FillPlan(std::move(ex), expanded, nFixed, liTarget, pSource, pControl);
    // A split that was cancelled or failed is returned as such; the whole plan does not stand in
    // for it.
    if (split.eStatus != PlanStatus::kOk || Better(split, *pWhole, liTarget))
        return split;
    return *pWhole;
}

}  // namespace

DiscPlan MakeTreePlan(const std::vector<TreeItem>& arrItems, int nFixed, std::uint64_t liTarget,
                      TreeSource* pSource, WorkControl* pControl)
{
    std::uint64_t liForced = 0;
    for (int p = 0; p < nFixed; ++p)
        liForced += arrItems[static_cast<std::size_t>(p)].liSize;
    // This keeps a zero target from reaching the divisions by it, and ensures that the forced
    // items fit the first disc.
    if (liTarget == 0 || liForced > liTarget)
        return Failed(PlanStatus::kForcedOverTarget);
    if (IsCancelled(pControl))
        return Failed(PlanStatus::kCancelled);

    constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    bool bNeedSplit = false, bCanSplit = false;
    for (int p = nFixed; p < static_cast<int>(arrItems.size()); ++p) {
        const TreeItem& item = arrItems[static_cast<std::size_t>(p)];
        bNeedSplit = bNeedSplit || (item.bFolder && item.liSize > liTarget);
        bCanSplit = bCanSplit || item.bFolder;
    }
    // Without a source, a folder larger than the target is handled like a file of that size.
    if (pSource == nullptr)
        bNeedSplit = bCanSplit = false;
    // A target beyond 32 bits goes this way even with nothing to split, since MakeDiscPlan takes
    // 32-bit sizes.
    if (bNeedSplit || liTarget > kMax32)
        return SplitPlan(arrItems, nFixed, liTarget, pSource, pControl, nullptr);

    // Nothing needs splitting: the exact plan of the items, unless splitting saves a disc.
    std::vector<std::uint32_t> arrSizes;
    for (const TreeItem& item : arrItems)
        arrSizes.push_back(static_cast<std::uint32_t>(std::min(item.liSize, liTarget + 1)));
    DiscPlan whole = MakeDiscPlan(arrSizes, nFixed, static_cast<std::uint32_t>(liTarget), pControl);
    if (whole.eStatus != PlanStatus::kOk || !bCanSplit ||
        (static_cast<int>(whole.arrDiscs.size()) <= whole.nBound && !HasShortDisc(whole, liTarget)))
        return whole;
    return SplitPlan(arrItems, nFixed, liTarget, pSource, pControl, &whole);
}

bool StartTreePlan(BackgroundJob& job, std::vector<TreeItem> arrItems, int nFixed,
                   std::uint64_t liTarget, std::shared_ptr<TreeSource> pSource, DiscPlanEndFn fnEnd)
{
    // The closure owns the items and a share of the source, so both last as long as it does.
    return job.Start<DiscPlan>(
        [arrItems = std::move(arrItems), nFixed, liTarget,
         pSource = std::move(pSource)](WorkControl& control) {
            return MakeTreePlan(arrItems, nFixed, liTarget, pSource.get(), &control);
        },
        std::move(fnEnd));
}
