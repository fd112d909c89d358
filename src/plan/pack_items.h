// The items a plan over one table packs (disc_filler.h's PackItems), and the greedy packing that
// fills one disc after the other by its best fill. Parts of MakeDiscPlan.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/disc_filler.h"
#include "search/work_control.h"

// The forced items merged into one, every unforced one that fits; the positions of those larger
// than the target into arrLeftOut. False when the forced items do not fit one disc.
bool BuildPackItems(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint64_t liTarget,
                    PackItems& items, std::vector<int>& arrLeftOut);

// One disc after the other, each by the best fill of the items left, the forced item in the
// first. Returns the number of discs, or -1 when cancelled.
int GreedyBestFill(const PackItems& items, std::uint64_t liTarget, WorkControl* pControl,
                   std::vector<int>& arrDisc);
