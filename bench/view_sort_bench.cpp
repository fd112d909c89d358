// The three sorts of the view against the standard library on the same million pointers and
// keys. Each iteration runs the baseline and ours on identical copies, interleaved, so that the
// ratio is measured under the same conditions; "ratio" is ours / baseline.
//
// Input 0: the order found (a view right after a search); input 1: a fixed shuffle of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "dvd_workload.h"
#include "results/result_view.h"

namespace {

using RecordPtr = ResultView::RecordPtr;
using Clock = std::chrono::steady_clock;

std::vector<RecordPtr> Input(int nShape)
{
    DvdResults();
    ResultView view;
    view.ShowAllResults();
    if (nShape == 1)
        std::shuffle(view.m_arrView.begin(), view.m_arrView.end(), std::mt19937(42));
    return view.m_arrView;
}

template <class Baseline, class Ours>
void Compare(benchmark::State& state, Baseline baseline, Ours ours)
{
    const std::vector<RecordPtr> arrInput = Input(static_cast<int>(state.range(0)));
    double dStd = 0;
    double dOurs = 0;
    for (auto _ : state) {
        std::vector<RecordPtr> arrStd = arrInput;
        auto t0 = Clock::now();
        baseline(arrStd);
        auto t1 = Clock::now();
        ResultView view;
        view.m_arrView = arrInput;
        view.m_nViewCount = static_cast<int>(arrInput.size());
        auto t2 = Clock::now();
        ours(view);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(arrStd.data());
        benchmark::DoNotOptimize(view.m_arrView.data());
        const double dO = std::chrono::duration<double>(t3 - t2).count();
        dStd += std::chrono::duration<double>(t1 - t0).count();
        dOurs += dO;
        state.SetIterationTime(dO);
    }
    const double nIter = static_cast<double>(state.iterations());
    state.counters["std_ms"] = dStd / nIter * 1e3;
    state.counters["ours_ms"] = dOurs / nIter * 1e3;
    state.counters["ratio"] = dOurs / dStd;
    state.counters["results"] = static_cast<double>(arrInput.size());
}

bool ByTotal(RecordPtr a, RecordPtr b) { return a->dwTotal < b->dwTotal; }
bool ByCount(RecordPtr a, RecordPtr b) { return a->nCount < b->nCount; }

// A first click on "合計" with merge and bucket on: ties reversed, as from the order found.
void BM_MergeVsStableSort(benchmark::State& state)
{
    Compare(
        state, [](std::vector<RecordPtr>& arr) { std::stable_sort(arr.begin(), arr.end(), ByTotal); },
        [](ResultView& view) { view.ClickColumn(0, SortFamily::kMergeBucket); });
}

void BM_QuickVsSort(benchmark::State& state)
{
    Compare(
        state, [](std::vector<RecordPtr>& arr) { std::sort(arr.begin(), arr.end(), ByTotal); },
        [](ResultView& view) { view.ClickColumn(0, SortFamily::kQuick); });
}

void BM_BucketVsStableSort(benchmark::State& state)
{
    Compare(
        state, [](std::vector<RecordPtr>& arr) { std::stable_sort(arr.begin(), arr.end(), ByCount); },
        [](ResultView& view) { view.ClickColumn(2, SortFamily::kMergeBucket); });
}

}  // namespace

BENCHMARK(BM_MergeVsStableSort)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickVsSort)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketVsStableSort)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
