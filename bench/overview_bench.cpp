// A search with the window's overview job running beside it, against the same search alone, in
// the same iteration: the job must not slow the search. Run it pinned to one core (taskset -c N)
// to see the scheduling class at work, and on two cores to see it on a free core.
#include <benchmark/benchmark.h>

#include <chrono>

#include "search/enumerator.h"
#include "search/overview.h"
#include "workloads.h"

namespace {

struct CountingSink {
    int nFound = 0;
    int operator()(int, std::uint32_t) { return ++nFound < g_nLimit ? 1 : 0; }
};

double Search(const Workload& w)
{
    g_dwSize[0] = static_cast<std::uint32_t>(w.arrSizes.size());
    std::copy(w.arrSizes.begin(), w.arrSizes.end(), g_dwSize + 1);
    g_dwTarget = w.dwTarget;
    g_nLimit = 3000000;
    g_bAbort.store(0);
    CountingSink sink;
    const auto t0 = std::chrono::steady_clock::now();
    Enumerator<CountingSink>(sink).Run(0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SearchBesideOverview(benchmark::State& state, JobPriority ePriority)
{
    const Workload search = FullWorkload();
    const Workload beside = ManySmallWorkload();  // its count takes seconds
    double dAlone = 0, dBeside = 0;
    for (auto _ : state) {
        dAlone += Search(search);
        BackgroundJob job(ePriority);
        StartOverview(job, beside.arrSizes, 0, beside.dwTarget, nullptr);
        while (job.Permille() == 0 && job.IsRunning()) {
        }
        const double d = Search(search);
        state.SetIterationTime(d);
        dBeside += d;
        job.Cancel();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["alone_ms"] = dAlone / n * 1e3;
    state.counters["beside_ms"] = dBeside / n * 1e3;
    state.counters["slowdown"] = dBeside / dAlone;
}

}  // namespace

BENCHMARK_CAPTURE(BM_SearchBesideOverview, Idle, JobPriority::kIdle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchBesideOverview, Normal, JobPriority::kNormal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
