#include "plan/disc_plan.h"

#include <algorithm>
#include <map>
#include <utility>

#include "plan/bin_pack.h"
#include "plan/disc_filler.h"
#include "plan/pack_items.h"

namespace {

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

namespace {

// The three phases of a plan over one table, in the order MakeDiscPlan runs them.
class PlanPhases {
public:
    PlanPhases(const PackItems& items, std::uint64_t liTarget, WorkControl* pControl,
               std::uint64_t liBudget)
        : m_items(items), m_liTarget(liTarget), m_pControl(pControl), m_liBudget(liBudget)
    {
    }

    // The better of the two greedy packings. Where first-fit decreasing already meets the bound,
    // the other cannot do better. False when cancelled.
    bool StartingPacking(int nProofBound)
    {
        const int nFirstFit = FirstFitDecreasing(m_items.arrSize, m_liTarget, m_arrDisc);
        m_nDiscs = nFirstFit;
        if (nFirstFit > nProofBound) {
            std::vector<int> arrGreedy;
            const int nGreedy = GreedyBestFill(m_items, m_liTarget, m_pControl, arrGreedy);
            if (nGreedy < 0)
                return false;
            if (nGreedy < nFirstFit) {
                m_nDiscs = nGreedy;
                m_arrDisc = arrGreedy;
            }
        }
        return true;
    }

    // One disc fewer, as long as the bound leaves room for it, on half the budget. False when
    // cancelled; bLeast: proven that no fewer discs will do.
    bool FewerDiscs(int nProofBound, bool& bLeast)
    {
        PackBudget improve(m_liBudget / 2, m_pControl);
        bLeast = false;
        while (m_nDiscs > nProofBound) {
            if (m_pControl != nullptr)
                m_pControl->SetProgress(
                    400 + static_cast<std::uint64_t>(
                              100.0 * static_cast<double>(m_liBudget / 2 - improve.Left()) /
                              static_cast<double>(m_liBudget / 2 + 1)),
                    1000);
            std::vector<int> arrFewer;
            const PackAnswer answer =
                PackIntoDiscs(m_items.arrSize, m_liTarget, m_nDiscs - 1, improve, arrFewer);
            if (improve.Cancelled())
                return false;
            if (answer != PackAnswer::kYes) {
                bLeast = answer == PackAnswer::kNo;
                break;
            }
            m_arrDisc = arrFewer;
            m_nDiscs = Compact(m_arrDisc);
        }
        bLeast = bLeast || m_nDiscs <= nProofBound;
        m_liLexLeft = m_liBudget - m_liBudget / 2 + improve.Left();
        return true;
    }

    // Disc by disc, the fullest that leaves the rest packable; what the improvement left of the
    // budget is shared out over the discs still to choose. False when cancelled.
    bool DiscByDisc(DiscPlan& plan)
    {
        DiscFiller filler(m_items, m_liTarget);
        std::vector<int> arrLeft;
        for (int i = 0; i < static_cast<int>(m_items.arrSize.size()); ++i)
            arrLeft.push_back(i);
        plan.bFillsProven = true;
        for (int k = 0; !arrLeft.empty(); ++k) {
            if (IsCancelled(m_pControl))
                return false;
            if (m_pControl != nullptr)
                m_pControl->SetProgress(500 + 500 * static_cast<std::uint64_t>(k) /
                                                  static_cast<std::uint64_t>(m_nDiscs),
                                        1000);
            std::vector<int> arrChosen, arrRest;
            if (!ChooseDisc(k, arrLeft, filler, plan, arrChosen, arrRest))
                return false;
            plan.arrDiscs.push_back(MakeDisc(m_items, arrChosen));
            arrLeft = arrRest;
        }
        return true;
    }

private:
    // Disc k of the items left: the fullest the filler proves or finds, else the disc the packing
    // in hand gives (the forced item's, else its fullest). False when cancelled.
    bool ChooseDisc(int k, const std::vector<int>& arrLeft, DiscFiller& filler, DiscPlan& plan,
                    std::vector<int>& arrChosen, std::vector<int>& arrRest)
    {
        std::map<int, std::uint64_t> mapFill;
        for (int i : arrLeft)
            mapFill[m_arrDisc[static_cast<std::size_t>(i)]] +=
                m_items.arrSize[static_cast<std::size_t>(i)];
        int nKnown = mapFill.begin()->first;
        for (const auto& [d, liFill] : mapFill)
            if (liFill > mapFill[nKnown])
                nKnown = d;
        if (k == 0 && m_items.nMerged >= 0)
            nKnown = m_arrDisc[static_cast<std::size_t>(m_items.nMerged)];
        const int nLeftDiscs = static_cast<int>(mapFill.size());
        if (mapFill.size() == 1) {
            arrChosen = arrLeft;
            return true;
        }
        PackBudget step(m_liLexLeft / static_cast<std::uint64_t>(std::max(1, nLeftDiscs - 1)),
                        m_pControl);
        const std::uint64_t liStepUnits = step.Left();
        const DiscFiller::Choice choice = filler.Choose(arrLeft, nLeftDiscs, mapFill[nKnown], step);
        if (step.Cancelled())
            return false;
        m_liLexLeft -= liStepUnits - step.Left();
        plan.bFillsProven = plan.bFillsProven && choice.bProven;
        if (choice.bFound) {
            arrChosen = choice.arrChosen;
            arrRest = choice.arrRest;
            for (std::size_t j = 0; j < arrRest.size(); ++j)
                m_arrDisc[static_cast<std::size_t>(arrRest[j])] = choice.arrRestDisc[j];
        } else {
            for (int i : arrLeft)
                (m_arrDisc[static_cast<std::size_t>(i)] == nKnown ? arrChosen : arrRest)
                    .push_back(i);
        }
        return true;
    }

    const PackItems& m_items;
    const std::uint64_t m_liTarget;
    WorkControl* const m_pControl;
    const std::uint64_t m_liBudget;
    std::vector<int> m_arrDisc;  // the packing in hand: each item's disc
    int m_nDiscs = 0;
    std::uint64_t m_liLexLeft = 0;
};

}  // namespace

DiscPlan MakeDiscPlan(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                      std::uint32_t dwTarget, WorkControl* pControl, std::uint64_t liBudget)
{
    DiscPlan plan;
    PackItems items;
    const std::uint64_t liTarget = dwTarget;
    if (dwTarget == 0 || !BuildPackItems(arrSizes, nFixed, liTarget, items, plan.arrLeftOut)) {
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

    PlanPhases phases(items, liTarget, pControl, liBudget);
    if (!phases.StartingPacking(nProofBound) || !phases.FewerDiscs(nProofBound, plan.bLeast) ||
        !phases.DiscByDisc(plan))
        return cancelled;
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

bool StartDiscPlan(BackgroundJob& job, std::vector<std::uint32_t> arrSizes, int nFixed,
                   std::uint32_t dwTarget, DiscPlanEndFn fnEnd)
{
    return job.Start<DiscPlan>(
        [arrSizes = std::move(arrSizes), nFixed, dwTarget](WorkControl& control) {
            return MakeDiscPlan(arrSizes, nFixed, dwTarget, &control);
        },
        std::move(fnEnd));
}
