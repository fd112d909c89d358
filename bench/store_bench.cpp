// The enumeration into the packed result store against the same enumeration storing each record
// in its own heap allocation with a growing vector of pointers, alternated within each iteration.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstring>
#include <new>
#include <vector>

#include "search/enumerator.h"
#include "search/search_globals.h"
#include "workloads.h"

namespace {

// One allocation per record, pointers in a std::vector.
struct BaselineSink {
    std::vector<ResultRecord*> arr;
    int operator()(int nLast, std::uint32_t dwTotal)
    {
        const int nCount = nLast + 1;
        auto* pRec = static_cast<ResultRecord*>(::operator new(sizeof(ResultRecord) + nCount));
        pRec->nIndex = static_cast<int>(arr.size());
        pRec->dwTotal = dwTotal;
        pRec->nCount = nCount;
        std::memcpy(reinterpret_cast<std::uint8_t*>(pRec) + sizeof(ResultRecord), g_byCombo,
                    static_cast<std::size_t>(nCount));
        arr.push_back(pRec);
        return static_cast<int>(arr.size()) < g_nLimit ? 1 : 0;
    }
    void Clear()
    {
        for (ResultRecord* p : arr)
            ::operator delete(p);
        arr.clear();
        arr.shrink_to_fit();
    }
};

void Prepare(const Workload& w)
{
    g_dwSize[0] = static_cast<std::uint32_t>(w.arrSizes.size());
    for (std::size_t p = 0; p < w.arrSizes.size(); ++p)
        g_dwSize[p + 1] = w.arrSizes[p];
    g_dwTarget = w.dwTarget;
    g_nLimit = w.nLimit;
    g_nFound.store(0);
    g_bAbort.store(0);
}

std::size_t HeapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Store(benchmark::State& state, Workload (*pfnWorkload)())
{
    const Workload w = pfnWorkload();
    double dPacked = 0, dBaseline = 0;
    std::size_t cbPacked = 0, cbBaseline = 0, nResults = 0, nItems = 0;
    for (auto _ : state) {
        Prepare(w);
        auto t0 = std::chrono::steady_clock::now();
        SearchThreadProc(0, nullptr);
        const double d = Seconds(t0);
        state.SetIterationTime(d);
        dPacked += d;
        cbPacked = g_arrResults.BytesUsed();
        nResults = static_cast<std::size_t>(PublishedResultCount());
        nItems = 0;
        for (std::size_t k = 0; k < nResults; ++k)
            nItems += static_cast<std::size_t>(g_arrResults.At(k)->nCount);
        ClearResults();

        Prepare(w);
        BaselineSink baseline;
        const std::size_t cbBefore = HeapInUse();
        t0 = std::chrono::steady_clock::now();
        Enumerator<BaselineSink>(baseline).Run(0);
        dBaseline += Seconds(t0);
        cbBaseline = HeapInUse() - cbBefore;
        baseline.Clear();
    }
    const double nIter = static_cast<double>(state.iterations());
    const double dResults = static_cast<double>(nResults);
    const double dMeanCount = static_cast<double>(nItems) / dResults;
    state.counters["results"] = dResults;
    state.counters["ns_per_result"] = dPacked / nIter / dResults * 1e9;
    state.counters["baseline_ns_per_result"] = dBaseline / nIter / dResults * 1e9;
    state.counters["speedup"] = dBaseline / dPacked;
    state.counters["bytes_per_result"] = static_cast<double>(cbPacked) / dResults;
    state.counters["baseline_bytes_per_result"] = static_cast<double>(cbBaseline) / dResults;
    // Must stay at most 1: bytes per result against 1.1 x (12 + nCount + 8).
    state.counters["bytes_vs_bound"] =
        static_cast<double>(cbPacked) / dResults / (1.1 * (20.0 + dMeanCount));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Store, DVD, DvdWorkload)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_Store, ManySmall, ManySmallWorkload)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_Store, Full, FullWorkload)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
