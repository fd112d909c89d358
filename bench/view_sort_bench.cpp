// The clicks on the result list's headers against std::stable_sort (or, for the quick sort on a
// million results, std::sort) of the same pointers by the same key, single-threaded, on identical
// copies in the same iteration. "ratio" is ours / baseline.
//
// Arguments: the number of results of the DVD workload (1000000, or 40000000 for a list of tens
// of millions), and the view's order before the click: 0 the order found, 1 a fixed shuffle,
// 2 sorted by total (state 1, from where a click on "詳細" goes back to the order found). Ours
// uses the cores this process may run on (taskset chooses them), the baseline one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "dvd_workload.h"
#include "results/result_view.h"
#include "search/helper_threads.h"

namespace {

using RecordPtr = ResultView::RecordPtr;
using Clock = std::chrono::steady_clock;

std::vector<RecordPtr> Input(int nResults, int nShape)
{
    DvdResults(nResults);
    ResultView view;
    view.ShowAllResults();
    std::vector<RecordPtr> arr(view.m_arrView.begin(), view.m_arrView.end());
    if (nShape == 1)
        std::shuffle(arr.begin(), arr.end(), std::mt19937(42));
    if (nShape == 2)
        std::stable_sort(arr.begin(), arr.end(),
                         [](RecordPtr a, RecordPtr b) { return a->dwTotal < b->dwTotal; });
    return arr;
}

template <class Baseline>
void Compare(benchmark::State& state, Baseline baseline, int nColumn, SortFamily eFamily)
{
    const std::vector<RecordPtr> arrInput =
        Input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<double> arrStd, arrOurs;
    for (auto _ : state) {
        std::vector<RecordPtr> arrStdCopy = arrInput;
        auto t0 = Clock::now();
        baseline(arrStdCopy);
        auto t1 = Clock::now();
        ResultView view;
        view.m_arrView.assign(arrInput.begin(), arrInput.end());
        view.m_nViewCount = static_cast<int>(arrInput.size());
        view.m_nResultSort = state.range(1) == 2 ? 2 : 0;  // sorted by total, shown ascending
        auto t2 = Clock::now();
        view.ClickColumn(nColumn, eFamily);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(arrStdCopy.data());
        benchmark::DoNotOptimize(view.m_arrView.data());
        arrStd.push_back(std::chrono::duration<double>(t1 - t0).count());
        arrOurs.push_back(std::chrono::duration<double>(t3 - t2).count());
        state.SetIterationTime(arrOurs.back());
    }
    std::sort(arrStd.begin(), arrStd.end());
    std::sort(arrOurs.begin(), arrOurs.end());
    const double dStd = arrStd[arrStd.size() / 2], dOurs = arrOurs[arrOurs.size() / 2];
    state.counters["std_ms"] = dStd * 1e3;
    state.counters["ours_ms"] = dOurs * 1e3;
    state.counters["ratio"] = dOurs / dStd;
    state.counters["results"] = static_cast<double>(arrInput.size());
    state.counters["cores"] = UsableCores();
}

bool ByIndex(RecordPtr a, RecordPtr b)
{
    return a->nIndex < b->nIndex;
}
bool ByTotal(RecordPtr a, RecordPtr b)
{
    return a->dwTotal < b->dwTotal;
}
bool ByCount(RecordPtr a, RecordPtr b)
{
    return a->nCount < b->nCount;
}

template <bool (*fnLess)(RecordPtr, RecordPtr)> void StableSort(std::vector<RecordPtr>& arr)
{
    std::stable_sort(arr.begin(), arr.end(), fnLess);
}
template <bool (*fnLess)(RecordPtr, RecordPtr)> void Sort(std::vector<RecordPtr>& arr)
{
    std::sort(arr.begin(), arr.end(), fnLess);
}

// "合計" with merge and bucket on: ties reversed, as from the order found.
void BM_TotalMerge(benchmark::State& state)
{
    Compare(state, StableSort<ByTotal>, 0, SortFamily::kMergeBucket);
}
void BM_TotalQuick(benchmark::State& state)
{
    Compare(state, Sort<ByTotal>, 0, SortFamily::kQuick);
}
void BM_CountBucket(benchmark::State& state)
{
    Compare(state, StableSort<ByCount>, 2, SortFamily::kMergeBucket);
}
void BM_CountQuick(benchmark::State& state)
{
    Compare(state, Sort<ByCount>, 2, SortFamily::kQuick);
}
void BM_TotalQuickVsStable(benchmark::State& state)
{
    Compare(state, StableSort<ByTotal>, 0, SortFamily::kQuick);
}
void BM_CountQuickVsStable(benchmark::State& state)
{
    Compare(state, StableSort<ByCount>, 2, SortFamily::kQuick);
}
// "詳細" from a view sorted by total: back to the order found.
void BM_Details(benchmark::State& state)
{
    Compare(state, StableSort<ByIndex>, 3, SortFamily::kMergeBucket);
}

void Million(benchmark::internal::Benchmark* b)
{
    b->Args({1000000, 0})->Args({1000000, 1})->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_TotalMerge)->Apply(Million);
BENCHMARK(BM_TotalQuick)->Apply(Million);
BENCHMARK(BM_CountBucket)->Apply(Million);
BENCHMARK(BM_CountQuick)->Apply(Million);
BENCHMARK(BM_Details)->Args({1000000, 2})->UseManualTime()->Unit(benchmark::kMillisecond);
// Tens of millions: run with --benchmark_filter=40000000.
BENCHMARK(BM_TotalMerge)
    ->Args({40000000, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalQuickVsStable)
    ->Args({40000000, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountBucket)
    ->Args({40000000, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountQuickVsStable)
    ->Args({40000000, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Details)
    ->Args({40000000, 2})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
