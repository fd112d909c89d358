// The best fill: the largest total at most the target that a combination containing every forced
// item reaches, and of the combinations reaching it the one that comes first in the order of the
// search. A best combination takes no further item, so it is one of the search's results.
//
// Up to kBestFillExactTarget sectors it is exact, by a subset sum over a bit set of target + 1
// bits. Above that a branch and bound runs within a time budget and says whether its answer is
// proven best.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "search/work_control.h"

constexpr std::uint32_t kBestFillExactTarget = 1u << 27;

struct BestFillResult {
    bool bFound;  // false: no combination at all (nothing forced, nothing fits)
    bool bExact;  // the total is proven to be the best
    std::uint64_t liTotal;
    std::vector<int> arrPos;  // positions in the search order, increasing
    bool bCancelled = false;  // the control's stop flag ended it: nothing else holds
};

// arrSizes: the item table in search order (forced first, then from the largest to the
// smallest); the forced sizes add up to at most dwTarget. pControl, when given, is polled once
// per item (per 65536 nodes in the branch and bound) and told the progress.
BestFillResult FindBestFill(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                            std::uint32_t dwTarget,
                            std::chrono::milliseconds budget = std::chrono::seconds(10),
                            WorkControl* pControl = nullptr);

// The branch and bound alone, for any target (the large-target path).
BestFillResult BranchAndBoundFill(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                                  std::uint32_t dwTarget, std::chrono::milliseconds budget,
                                  WorkControl* pControl = nullptr);
