/*
 * Turns a table of sizes into the items to pack, then packs them disc by disc. The first step
 * folds the forced sizes into one item and sets aside what no disc can hold. The second relies on
 * that, since each item left must fit an empty disc for its loop to end.
 */
#include "plan/pack_items.h"

#include "search/best_fill.h"

bool BuildPackItems(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint64_t liTarget,
                    PackItems& items, std::vector<int>& arrLeftOut)
{
    std::uint64_t liForced = 0;
    for (int p = 0; p < nFixed; ++p)
        liForced += arrSizes[static_cast<std::size_t>(p)];
    // Checked before anything is written, so a false return leaves items and arrLeftOut as they
    // were.
    if (liForced > liTarget)
        return false;
    items.nFixed = nFixed;
    for (int p = nFixed; p < static_cast<int>(arrSizes.size()); ++p) {
        const std::uint64_t s = arrSizes[static_cast<std::size_t>(p)];
        if (s > liTarget) {
            arrLeftOut.push_back(p);
            continue;
        }
        // The merged item goes before the first size not above it, so falling sizes stay falling.
        // With sizes 3, 4, 9, 7, 5, two forced and target 10, the items become 9, 7 (merged), 7,
        // 5.
        if (nFixed > 0 && items.nMerged < 0 && s <= liForced) {
            items.nMerged = static_cast<int>(items.arrSize.size());
            items.arrSize.push_back(liForced);
            items.arrPos.push_back(kMergedPos);
        }
        items.arrSize.push_back(s);
        items.arrPos.push_back(p);
    }
    // No unforced item was small enough to follow the merged one, so it goes last.
    if (nFixed > 0 && items.nMerged < 0) {
        items.nMerged = static_cast<int>(items.arrSize.size());
        items.arrSize.push_back(liForced);
        items.arrPos.push_back(kMergedPos);
    }
    return true;
}

// One disc after the other, each by the best fill of the items left, the forced item in the first.
// Returns the number of discs, or -1 when cancelled.
int GreedyBestFill(const PackItems& items, std::uint64_t liTarget, WorkControl* pControl,
                   std::vector<int>& arrDisc)
{
    const int n = static_cast<int>(items.arrSize.size());
    arrDisc.assign(static_cast<std::size_t>(n), -1);
    int nLeft = n;
    int nDisc = 0;
    for (; nLeft > 0; ++nDisc) {
        std::vector<int> arrIdx;  // the table handed to the best fill: forced item first
        if (items.nMerged >= 0 && arrDisc[static_cast<std::size_t>(items.nMerged)] < 0)
            arrIdx.push_back(items.nMerged);
        // 1 until the merged item has a disc, 0 from then on.
        const int nFixed = static_cast<int>(arrIdx.size());
        for (int i = 0; i < n; ++i)
            if (arrDisc[static_cast<std::size_t>(i)] < 0 && i != items.nMerged)
                arrIdx.push_back(i);
        std::vector<std::uint32_t> arrTable;
        for (int i : arrIdx)
            arrTable.push_back(
                static_cast<std::uint32_t>(items.arrSize[static_cast<std::size_t>(i)]));
        if (pControl != nullptr) {
            // Progress by items placed: with 2 of 8 placed, 400 * 2 / 8 = 100.
            const int nAt = 400 * (n - nLeft) / n;
            pControl->SetSpan(nAt, nAt);
        }
        const BestFillResult best = FindBestFill(
            arrTable, nFixed, static_cast<std::uint32_t>(liTarget), kLargeTargetFill, pControl);
        if (best.bCancelled)
            return -1;
        std::vector<int> arrPos = best.arrPos;
        if (arrPos.empty())
            arrPos.push_back(0);  // every item fits a disc, so the largest alone is a fill
        // k indexes this round's table; arrIdx leads back to the item.
        for (int k : arrPos) {
            arrDisc[static_cast<std::size_t>(arrIdx[static_cast<std::size_t>(k)])] = nDisc;
            --nLeft;
        }
    }
    if (pControl != nullptr)
        pControl->SetSpan(0, 1000);
    return nDisc;
}
