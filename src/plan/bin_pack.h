// Packing items into discs of one capacity: the lower bound on the number of discs, first-fit
// decreasing, and an exact search for a packing into a given number of discs within a budget.
// The plan over several discs is built on these.
#pragma once

#include <cstdint>
#include <vector>

#include "search/work_control.h"

// The work a search may still do, shared by every step of one plan. A unit is about one word of
// bit-set work or one bin looked at by the packing search.
class PackBudget {
public:
    PackBudget(std::uint64_t liUnits, WorkControl* pControl)
        : m_liLeft(liUnits), m_pControl(pControl)
    {
    }
    // False, from then on, once the units are spent or the work is cancelled.
    bool Spend(std::uint64_t liUnits);
    bool Exhausted() const { return m_bStopped; }
    bool Cancelled() const { return m_bCancelled; }
    std::uint64_t Left() const { return m_liLeft; }

private:
    std::uint64_t m_liLeft;
    WorkControl* m_pControl;
    std::uint64_t m_liSinceLook = 0;
    bool m_bStopped = false;
    bool m_bCancelled = false;
};

// arrSizes below are sorted from the largest to the smallest, and none is above liCap.

// At least this many discs hold the items: the larger of ceil(total / capacity) and the bound
// that counts the items no two of which share a disc, with the room the small ones need.
int DiscLowerBound(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap);

// Each item into the first disc it fits. Returns the number of discs; arrDisc[i] = item i's disc.
int FirstFitDecreasing(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap,
                       std::vector<int>& arrDisc);

enum class PackAnswer {
    kYes,      // arrDisc holds a packing into at most nDiscs discs (numbered 0 .. nDiscs - 1)
    kNo,       // proven: no packing into nDiscs discs exists
    kUnknown,  // the budget ran out (or the work was cancelled) first
};

PackAnswer PackIntoDiscs(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap,
                         int nDiscs, PackBudget& budget, std::vector<int>& arrDisc);
