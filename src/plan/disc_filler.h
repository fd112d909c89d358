// Which items the next disc of a plan takes: of the sets whose rest still packs on the discs
// left, the fullest, and of equally full ones the first in the search's order. Part of the plan
// over several discs (disc_plan.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "plan/bin_pack.h"
#include "plan/reach_table.h"

constexpr int kMergedPos = -1;  // the item that stands for the forced items together
constexpr std::chrono::milliseconds
    kLargeTargetFill(200);  // a best fill's time above the exact limit

// What the packing works on: the forced items as one item (they share a disc, so the packing
// cannot tell them from one item of their total), and every unforced item that fits, from the
// largest to the smallest.
struct PackItems {
    std::vector<std::uint64_t> arrSize;
    std::vector<int> arrPos;  // the item's search position, or kMergedPos
    int nMerged = -1;         // the index of the forced item, or -1
    int nFixed = 0;
};

class DiscFiller {
public:
    DiscFiller(const PackItems& items, std::uint64_t liTarget)
        : m_items(items), m_liTarget(liTarget)
    {
    }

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
    Choice Choose(const std::vector<int>& arrLeft, int nDiscs, std::uint64_t liKnown,
                  PackBudget& budget);

private:
    std::uint64_t Size(int i) const { return m_items.arrSize[static_cast<std::size_t>(i)]; }
    void Charge();
    Choice ChooseLarge(std::uint64_t liRoom, std::uint64_t liMin);
    bool Enumerate(int t, std::uint64_t liNeed, std::vector<int>& arrPick);
    bool Try(const std::vector<int>& arrPick);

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
