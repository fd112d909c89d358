// The exact best fill and the count of all combinations, against listing the first million
// results (the default limit) of the same table in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "search/best_fill.h"
#include "search/count_all.h"
#include "search/enumerator.h"
#include "workloads.h"

namespace {

// Counts results without storing them, so the listing's time has no cost of keeping records in it.
// It returns 1 while the count is below g_nLimit and 0 from then on: with a limit of 1000000, the
// call that counts the millionth result returns 0.
struct CountingSink {
    int nFound = 0;
    int operator()(int, std::uint32_t) { return ++nFound < g_nLimit ? 1 : 0; }
};

Workload ThirtyFiles()
{
    const std::uint64_t kBytes[] = {
        654380630, 514998025, 640893858, 614259939, 577097524, 179303304, 702744133, 318024303,
        663744045, 301336006, 239675423, 845428079, 417847315, 188160919, 834280298, 352628244,
        75299714,  759879420, 684759181, 749745703, 523357425, 809653080, 690942825, 584042938,
        96145853,  376462075, 623315449, 644754220, 281475220, 234830878};
    Workload w{"ThirtyFiles", {}, kDvdTarget, 1000000};
    // Rounds each length up to whole sectors of 2048 bytes: 75299714 bytes are 36767 sectors and
    // 898 bytes over, so 36768.
    for (std::uint64_t liBytes : kBytes)
        w.arrSizes.push_back(static_cast<std::uint32_t>((liBytes + 2047) / 2048));
    // ListMillion copies the sizes as they stand, so this descending order is also the one the
    // enumerator sees.
    std::sort(w.arrSizes.begin(), w.arrSizes.end(), std::greater<>());
    return w;
}

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double ListMillion(const Workload& w)
{
    // The search reads its table from globals: entry 0 holds the number of sizes and the sizes
    // follow from entry 1, so g_dwSize needs room for one entry more than the workload has.
    g_dwSize[0] = static_cast<std::uint32_t>(w.arrSizes.size());
    std::copy(w.arrSizes.begin(), w.arrSizes.end(), g_dwSize + 1);
    g_dwTarget = w.dwTarget;
    g_nLimit = 1000000;
    // The flag is shared by all searches in the process; one left set would carry over into this
    // run.
    g_bAbort.store(0);
    CountingSink sink;
    // The clock starts after the globals are filled, so the copy is not timed.
    const auto t0 = std::chrono::steady_clock::now();
    Enumerator<CountingSink>(sink).Run(0);
    return Seconds(t0);
}

void BM_BestFill(benchmark::State& state, Workload (*pfnWorkload)())
{
    const Workload w = pfnWorkload();
    double dOurs = 0, dList = 0;
    BestFillResult r{};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        r = FindBestFill(w.arrSizes, 0, w.dwTarget);
        const double d = Seconds(t0);
        // Only the best fill counts as the iteration's time; the listing below runs in the same
        // iteration but goes into its own sum.
        state.SetIterationTime(d);
        dOurs += d;
        dList += ListMillion(w);
    }
    state.counters["total"] = static_cast<double>(r.liTotal);
    state.counters["exact"] = r.bExact;
    state.counters["ms"] = dOurs / static_cast<double>(state.iterations()) * 1e3;
    // Both sums cover the same iterations, so their quotient is the ratio of the mean times; below
    // 1 the exact answer came sooner than the list.
    state.counters["vs_list_million"] = dOurs / dList;
}

void BM_CountAll(benchmark::State& state, Workload (*pfnWorkload)())
{
    const Workload w = pfnWorkload();
    double dOurs = 0, dList = 0;
    CountAllResult r{};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        r = CountAllCombinations(w.arrSizes, 0, w.dwTarget);
        const double d = Seconds(t0);
        state.SetIterationTime(d);
        dOurs += d;
        dList += ListMillion(w);
    }
    // The count goes into the label as text because a counter is a double, which holds whole
    // numbers exactly only up to 2^53.
    state.SetLabel(r.count.ToDecimal());
    state.counters["ms"] = dOurs / static_cast<double>(state.iterations()) * 1e3;
    state.counters["vs_list_million"] = dOurs / dList;
}

}  // namespace

BENCHMARK_CAPTURE(BM_BestFill, DVD, DvdWorkload)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BestFill, ManySmall, ManySmallWorkload)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BestFill, ThirtyFiles, ThirtyFiles)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountAll, DVD, DvdWorkload)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountAll, ManySmall, ManySmallWorkload)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountAll, ThirtyFiles, ThirtyFiles)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
