#include "search/disc_plan.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "search/best_fill.h"
#include "search/bin_pack.h"
#include "search/reach_table.h"

namespace {

constexpr int kMergedPos = -1;  // the item that stands for the forced items together
constexpr std::chrono::milliseconds kLargeTargetFill(200);

// What the packing works on: the forced items as one item (they share a disc, so the packing
// cannot tell them from one item of their total), and every unforced item that fits, from the
// largest to the smallest.
struct PackItems {
    std::vector<std::uint64_t> arrSize;
    std::vector<int> arrPos;  // the item's search position, or kMergedPos
    int nMerged = -1;         // the index of the forced item, or -1
    int nFixed = 0;
};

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

// The disc-by-disc part: which items the disc k takes.
class DiscFiller {
public:
    DiscFiller(const PackItems& items, std::uint64_t liTarget) : m_items(items), m_liTarget(liTarget) {}

    struct Choice {
        bool bFound = false;           // a disc at least as full as the known one, the rest packed
        bool bProven = false;          // no disc fuller than the chosen (or the known) one exists
        std::vector<int> arrChosen;    // item indices of the disc, the forced item included
        std::vector<int> arrRest;      // the other items
        std::vector<int> arrRestDisc;  // their discs, 0 .. nDiscs - 2
    };

    // arrLeft: the items still to place, increasing; nDiscs: the discs left for them; liKnown:
    // the fill of the disc that the packing already known gives (the forced item's disc when
    // it is among the items). Looks, from the fullest down to that fill and in the search's
    // order among equally full ones, for the first disc whose rest packs on nDiscs - 1 discs.
    Choice Choose(const std::vector<int>& arrLeft, int nDiscs, std::uint64_t liKnown, PackBudget& budget)
    {
        m_pBudget = &budget;
        m_nDiscs = nDiscs;
        m_arrLeft = arrLeft;
        m_arrFree.clear();
        std::uint64_t liBase = 0, liLeftTotal = 0;
        for (int i : arrLeft) {
            liLeftTotal += Size(i);
            if (i == m_items.nMerged)
                liBase = Size(i);
            else
                m_arrFree.push_back(i);
        }
        const std::uint64_t liRoom = m_liTarget - liBase;
        // The free part w of the disc: base + w at least the known fill (a disc as full as the
        // known one may still come first in the search's order), the rest on nDiscs - 1 discs.
        std::uint64_t liMin = liKnown - liBase;
        const std::uint64_t liRestCap = static_cast<std::uint64_t>(nDiscs - 1) * m_liTarget;
        if (liLeftTotal > liBase + liRestCap)
            liMin = std::max(liMin, liLeftTotal - liBase - liRestCap);
        m_choice = Choice();
        m_bAllNo = true;
        if (m_liTarget > kPlanExactTarget)
            return ChooseLarge(liRoom, liMin);

        std::vector<std::uint64_t> arrFreeSize;
        for (int i : m_arrFree)
            arrFreeSize.push_back(Size(i));
        if (!m_reach.Init(arrFreeSize, liRoom))
            return m_choice;
        m_liWorkCharged = 0;
        Charge();
        for (long long w = m_reach.Reach(0).HighestAtMost(static_cast<std::size_t>(liRoom));
             w >= 0 && static_cast<std::uint64_t>(w) >= liMin && !m_pBudget->Exhausted();
             w = w == 0 ? -1 : m_reach.Reach(0).HighestAtMost(static_cast<std::size_t>(w - 1))) {
            std::vector<int> arrPick;
            if (Enumerate(0, static_cast<std::uint64_t>(w), arrPick))
                return m_choice;
        }
        m_choice.bProven = m_bAllNo && !m_pBudget->Exhausted();
        return m_choice;
    }

private:
    std::uint64_t Size(int i) const { return m_items.arrSize[static_cast<std::size_t>(i)]; }

    void Charge()
    {
        m_pBudget->Spend(m_reach.Work() - m_liWorkCharged);
        m_liWorkCharged = m_reach.Work();
    }

    // Above the exact limit: the best fill found in a short time is the one candidate.
    Choice ChooseLarge(std::uint64_t liRoom, std::uint64_t liMin)
    {
        std::vector<std::uint32_t> arrTable;
        for (int i : m_arrFree)
            arrTable.push_back(static_cast<std::uint32_t>(Size(i)));
        const BestFillResult best =
            FindBestFill(arrTable, 0, static_cast<std::uint32_t>(liRoom), kLargeTargetFill);
        if (best.liTotal < liMin) {
            m_choice.bProven = best.bExact;
            return m_choice;
        }
        std::vector<int> arrPick(best.arrPos.begin(), best.arrPos.end());
        if (Try(arrPick))
            m_choice.bProven = best.bExact;
        return m_choice;
    }

    // Every set of free items from t on with the sum need, in the search's order; the sums the
    // later items reach rule out every dead end. True once a candidate is taken or the budget is
    // gone.
    bool Enumerate(int t, std::uint64_t liNeed, std::vector<int>& arrPick)
    {
        if (liNeed == 0)
            return Try(arrPick) || m_pBudget->Exhausted();
        const int nFree = static_cast<int>(m_arrFree.size());
        for (; t < nFree; ++t) {
            if (!m_pBudget->Spend(1))
                return true;
            const std::uint64_t s = Size(m_arrFree[static_cast<std::size_t>(t)]);
            if (s <= liNeed && m_reach.Reach(t + 1).Test(static_cast<std::size_t>(liNeed - s))) {
                arrPick.push_back(t);
                if (Enumerate(t + 1, liNeed - s, arrPick))
                    return true;
                arrPick.pop_back();
            }
            if (!m_reach.Reach(t + 1).Test(static_cast<std::size_t>(liNeed)))
                break;
        }
        Charge();
        return false;
    }

    // arrPick: indices into m_arrFree. True when the rest packs on the discs left.
    bool Try(const std::vector<int>& arrPick)
    {
        std::vector<char> bIn(m_items.arrSize.size(), 0);
        for (int t : arrPick)
            bIn[static_cast<std::size_t>(m_arrFree[static_cast<std::size_t>(t)])] = 1;
        std::vector<int> arrRest;
        std::vector<std::uint64_t> arrRestSize;
        for (int i : m_arrFree)
            if (!bIn[static_cast<std::size_t>(i)]) {
                arrRest.push_back(i);
                arrRestSize.push_back(Size(i));
            }
        std::vector<int> arrDisc;
        const PackAnswer answer = PackIntoDiscs(arrRestSize, m_liTarget, m_nDiscs - 1, *m_pBudget, arrDisc);
        if (answer == PackAnswer::kUnknown)
            m_bAllNo = false;
        if (answer != PackAnswer::kYes)
            return false;
        m_choice.bFound = true;
        m_choice.bProven = m_bAllNo;
        m_choice.arrChosen.clear();
        for (int i : m_arrLeft)
            if (bIn[static_cast<std::size_t>(i)] || i == m_items.nMerged)
                m_choice.arrChosen.push_back(i);
        m_choice.arrRest = arrRest;
        m_choice.arrRestDisc = arrDisc;
        return true;
    }

    const PackItems& m_items;
    const std::uint64_t m_liTarget;
    PackBudget* m_pBudget = nullptr;
    int m_nDiscs = 0;
    bool m_bAllNo = true;
    std::vector<int> m_arrLeft;
    std::vector<int> m_arrFree;
    ReachTable m_reach;
    std::uint64_t m_liWorkCharged = 0;
    Choice m_choice;
};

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
    std::uint64_t liTotal = 0;
    for (std::uint64_t s : items.arrSize)
        liTotal += s;
    plan.nBound = static_cast<int>((liTotal + liTarget - 1) / liTarget);
    const int nProofBound = DiscLowerBound(items.arrSize, liTarget);

    // The starting packing: the better of the two greedy ones.
    std::vector<int> arrDisc;
    const int nFirstFit = FirstFitDecreasing(items.arrSize, liTarget, arrDisc);
    std::vector<int> arrGreedy;
    const int nGreedy = GreedyBestFill(items, liTarget, pControl, arrGreedy);
    if (nGreedy < 0)
        return cancelled;
    int nDiscs = nFirstFit;
    if (nGreedy < nFirstFit) {
        nDiscs = nGreedy;
        arrDisc = arrGreedy;
    }

    // One disc fewer, as long as the bound leaves room for it: half the budget.
    PackBudget improve(liBudget / 2, pControl);
    while (nDiscs > nProofBound) {
        if (pControl != nullptr)
            pControl->SetProgress(400 + 100 * (liBudget / 2 - improve.Left()) / (liBudget / 2 + 1), 1000);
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
    DiscPlan plan;
    PackItems items;
    if (dwTarget == 0 || !BuildItems(arrSizes, nFixed, dwTarget, items, plan))
        return -1;
    std::vector<int> arrDisc;
    return FirstFitDecreasing(items.arrSize, dwTarget, arrDisc);
}

int BestFillGreedyDiscs(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint32_t dwTarget)
{
    DiscPlan plan;
    PackItems items;
    if (dwTarget == 0 || !BuildItems(arrSizes, nFixed, dwTarget, items, plan))
        return -1;
    std::vector<int> arrDisc;
    return GreedyBestFill(items, dwTarget, nullptr, arrDisc);
}
