// The plans a plan over one table is never worse than, as their numbers of discs: first-fit
// decreasing (the forced items as one item), and one disc after the other filled by its best
// fill. -1 when the forced items do not fit one disc.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/bin_pack.h"
#include "plan/pack_items.h"

inline int FirstFitDecreasingDiscs(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                                   std::uint32_t dwTarget)
{
    PackItems items;
    std::vector<int> arrLeftOut, arrDisc;
    if (dwTarget == 0 || !BuildPackItems(arrSizes, nFixed, dwTarget, items, arrLeftOut))
        return -1;
    return FirstFitDecreasing(items.arrSize, dwTarget, arrDisc);
}

inline int BestFillGreedyDiscs(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                               std::uint32_t dwTarget)
{
    PackItems items;
    std::vector<int> arrLeftOut, arrDisc;
    if (dwTarget == 0 || !BuildPackItems(arrSizes, nFixed, dwTarget, items, arrLeftOut))
        return -1;
    return GreedyBestFill(items, dwTarget, nullptr, arrDisc);
}
