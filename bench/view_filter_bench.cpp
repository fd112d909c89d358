// Extract and Exclude with three selected rows over the million results of the DVD workload.
// The baseline, timed in the same iterations, is the plain form of the same test: every item of
// every result compared with every selected image. "ratio" is ours / baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "dvd_workload.h"
#include "results/result_view.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rows from the large, middle and small end of the item order.
std::vector<int> Selected(const ItemTable& table)
{
    return {table.m_pOrder[2]->nImage, table.m_pOrder[15]->nImage, table.m_pOrder[30]->nImage};
}

std::size_t PairwiseFilter(bool bExtract, const std::vector<int>& arrImages, const ItemTable& table,
                           std::vector<const ResultRecord*>& arrOut)
{
    arrOut.clear();
    const int nFound = PublishedResultCount();
    for (int k = 0; k < nFound; ++k) {
        const ResultRecord* r = g_arrResults.At(static_cast<std::size_t>(k));
        int nPairs = 0;
        for (int i = 0; i < r->nCount; ++i)
            for (int nImage : arrImages)
                if (table.m_pOrder[r->byItem()[i]]->nImage == nImage)
                    ++nPairs;
        if (bExtract ? nPairs == static_cast<int>(arrImages.size()) : nPairs == 0)
            arrOut.push_back(r);
    }
    return arrOut.size();
}

void Filter(benchmark::State& state, bool bExtract)
{
    const ItemTable& table = DvdResults();
    const std::vector<int> arrImages = Selected(table);
    ResultView view;
    std::vector<const ResultRecord*> arrBase;
    double dBase = 0;
    double dOurs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(PairwiseFilter(bExtract, arrImages, table, arrBase));
        auto t1 = Clock::now();
        if (bExtract)
            view.Extract(arrImages, false, table);
        else
            view.Exclude(arrImages, false, table);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(view.m_arrView.data());
        const double dO = std::chrono::duration<double>(t2 - t1).count();
        dBase += std::chrono::duration<double>(t1 - t0).count();
        dOurs += dO;
        state.SetIterationTime(dO);
    }
    const double nIter = static_cast<double>(state.iterations());
    state.counters["pairwise_ms"] = dBase / nIter * 1e3;
    state.counters["ours_ms"] = dOurs / nIter * 1e3;
    state.counters["ratio"] = dOurs / dBase;
    state.counters["kept"] = view.m_nViewCount;
    state.counters["results"] = PublishedResultCount();
}

void BM_Extract3(benchmark::State& state)
{
    Filter(state, true);
}
void BM_Exclude3(benchmark::State& state)
{
    Filter(state, false);
}

}  // namespace

BENCHMARK(BM_Extract3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exclude3)->UseManualTime()->Unit(benchmark::kMillisecond);
