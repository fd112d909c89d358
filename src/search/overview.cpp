#include "search/overview.h"

#include <algorithm>
#include <utility>

namespace {

// The best fill takes a small share of the time the count takes (a fiftieth to a hundredth on
// the standard workloads): its part of the progress bar.
constexpr int kBestFillShare = 50;

}  // namespace

SearchOverview ComputeOverview(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                               std::uint32_t dwTarget, WorkControl* pControl)
{
    SearchOverview overview;
    if (pControl != nullptr)
        pControl->SetSpan(0, kBestFillShare);
    overview.best = FindBestFill(arrSizes, nFixed, dwTarget, std::chrono::seconds(10), pControl);
    if (overview.best.bCancelled) {
        overview.bCancelled = true;
        return overview;
    }
    if (pControl != nullptr)
        pControl->SetSpan(kBestFillShare, 1000);
    overview.count = CountAllCombinations(arrSizes, nFixed, dwTarget, pControl);
    overview.bCancelled = overview.count.bCancelled;
    if (pControl != nullptr && !overview.bCancelled) {
        pControl->SetSpan(0, 1000);
        pControl->SetProgress(1, 1);
    }
    return overview;
}

std::size_t OverviewBytes(std::size_t nItems, std::uint32_t dwTarget)
{
    // The exact best fill keeps about 2 sqrt(n) + 3 sets of target + 1 bits.
    std::size_t cbBest = 0;
    if (dwTarget <= kBestFillExactTarget) {
        std::size_t k = 1;
        while (k * k < nItems)
            ++k;
        cbBest = (2 * k + 3) * ((static_cast<std::size_t>(dwTarget) + 64) / 64 * 8);
    }
    // The count keeps target + 1 counts of 64 bits for every 64 items or fewer.
    std::size_t cbCount = 0;
    if (dwTarget <= kCountAllMaxTarget)
        cbCount = (static_cast<std::size_t>(dwTarget) + 1) * 8 * (nItems / 64 + 1);
    return std::max(cbBest, cbCount);
}

bool StartOverview(BackgroundJob& job, std::vector<std::uint32_t> arrSizes, int nFixed,
                   std::uint32_t dwTarget, OverviewEndFn fnEnd)
{
    return job.Start<SearchOverview>(
        [arrSizes = std::move(arrSizes), nFixed, dwTarget](WorkControl& control) {
            return ComputeOverview(arrSizes, nFixed, dwTarget, &control);
        },
        std::move(fnEnd));
}
