#include "search/overview.h"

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

bool StartOverview(BackgroundJob& job, std::vector<std::uint32_t> arrSizes, int nFixed,
                   std::uint32_t dwTarget, OverviewEndFn fnEnd)
{
    return job.Start<SearchOverview>(
        [arrSizes = std::move(arrSizes), nFixed, dwTarget](WorkControl& control) {
            return ComputeOverview(arrSizes, nFixed, dwTarget, &control);
        },
        std::move(fnEnd));
}
