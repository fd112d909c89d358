// The enumeration into the packed result store against the same enumeration storing each record
// in its own heap allocation with a growing vector of pointers, and brimlo-search end to end
// against a program that stores its results that way (alloc_search).
//
// Every measured round runs in a child process of its own, so that like meets like: a first
// search meets the state of a program just started (a fresh store, a fresh heap, pages never
// touched), and a warm search follows searches of the same workload in the same child (our kept
// blocks, against a heap told to keep what it was given back). Each iteration runs all of them,
// ours and the baseline's alternating in order.
//
// In a virtual machine that reports freed memory to its host (free page reporting, as where these
// figures were taken), the host takes such memory back, and the first touch of it costs a fault in
// the host on top of the kernel's clearing, up to ten times the clearing alone. How much of it a
// child meets depends on what ran before it and when, not on the program measured. So before each
// first-search child the bench touches and frees more memory than any child uses: both programs'
// first searches then meet free memory as a machine without a host has it.
// The Tight cases are the honest form instead: before each first-search child the bench fills
// memory with file cache until little is free, and touches nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "alloc_sink.h"
#include "cache_fill.h"
#include "search/block_supply.h"
#include "search/enumerator.h"
#include "search/search_globals.h"
#include "workloads.h"

extern char** environ;

namespace {

constexpr int kWarmRounds = 4;  // the first warms up; the median of the others is taken

Workload WorkloadNamed(const std::string& strName)
{
    if (strName == "ManySmall")
        return ManySmallWorkload();
    if (strName == "Full")
        return FullWorkload();
    return DvdWorkload();
}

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

double Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The child: nRounds searches of one workload, one line each: seconds, bytes, results, items.
int RunChild(const std::string& strWorkload, const std::string& strKind, int nRounds)
{
    const Workload w = WorkloadNamed(strWorkload);
    const bool bBaseline = strKind == "baseline";
    if (strKind == "ours-small")
        BlockSupply::s_eHugePages = BlockSupply::HugePages::kNever;
    else if (strKind == "ours-huge")
        BlockSupply::s_eHugePages = BlockSupply::HugePages::kAlways;
    if (bBaseline && nRounds > 1) {
        // Warm rounds: what the heap was given back stays for the next round, as our store
        // keeps its blocks.
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_ARENA_MAX, 1);  // the worker's heap is the one that keeps it
    }
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        Prepare(w);
        double d = 0;
        std::size_t cb = 0, cbHuge = 0, nResults = 0, nItems = 0;
        std::uint64_t nsPrepare = 0;  // a block's preparation by the helpers, on average
        // As the program runs it: the search on a thread of its own.
        if (bBaseline) {
            AllocSink sink;
            const std::size_t cbBefore = HeapInUse();
            const auto t0 = std::chrono::steady_clock::now();
            std::thread worker([&sink] { Enumerator<AllocSink>(sink).Run(0); });
            worker.join();
            d = Since(t0);
            cb = HeapInUse() - cbBefore;
            nResults = sink.arr.size();
            sink.Clear();
        } else {
            const std::uint64_t nPrepared = BlockSupply::s_nPrepared.load();
            const std::uint64_t nsPreparing = BlockSupply::s_nsPreparing.load();
            const auto t0 = std::chrono::steady_clock::now();
            std::thread worker([] { SearchThreadProc(0, nullptr); });
            worker.join();
            d = Since(t0);
            cb = g_arrResults.BytesUsed();
            cbHuge = MemInfoBytesOf("/proc/self/smaps_rollup", "AnonHugePages");
            if (BlockSupply::s_nPrepared.load() > nPrepared)
                nsPrepare = (BlockSupply::s_nsPreparing.load() - nsPreparing) /
                            (BlockSupply::s_nPrepared.load() - nPrepared);
            nResults = static_cast<std::size_t>(PublishedResultCount());
            for (std::size_t k = 0; k < nResults; ++k)
                nItems += static_cast<std::size_t>(g_arrResults.At(k)->nCount);
            ClearResults();
        }
        std::printf("%.9f %zu %zu %zu %zu %llu\n", d, cb, nResults, nItems, cbHuge,
                    static_cast<unsigned long long>(nsPrepare));
    }
    return 0;
}

// Runs argv to its end with standard output read back (or dropped); returns the wall time.
double Spawn(const std::vector<std::string>& arrArgs, std::string* pstrOut)
{
    std::vector<char*> argv;
    for (const std::string& s : arrArgs)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    int afd[2];
    if (pipe(afd) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pstrOut)
        posix_spawn_file_actions_adddup2(&actions, afd[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, afd[0]);
    posix_spawn_file_actions_addclose(&actions, afd[1]);
    pid_t pid;
    const auto t0 = std::chrono::steady_clock::now();
    const int nErr = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(afd[1]);
    if (nErr == 0 && pstrOut) {
        char buf[4096];
        ssize_t n;
        while ((n = read(afd[0], buf, sizeof buf)) > 0)
            pstrOut->append(buf, static_cast<std::size_t>(n));
    }
    close(afd[0]);
    int nStatus = 0;
    if (nErr != 0 || waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) ||
        WEXITSTATUS(nStatus) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return Since(t0);
}

struct Round {
    double d;
    std::size_t cb, nResults, nItems, cbHuge;  // cbHuge: huge pages held after the search
    unsigned long long nsPrepare;              // a block's preparation, on average
};

// Touches kBackedBytes of fresh memory and gives it back (see the note at the top).
constexpr std::size_t kBackedBytes = 512u << 20;
void TouchAndFree()
{
    void* p =
        mmap(nullptr, kBackedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return;
    madvise(p, kBackedBytes, MADV_HUGEPAGE);
    std::vector<std::thread> arrThreads;
    for (std::size_t k = 0; k < 4; ++k)
        arrThreads.emplace_back([p, k] {
            const std::size_t cbPart = kBackedBytes / 4;
            madvise(static_cast<char*>(p) + k * cbPart, cbPart, MADV_POPULATE_WRITE);
        });
    for (std::thread& t : arrThreads)
        t.join();
    munmap(p, kBackedBytes);
}

// The honest form of a first search on a machine whose memory is full of cache: before each
// first-search child the cache is filled until at most kTightFree bytes are free, with no touch
// and free. The file lies in BRIMLO_BENCH_CACHE_DIR, /var/tmp by default.
constexpr std::size_t kTightFree = 384u << 20;
CacheFill& TheCacheFill()
{
    const char* pszDir = std::getenv("BRIMLO_BENCH_CACHE_DIR");
    static CacheFill s_fill(pszDir != nullptr ? pszDir : "/var/tmp");
    return s_fill;
}

// The kinds of child: our store as it chooses its pages, the baseline, and our store with its
// fresh blocks on small pages only or on huge pages always, first searches only, to set the
// choice against both.
enum Kind { kOurs, kBaseline, kOursSmall, kOursHuge, kKinds };
const char* const kKindNames[kKinds] = {"ours", "baseline", "ours-small", "ours-huge"};

// What memory a first-search child meets: memory touched and freed just before (backed), memory
// full of cache (tight), or memory left alone for a while, which a host that takes back free
// memory has then taken (quiet).
enum class Form { kBacked, kTight, kQuiet };
constexpr auto kQuietWait = std::chrono::seconds(4);

std::vector<Round> ChildRounds(const std::string& strWorkload, Kind eKind, int nRounds, Form eForm)
{
    if (nRounds == 1 && eForm == Form::kBacked)
        TouchAndFree();
    if (nRounds == 1 && eForm == Form::kQuiet)
        std::this_thread::sleep_for(kQuietWait);
    std::string strOut;
    Spawn({"/proc/self/exe", "--child", strWorkload, kKindNames[eKind], std::to_string(nRounds)},
          &strOut);
    std::vector<Round> arr;
    const char* p = strOut.c_str();
    Round r;
    int nRead = 0;
    while (std::sscanf(p, "%lf %zu %zu %zu %zu %llu%n", &r.d, &r.cb, &r.nResults, &r.nItems,
                       &r.cbHuge, &r.nsPrepare, &nRead) == 6) {
        arr.push_back(r);
        p += nRead;
    }
    return arr;
}

double Median(std::vector<double> arr)
{
    std::sort(arr.begin(), arr.end());
    return arr[arr.size() / 2];
}

// A warm search: the median of the rounds after the first.
double WarmSeconds(const std::vector<Round>& arr)
{
    std::vector<double> arrD;
    for (std::size_t k = 1; k < arr.size(); ++k)
        arrD.push_back(arr[k].d);
    return Median(arrD);
}

void BM_Search(benchmark::State& state, const char* pszWorkload, Form eForm)
{
    const bool bTight = eForm == Form::kTight;
    if (bTight && !TheCacheFill().IsMade()) {
        state.SkipWithError("no cache file could be made");
        return;
    }
    std::vector<double> arrFirsts[kKinds], arrPrepare[kKinds], arrWarm, arrBaseWarm, arrFree,
        arrHugeShare;
    Round first{}, baseFirst{};
    int nIteration = 0;
    for (auto _ : state) {
        // The kinds take turns at going first, as the memory each meets depends on the one before.
        for (int k = 0; k < kKinds; ++k) {
            const auto eKind = static_cast<Kind>((k + nIteration) % kKinds);
            if (bTight)
                TheCacheFill().Fill(kTightFree);
            if (eKind == kOurs)
                arrFree.push_back(static_cast<double>(MemInfoBytes("MemFree")) / (1 << 20));
            const std::vector<Round> arrOne = ChildRounds(pszWorkload, eKind, 1, eForm);
            arrFirsts[eKind].push_back(arrOne.at(0).d);
            arrPrepare[eKind].push_back(static_cast<double>(arrOne.at(0).nsPrepare) * 1e-6);
            if (eKind == kOurs)
                arrHugeShare.push_back(static_cast<double>(arrOne.at(0).cbHuge) /
                                       static_cast<double>(arrOne.at(0).cb));
            if (eKind == kOurs)
                first = arrOne.at(0);
            if (eKind == kBaseline)
                baseFirst = arrOne.at(0);
            if (eKind == kOurs || eKind == kBaseline)
                (eKind == kBaseline ? arrBaseWarm : arrWarm)
                    .push_back(WarmSeconds(ChildRounds(pszWorkload, eKind, kWarmRounds, eForm)));
        }
        ++nIteration;
        state.SetIterationTime(arrFirsts[kOurs].back());
    }
    const double dResults = static_cast<double>(first.nResults);
    const double dMeanCount = static_cast<double>(first.nItems) / dResults;
    const double dFirst = Median(arrFirsts[kOurs]), dWarm = Median(arrWarm);
    const double dBaseFirst = Median(arrFirsts[kBaseline]), dBaseWarm = Median(arrBaseWarm);
    const double dSmallFirst = Median(arrFirsts[kOursSmall]);
    const double dHugeFirst = Median(arrFirsts[kOursHuge]);
    state.counters["results"] = dResults;
    state.counters["free_mib"] = Median(arrFree);  // before the first searches
    state.counters["first_ns"] = dFirst / dResults * 1e9;
    state.counters["warm_ns"] = dWarm / dResults * 1e9;
    state.counters["first_vs_warm"] = dFirst / dWarm;
    // Must stay at most 1 (within the noise): the pages chosen against small pages only.
    state.counters["first_vs_small"] = dFirst / dSmallFirst;
    state.counters["small_first_ns"] = dSmallFirst / dResults * 1e9;
    state.counters["huge_first_ns"] = dHugeFirst / dResults * 1e9;
    // The slowest first search of each kind: a stall of the kernel shows here, not in a median.
    auto maxNs = [&](Kind eKind) {
        return *std::max_element(arrFirsts[eKind].begin(), arrFirsts[eKind].end()) / dResults * 1e9;
    };
    state.counters["first_max_ns"] = maxNs(kOurs);
    state.counters["small_first_max_ns"] = maxNs(kOursSmall);
    state.counters["huge_first_max_ns"] = maxNs(kOursHuge);
    // How long the helpers took to prepare a 2 MiB block in the first searches, against how long
    // a warm search takes to fill one: beyond twice that (two helpers), the writer waits.
    state.counters["prepare_ms"] = Median(arrPrepare[kOurs]);
    state.counters["small_prepare_ms"] = Median(arrPrepare[kOursSmall]);
    state.counters["huge_prepare_ms"] = Median(arrPrepare[kOursHuge]);
    state.counters["warm_fill_ms"] =
        dWarm / (static_cast<double>(first.cb) / static_cast<double>(BlockSupply::kBlock)) * 1e3;
    // How much of the store the chosen pages put on huge pages (median over the iterations).
    state.counters["huge_share"] = Median(arrHugeShare);
    state.counters["base_first_ns"] = dBaseFirst / dResults * 1e9;
    state.counters["base_warm_ns"] = dBaseWarm / dResults * 1e9;
    state.counters["speedup_first"] = dBaseFirst / dFirst;
    state.counters["speedup_warm"] = dBaseWarm / dWarm;
    state.counters["bytes_per_result"] = static_cast<double>(first.cb) / dResults;
    state.counters["base_bytes_per_result"] = static_cast<double>(baseFirst.cb) / dResults;
    // Must stay at most 1: bytes per result against 1.1 x (12 + nCount + 8).
    state.counters["bytes_vs_bound"] =
        static_cast<double>(first.cb) / dResults / (1.1 * (20.0 + dMeanCount));
}

// brimlo-search --count as a whole process against alloc_search with the same arguments.
void BM_CommandLine(benchmark::State& state, const char* pszWorkload)
{
    const Workload w = WorkloadNamed(pszWorkload);
    std::string strSectors;
    for (std::uint32_t dw : w.arrSizes)
        strSectors += (strSectors.empty() ? "" : ",") + std::to_string(dw);
    const std::vector<std::string> arrTail = {"--sectors", strSectors,
                                              "--target",  std::to_string(w.dwTarget),
                                              "--limit",   std::to_string(w.nLimit),
                                              "--count"};
    std::vector<std::string> arrOurs = {BRIMLO_SEARCH_BIN}, arrBase = {ALLOC_SEARCH_BIN};
    arrOurs.insert(arrOurs.end(), arrTail.begin(), arrTail.end());
    arrBase.insert(arrBase.end(), arrTail.begin(), arrTail.end());
    std::vector<double> arrOursD, arrBaseD;
    bool bBaselineFirst = false;
    for (auto _ : state) {
        bBaselineFirst = !bBaselineFirst;
        if (bBaselineFirst)
            arrBaseD.push_back(Spawn(arrBase, nullptr));
        arrOursD.push_back(Spawn(arrOurs, nullptr));
        if (!bBaselineFirst)
            arrBaseD.push_back(Spawn(arrBase, nullptr));
        state.SetIterationTime(arrOursD.back());
    }
    state.counters["ours_ms"] = Median(arrOursD) * 1e3;
    state.counters["baseline_ms"] = Median(arrBaseD) * 1e3;
    state.counters["speedup"] = Median(arrBaseD) / Median(arrOursD);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Search, DVD, "DVD", Form::kBacked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_Search, ManySmall, "ManySmall", Form::kBacked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_Search, Full, "Full", Form::kBacked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Search, TightDVD, "DVD", Form::kTight)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_Search, TightManySmall, "ManySmall", Form::kTight)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_Search, QuietDVD, "DVD", Form::kQuiet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_Search, QuietManySmall, "ManySmall", Form::kQuiet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_CommandLine, DVD, "DVD")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK_CAPTURE(BM_CommandLine, ManySmall, "ManySmall")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], argv[3], std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
