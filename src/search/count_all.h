// The number of combinations an unlimited search lists, counted without listing them.
//
// A combination is maximal exactly when the smallest item it leaves out does not fit beside it.
// The unforced items are ordered from the largest to the smallest, so that item is the one at the
// largest position left out, x: every later item is in, and the earlier unforced items form any
// subset whose sum puts the total in (T - size(x), T]. One counting pass over sums per x.
#pragma once

#include <cstdint>
#include <vector>

#include "search/big_count.h"
#include "search/work_control.h"

constexpr std::uint32_t kCountAllMaxTarget = 1u << 24;  // above it the sums take too much memory

struct CountAllResult {
    bool bCounted;  // false: the target is above kCountAllMaxTarget, memory ran out, or cancelled
    BigCount count;
    bool bCancelled = false;  // the control's stop flag ended the count
};

// arrSizes: the item table in search order (forced items first, then from the largest to the
// smallest); nFixed: the number of forced items; the forced sizes add up to at most dwTarget.
// pControl, when given, is polled every 65536 sums (a count of 254 items near 2^24 sectors takes
// seconds) and told the progress, one step per item.
CountAllResult CountAllCombinations(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                                    std::uint32_t dwTarget, WorkControl* pControl = nullptr);
