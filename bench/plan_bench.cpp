// The plan over several discs against first-fit decreasing on the same table in the same
// iteration: the time of each and the discs each needs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "plan/bin_pack.h"
#include "plan/disc_plan.h"
#include "workloads.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// 254 rows of the DVD workload's sizes: many discs, each holding a handful of rows.
Workload ManyLarge()
{
    return {"ManyLarge", SeededSizes(254, 24414, 439453, 4), kDvdTarget, 0};
}

// The discs that first-fit decreasing fills up to the target exactly, and its first disc's total.
void FirstFitFills(const Workload& w, double& dFull, double& dFirst)
{
    const std::vector<std::uint64_t> arrSizes(w.arrSizes.begin(), w.arrSizes.end());
    std::vector<int> arrDisc;
    std::vector<std::uint64_t> arrFill(static_cast<std::size_t>(FirstFitDecreasing(arrSizes, w.dwTarget, arrDisc)), 0);
    for (std::size_t i = 0; i < arrSizes.size(); ++i)
        arrFill[static_cast<std::size_t>(arrDisc[i])] += arrSizes[i];
    dFull = static_cast<double>(std::count(arrFill.begin(), arrFill.end(), w.dwTarget));
    dFirst = static_cast<double>(arrFill[0]);
}

void BM_Plan(benchmark::State& state, Workload (*pfnWorkload)())
{
    const Workload w = pfnWorkload();
    double dPlan = 0, dFirstFit = 0;
    DiscPlan plan;
    int nFirstFit = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        plan = MakeDiscPlan(w.arrSizes, 0, w.dwTarget);
        const double d = Seconds(t0);
        state.SetIterationTime(d);
        dPlan += d;
        t0 = std::chrono::steady_clock::now();
        nFirstFit = FirstFitDecreasingDiscs(w.arrSizes, 0, w.dwTarget);
        dFirstFit += Seconds(t0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["discs"] = static_cast<double>(plan.arrDiscs.size());
    state.counters["ffd_discs"] = nFirstFit;
    state.counters["bound"] = plan.nBound;
    state.counters["optimal"] = plan.bLeast;
    state.counters["first_disc"] = plan.arrDiscs.empty() ? 0.0 : static_cast<double>(plan.arrDiscs[0].liTotal);
    double dFull = 0;
    for (const PlanDisc& disc : plan.arrDiscs)
        dFull += disc.liTotal == w.dwTarget ? 1 : 0;
    state.counters["full_discs"] = dFull;
    FirstFitFills(w, state.counters["ffd_full_discs"].value, state.counters["ffd_first_disc"].value);
    state.counters["ms"] = dPlan / n * 1e3;
    state.counters["ffd_ms"] = dFirstFit / n * 1e3;
    state.counters["vs_ffd"] = dPlan / dFirstFit;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Plan, ManySmall, ManySmallWorkload)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, DVD, DvdWorkload)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, ManyLarge, ManyLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
