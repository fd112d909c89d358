#include "plan/disc_filler.h"

#include <algorithm>

#include "search/best_fill.h"
#include "plan/disc_plan.h"

DiscFiller::Choice DiscFiller::Choose(const std::vector<int>& arrLeft, int nDiscs,
                                      std::uint64_t liKnown, PackBudget& budget)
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

void DiscFiller::Charge()
{
    m_pBudget->Spend(m_reach.Work() - m_liWorkCharged);
    m_liWorkCharged = m_reach.Work();
}

// Above the exact limit: the best fill found in a short time is the one candidate.
DiscFiller::Choice DiscFiller::ChooseLarge(std::uint64_t liRoom, std::uint64_t liMin)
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
bool DiscFiller::Enumerate(int t, std::uint64_t liNeed, std::vector<int>& arrPick)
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
bool DiscFiller::Try(const std::vector<int>& arrPick)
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
    const PackAnswer answer =
        PackIntoDiscs(arrRestSize, m_liTarget, m_nDiscs - 1, *m_pBudget, arrDisc);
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
