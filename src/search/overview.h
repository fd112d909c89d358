// The whole picture of a search, for the window: for the same item table, forced items and
// target, the number of all combinations (as brimlo-search --count-all) and the best fill with
// whether it is proven (as --best), computed beside the search on a background job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "search/background_job.h"
#include "search/best_fill.h"
#include "search/count_all.h"

struct SearchOverview {
    bool bCancelled = false;  // stopped by the owner: what follows holds only what was done
    BestFillResult best{};    // computed first; best.bCancelled when the stop came during it
    CountAllResult count{};   // count.bCounted false: above 2^24 sectors, no memory, or cancelled
};

// arrSizes: the item table in search order (forced first, then from the largest to the
// smallest), nFixed forced items adding up to at most dwTarget: what a search of it takes.
SearchOverview ComputeOverview(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                               std::uint32_t dwTarget, WorkControl* pControl = nullptr);

// The most memory ComputeOverview takes for nItems items and dwTarget: the bit sets of the best
// fill or the sums of the count, whichever is larger (they are not held at once).
std::size_t OverviewBytes(std::size_t nItems, std::uint32_t dwTarget);

using OverviewEndFn = std::function<void(const SearchOverview& overview)>;

// Runs ComputeOverview on the job; fnEnd is called on the job's thread as its last act, also
// when it was cancelled. False when no thread could be started (fnEnd is then never called).
bool StartOverview(BackgroundJob& job, std::vector<std::uint32_t> arrSizes, int nFixed,
                   std::uint32_t dwTarget, OverviewEndFn fnEnd);
