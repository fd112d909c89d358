#include "plan/disc_plan.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "search/best_fill.h"
#include "plan/bin_pack.h"
#include "plan/disc_filler.h"

namespace {

bool BuildItems(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint64_t liTarget,
                PackItems& items, DiscPlan& plan)
{
    std::uint64_t liForced = 0;
    for (int p = 0; p < nFixed; ++p)
        liForced += arrSizes[static_cast<std::size_t>(p)];
    if (liForced > liTarget)
        return false;
    items.nFixed = nFixed;
    for (int p = nFixed; p < static_cast<int>(arrSizes.size()); ++p) {
        const std::uint64_t s = arrSizes[static_cast<std::size_t>(p)];
        if (s > liTarget) {
            plan.arrLeftOut.push_back(p);
            continue;
        }
        if (nFixed > 0 && items.nMerged < 0 && s <= liForced) {
            items.nMerged = static_cast<int>(items.arrSize.size());
            items.arrSize.push_back(liForced);
            items.arrPos.push_back(kMergedPos);
        }
        items.arrSize.push_back(s);
        items.arrPos.push_back(p);
    }
    if (nFixed > 0 && items.nMerged < 0) {
        items.nMerged = static_cast<int>(items.arrSize.size());
        items.arrSize.push_back(liForced);
        items.arrPos.push_back(kMergedPos);
    }
    return true;
}

// Renumbers the discs of a packing 0, 1, ... in the order they first appear; returns how many.
int Compact(std::vector<int>& arrDisc)
{
    std::map<int, int> mapNew;
    for (int& d : arrDisc) {
        const auto it = mapNew.emplace(d, static_cast<int>(mapNew.size())).first;
        d = it->second;
    }
    return static_cast<int>(mapNew.size());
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
        const int nFixed = static_cast<int>(arrIdx.size());
        for (int i = 0; i < n; ++i)
            if (arrDisc[static_cast<std::size_t>(i)] < 0 && i != items.nMerged)
                arrIdx.push_back(i);
        std::vector<std::uint32_t> arrTable;
        for (int i : arrIdx)
            arrTable.push_back(static_cast<std::uint32_t>(items.arrSize[static_cast<std::size_t>(i)]));
        if (pControl != nullptr) {
            const int nAt = 400 * (n - nLeft) / n;
            pControl->SetSpan(nAt, nAt);
        }
        const BestFillResult best = FindBestFill(arrTable, nFixed, static_cast<std::uint32_t>(liTarget),
                                                 kLargeTargetFill, pControl);
        if (best.bCancelled)
            return -1;
        std::vector<int> arrPos = best.arrPos;
        if (arrPos.empty())
            arrPos.push_back(0);  // every item fits a disc, so the largest alone is a fill
        for (int k : arrPos) {
            arrDisc[static_cast<std::size_t>(arrIdx[static_cast<std::size_t>(k)])] = nDisc;
            --nLeft;
        }
    }
    if (pControl != nullptr)
        pControl->SetSpan(0, 1000);
    return nDisc;
}

// The items a baseline packs, or false when the forced items do not fit one disc.
bool BaselineItems(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint32_t dwTarget,
                   PackItems& items)
{
    DiscPlan plan;
    return dwTarget != 0 && BuildItems(arrSizes, nFixed, dwTarget, items, plan);
}

PlanDisc MakeDisc(const PackItems& items, const std::vector<int>& arrIdx)
{
    PlanDisc disc;
    for (int i : arrIdx) {
        disc.liTotal += items.arrSize[static_cast<std::size_t>(i)];
        if (i == items.nMerged)
            for (int p = 0; p < items.nFixed; ++p)
                disc.arrPos.push_back(p);
        else
            disc.arrPos.push_back(items.arrPos[static_cast<std::size_t>(i)]);
    }
    std::sort(disc.arrPos.begin(), disc.arrPos.end());
    return disc;
}

}  // namespace

DiscPlan MakeDiscPlan(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint32_t dwTarget,
                      WorkControl* pControl, std::uint64_t liBudget)
{
    DiscPlan plan;
    PackItems items;
    const std::uint64_t liTarget = dwTarget;
    if (dwTarget == 0 || !BuildItems(arrSizes, nFixed, liTarget, items, plan)) {
        plan.eStatus = PlanStatus::kForcedOverTarget;
        return plan;
    }
    DiscPlan cancelled;
    cancelled.eStatus = PlanStatus::kCancelled;
    if (IsCancelled(pControl))
        return cancelled;
    std::uint64_t liTotal = 0;
    for (std::uint64_t s : items.arrSize)
        liTotal += s;
    plan.nBound = static_cast<int>((liTotal + liTarget - 1) / liTarget);
    const int nProofBound = DiscLowerBound(items.arrSize, liTarget);

    // The starting packing: the better of the two greedy ones. Where first-fit decreasing
    // already meets the bound, the other cannot do better.
    std::vector<int> arrDisc;
    const int nFirstFit = FirstFitDecreasing(items.arrSize, liTarget, arrDisc);
    int nDiscs = nFirstFit;
    if (nFirstFit > nProofBound) {
        std::vector<int> arrGreedy;
        const int nGreedy = GreedyBestFill(items, liTarget, pControl, arrGreedy);
        if (nGreedy < 0)
            return cancelled;
        if (nGreedy < nFirstFit) {
            nDiscs = nGreedy;
            arrDisc = arrGreedy;
        }
    }

    // One disc fewer, as long as the bound leaves room for it: half the budget.
    PackBudget improve(liBudget / 2, pControl);
    while (nDiscs > nProofBound) {
        if (pControl != nullptr)
            pControl->SetProgress(400 + static_cast<std::uint64_t>(100.0 * static_cast<double>(liBudget / 2 - improve.Left()) /
                                                                   static_cast<double>(liBudget / 2 + 1)),
                                  1000);
        std::vector<int> arrFewer;
        const PackAnswer answer = PackIntoDiscs(items.arrSize, liTarget, nDiscs - 1, improve, arrFewer);
        if (improve.Cancelled())
            return cancelled;
        if (answer != PackAnswer::kYes) {
            plan.bLeast = answer == PackAnswer::kNo;
            break;
        }
        arrDisc = arrFewer;
        nDiscs = Compact(arrDisc);
    }
    plan.bLeast = plan.bLeast || nDiscs <= nProofBound;

    // Disc by disc, the fullest that leaves the rest packable; what the improvement left of the
    // budget is shared out over the discs still to choose.
    std::uint64_t liLexLeft = liBudget - liBudget / 2 + improve.Left();
    DiscFiller filler(items, liTarget);
    std::vector<int> arrLeft;
    for (int i = 0; i < static_cast<int>(items.arrSize.size()); ++i)
        arrLeft.push_back(i);
    plan.bFillsProven = true;
    for (int k = 0; !arrLeft.empty(); ++k) {
        if (IsCancelled(pControl))
            return cancelled;
        if (pControl != nullptr)
            pControl->SetProgress(500 + 500 * static_cast<std::uint64_t>(k) / static_cast<std::uint64_t>(nDiscs), 1000);
        // The known disc: the forced item's, else the fullest of the packing in hand.
        std::map<int, std::uint64_t> mapFill;
        for (int i : arrLeft)
            mapFill[arrDisc[static_cast<std::size_t>(i)]] += items.arrSize[static_cast<std::size_t>(i)];
        int nKnown = mapFill.begin()->first;
        for (const auto& [d, liFill] : mapFill)
            if (liFill > mapFill[nKnown])
                nKnown = d;
        if (k == 0 && items.nMerged >= 0)
            nKnown = arrDisc[static_cast<std::size_t>(items.nMerged)];
        const int nLeftDiscs = static_cast<int>(mapFill.size());

        std::vector<int> arrChosen, arrRest;
        if (mapFill.size() == 1) {
            arrChosen = arrLeft;
        } else {
            PackBudget step(liLexLeft / static_cast<std::uint64_t>(std::max(1, nLeftDiscs - 1)), pControl);
            const std::uint64_t liStepUnits = step.Left();
            const DiscFiller::Choice choice = filler.Choose(arrLeft, nLeftDiscs, mapFill[nKnown], step);
            if (step.Cancelled())
                return cancelled;
            liLexLeft -= liStepUnits - step.Left();
            plan.bFillsProven = plan.bFillsProven && choice.bProven;
            if (choice.bFound) {
                arrChosen = choice.arrChosen;
                arrRest = choice.arrRest;
                for (std::size_t j = 0; j < arrRest.size(); ++j)
                    arrDisc[static_cast<std::size_t>(arrRest[j])] = choice.arrRestDisc[j];
            } else {
                for (int i : arrLeft)
                    (arrDisc[static_cast<std::size_t>(i)] == nKnown ? arrChosen : arrRest).push_back(i);
            }
        }
        plan.arrDiscs.push_back(MakeDisc(items, arrChosen));
        arrLeft = arrRest;
    }
    // Where the budget left a disc less full than a later one, the fuller goes first.
    std::stable_sort(plan.arrDiscs.begin() + (items.nMerged >= 0 ? 1 : 0), plan.arrDiscs.end(),
                     [](const PlanDisc& a, const PlanDisc& b) { return a.liTotal > b.liTotal; });
    // A packing found on the way may need fewer discs than the count it started from.
    plan.bLeast = plan.bLeast || static_cast<int>(plan.arrDiscs.size()) <= nProofBound;
    plan.bFillsProven = plan.bFillsProven && plan.bLeast;
    if (pControl != nullptr)
        pControl->SetProgress(1, 1);
    return plan;
}

int FirstFitDecreasingDiscs(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint32_t dwTarget)
{
    PackItems items;
    if (!BaselineItems(arrSizes, nFixed, dwTarget, items))
        return -1;
    std::vector<int> arrDisc;
    return FirstFitDecreasing(items.arrSize, dwTarget, arrDisc);
}

int BestFillGreedyDiscs(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint32_t dwTarget)
{
    PackItems items;
    if (!BaselineItems(arrSizes, nFixed, dwTarget, items))
        return -1;
    std::vector<int> arrDisc;
    return GreedyBestFill(items, dwTarget, nullptr, arrDisc);
}

bool StartDiscPlan(BackgroundJob& job, std::vector<std::uint32_t> arrSizes, int nFixed,
                   std::uint32_t dwTarget, DiscPlanEndFn fnEnd)
{
    return job.Start<DiscPlan>(
        [arrSizes = std::move(arrSizes), nFixed, dwTarget](WorkControl& control) {
            return MakeDiscPlan(arrSizes, nFixed, dwTarget, &control);
        },
        std::move(fnEnd));
}
