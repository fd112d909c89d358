// The plan over several discs against first-fit decreasing on the same table in the same
// iteration: the time of each and the discs each needs. The plan over folder trees against a
// splitter that places the files one by one onto the first disc with room: time, discs, the
// least fill of a disc but the last, and the plan's peak heap per file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "plan/bin_pack.h"
#include "plan/disc_plan.h"
#include "plan/tree_plan.h"
#include "plan_baselines.h"
#include "tree_workloads.h"
#include "workloads.h"

namespace {

// Heap bytes in use now, and the most in use since the peak was last set. They are atomic because
// operator new and delete may run on several threads at once.
std::atomic<std::int64_t> g_liLive{0};
std::atomic<std::int64_t> g_liPeak{0};

void CountAlloc(void* p)
{
    // fetch_add returns the value from before, so the block's size is added once more to get the
    // new total.
    const std::int64_t li = g_liLive.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
                            static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t liPeak = g_liPeak.load();
    // Raises the peak unless another thread has raised it further. A failed exchange loads the
    // current peak into liPeak: with li = 500 and a peak that went from 300 to 600 meanwhile, the
    // loop ends and 600 stays.
    while (li > liPeak && !g_liPeak.compare_exchange_weak(liPeak, li)) {
    }
}

}  // namespace

// Replaces the allocator for the whole program, so the planner's containers are counted without
// any change to them. malloc(0) may return null, which would look like a failure, hence at least 1
// byte.
void* operator new(std::size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    CountAlloc(p);
    return p;
}
void operator delete(void* p) noexcept  // NOLINT: pairs with the operator new above
{
    if (p == nullptr)
        return;
    // The size has to be read before the block is freed. It is the same usable size that was added
    // on allocation, so the live count returns to where it was.
    g_liLive.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    // The size passed in is the one asked for and may be smaller than the usable size counted, so
    // it is ignored.
    operator delete(p);
}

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
    // The call returns the number of discs and sets each row's disc in arrDisc. Sizes 60, 50 and
    // 40 on discs of 100 go to discs 0, 1 and 0, giving fills of 100 and 50: one full disc, and a
    // first disc of 100. Reading arrFill[0] needs at least one row.
    std::vector<std::uint64_t> arrFill(
        static_cast<std::size_t>(FirstFitDecreasing(arrSizes, w.dwTarget, arrDisc)), 0);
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
        // Both planners run in each iteration on the same sizes, but only this one's time is
        // reported to the library; first-fit goes into its own sum.
        plan = MakeDiscPlan(w.arrSizes, 0, w.dwTarget);
        const double d = Seconds(t0);
        state.SetIterationTime(d);
        dPlan += d;
        t0 = std::chrono::steady_clock::now();
        nFirstFit = FirstFitDecreasingDiscs(w.arrSizes, 0, w.dwTarget);
        dFirstFit += Seconds(t0);
    }
    const auto n = static_cast<double>(state.iterations());
    // The figures on discs come from the last iteration's plan, the times from all iterations.
    state.counters["discs"] = static_cast<double>(plan.arrDiscs.size());
    state.counters["ffd_discs"] = nFirstFit;
    state.counters["bound"] = plan.nBound;
    state.counters["optimal"] = plan.bLeast;
    state.counters["first_disc"] =
        plan.arrDiscs.empty() ? 0.0 : static_cast<double>(plan.arrDiscs[0].liTotal);
    double dFull = 0;
    for (const PlanDisc& disc : plan.arrDiscs)
        dFull += disc.liTotal == w.dwTarget ? 1 : 0;
    state.counters["full_discs"] = dFull;
    // Both counters are created by this call and filled through references. The counters live in a
    // std::map, where adding the second does not move the first.
    FirstFitFills(w, state.counters["ffd_full_discs"].value,
                  state.counters["ffd_first_disc"].value);
    state.counters["ms"] = dPlan / n * 1e3;
    state.counters["ffd_ms"] = dFirstFit / n * 1e3;
    state.counters["vs_ffd"] = dPlan / dFirstFit;
}

// One item, the tree's top folder, on discs of dwTarget; the baseline on the tree's files in the
// tree's order.
void BM_TreePlan(benchmark::State& state, MadeNode (*pfnTree)(std::uint64_t),
                 std::uint64_t liTarget)
{
    MadeSource source({pfnTree(1)});
    std::vector<std::uint64_t> arrFiles;
    // Only the sizes are kept, as the baseline knows nothing of folders.
    for (const auto& file : source.Files())
        arrFiles.push_back(file.second);
    const std::vector<TreeItem> arrItems = source.Items();
    double dPlan = 0, dBaseline = 0, dBytes = 0;
    DiscPlan plan;
    int nBaseline = 0;
    for (auto _ : state) {
        // Frees the last iteration's plan before the live bytes are read. Otherwise it would count
        // as memory in use beforehand, and freeing it during the call would hide part of what the
        // new plan needs.
        plan = DiscPlan();
        const std::int64_t liBefore = g_liLive.load();
        // Starting the peak at the current level makes the later difference the growth during the
        // call alone: 10 MB in use before and a peak of 14 MB give 4 MB.
        g_liPeak.store(liBefore);
        auto t0 = std::chrono::steady_clock::now();
        plan = MakeTreePlan(arrItems, 0, liTarget, &source);
        const double d = Seconds(t0);
        // Read before the baseline runs, whose own allocations could raise the peak.
        dBytes = static_cast<double>(g_liPeak.load() - liBefore);
        state.SetIterationTime(d);
        dPlan += d;
        t0 = std::chrono::steady_clock::now();
        nBaseline = FileByFileFirstFit(arrFiles, liTarget);
        dBaseline += Seconds(t0);
    }
    const auto n = static_cast<double>(state.iterations());
    double dLeast = 1.0;
    // The last disc takes what is left over and says little about the packing, so it is left out.
    // Writing d + 1 < size also keeps an empty plan from wrapping below zero; with one disc or
    // none the least fill stays at 100 percent.
    for (std::size_t d = 0; d + 1 < plan.arrDiscs.size(); ++d)
        dLeast = std::min(dLeast, static_cast<double>(plan.arrDiscs[d].liTotal) /
                                      static_cast<double>(liTarget));
    std::uint64_t liTotal = 0;
    for (std::uint64_t li : arrFiles)
        liTotal += li;
    state.counters["files"] = static_cast<double>(arrFiles.size());
    state.counters["discs"] = static_cast<double>(plan.arrDiscs.size());
    // The total divided by the target, rounded up: 250 sectors on discs of 100 need at least (250
    // + 99) / 100 = 3.
    state.counters["bound"] = static_cast<double>((liTotal + liTarget - 1) / liTarget);
    state.counters["ff_discs"] = nBaseline;
    state.counters["least_fill_pct"] = 100.0 * dLeast;
    state.counters["last_fill_pct"] =
        plan.arrDiscs.empty() ? 0.0
                              : 100.0 * static_cast<double>(plan.arrDiscs.back().liTotal) /
                                    static_cast<double>(liTarget);
    state.counters["split"] = plan.nSplitFolders;
    // The peak growth of the last iteration's plan, shared out over the files of the tree.
    state.counters["bytes_per_file"] = dBytes / static_cast<double>(arrFiles.size());
    state.counters["ms"] = dPlan / n * 1e3;
    state.counters["ff_ms"] = dBaseline / n * 1e3;
    state.counters["vs_ff"] = dPlan / dBaseline;
}

}  // namespace

// The photo tree is planned for both disc sizes, so the two results differ only by the target.
BENCHMARK_CAPTURE(BM_TreePlan, PhotosDvd, PhotoArchive, kDvdTarget)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreePlan, PhotosBd, PhotoArchive, kBdTarget)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreePlan, LargeBd, LargeArchive, kBdTarget)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreePlan, FlatBd, FlatArchive, kBdTarget)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, ManySmall, ManySmallWorkload)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, DVD, DvdWorkload)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, ManyLarge, ManyLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
