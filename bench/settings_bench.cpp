// Loading and saving 10,000 targets against plain stream I/O of the same bytes, timed in the same
// iterations, with a cold heap, with every page fresh, and with a warm heap. Loading is what the
// start does: the file read and parsed once, every target and the options read; its baseline
// reads the same file line by line with std::getline. Saving is what the shutdown does: every
// target and option written into the copy in memory and the whole file replaced once (temporary
// file, fsync, rename, fsync of the folder); its baseline writes the same bytes with an
// std::ofstream and fsyncs them. "ratio" is ours / baseline; "faults" counts the pages our side
// met fresh (minor page faults) per iteration.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/app_options.h"
#include "settings/settings_file.h"
#include "settings/target_list.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The thread's processor time: loading waits for nothing (the file is in the page cache), and on
// a shared machine the wall clock also counts the time other programs had the processor.
struct ThreadClock {
    static std::chrono::duration<double> now()
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::duration<double>(static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9);
    }
};

constexpr int kTargets = 10000;

// The pages this thread has met fresh so far: each costs the kernel a fault, zeroing and
// accounting, some microseconds on a virtual machine.
long FreshPages()
{
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

enum class Heap {
    // The allocator as it comes: from the second iteration on it mostly hands out again what the
    // last one freed, as a second load in one process would meet it.
    kCold,
    // Every free page given back to the kernel before each iteration: both sides meet every page
    // they touch fresh, as the first load of a process does.
    kFresh,
    kWarm,  // the allocator keeps what is freed (KeepFreedMemory)
};

// A folder on the disk (not in memory), removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string strTemplate = (fs::temp_directory_path() / "brimlo-bench-XXXXXX").string();
        if (mkdtemp(strTemplate.data()))
            m_path = strTemplate;
    }
    ~BenchFolder()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    fs::path operator/(const char* pszName) const { return m_path / pszName; }

private:
    fs::path m_path;
};

// The targets a user keeps; a different prefix gives a different file of the same shape.
void FillTargets(TargetList& list, char cPrefix)
{
    for (int i = 0; i < kTargets; ++i)
        list.Add(std::string(1, cPrefix) + " 片面 DVD-R " + std::to_string(i),
                 static_cast<std::uint32_t>(2294922 + i));
}

// The shutdown's writes and the one save.
bool SaveTargets(SettingsFile& file, TargetList& list)
{
    list.Save(file, kTargets - 1);
    WriteAppOptions(file, AppOptions{});
    return file.Save();
}

// The file of 10,000 targets that a shutdown writes.
bool WriteTargetsFile(const fs::path& path)
{
    SettingsFile file(path.string(), std::string());
    TargetList list;
    FillTargets(list, 'A');
    return file.Load() && SaveTargets(file, list);
}

// Times per iteration of both sides (seconds summed over the iterations), their ratio, and the
// fresh pages our side met per iteration.
void Report(benchmark::State& state, const char* pszBaseline, double dBase, double dOurs,
            long nFaults, const fs::path& path)
{
    const double nIter = static_cast<double>(state.iterations());
    state.counters[pszBaseline] = dBase / nIter * 1e3;
    state.counters["ours_ms"] = dOurs / nIter * 1e3;
    state.counters["ratio"] = dOurs / dBase;
    state.counters["faults"] = static_cast<double>(nFaults) / nIter;
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}

// Before an iteration of the fresh-page runs: what the allocator holds free goes back to the
// kernel, so both sides meet every page they touch fresh, as a program's first load does.
void PrepareHeap(Heap eHeap)
{
    if (eHeap == Heap::kFresh)
        malloc_trim(0);
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// From now on the allocator keeps what is freed (the heap of a process that has run a while):
// every iteration then finds its memory where the last one left it, instead of paying the
// kernel for fresh pages again, which the baselines, using little memory, never do.
void KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

void Load10000Targets(benchmark::State& state, Heap eHeap)
{
    const BenchFolder folder;
    const fs::path path = folder / "Brimlo.ini";
    if (!WriteTargetsFile(path))
        state.SkipWithError("cannot write the settings file");
    double dBase = 0, dOurs = 0;
    std::size_t nLines = 0;
    long nFaults = 0;
    for (auto _ : state) {
        PrepareHeap(eHeap);
        const auto t0 = ThreadClock::now();
        {
            std::ifstream in(path);
            std::string strLine;
            nLines = 0;
            while (std::getline(in, strLine))
                ++nLines;
            benchmark::DoNotOptimize(strLine.data());
        }
        auto t1 = ThreadClock::now();
        auto t2 = t1;
        {
            // Until the window's start has read everything; the copy and the list then live on
            // until the shutdown, so freeing them is no part of loading.
            const long nFaults0 = FreshPages();
            t1 = ThreadClock::now();
            SettingsFile file(path.string(), std::string());
            TargetList list;
            int nSel = -1;
            file.Load();
            list.Load(file, nSel);
            const AppOptions options = ReadAppOptions(file);
            t2 = ThreadClock::now();
            nFaults += FreshPages() - nFaults0;
            benchmark::DoNotOptimize(options);
            if (list.Count() != kTargets || nSel != kTargets - 1)
                state.SkipWithError("targets lost");
        }
        const double dO = std::chrono::duration<double>(t2 - t1).count();
        dBase += std::chrono::duration<double>(t1 - t0).count();
        dOurs += dO;
        state.SetIterationTime(dO);
    }
    Report(state, "getline_ms", dBase, dOurs, nFaults, path);
    state.counters["lines"] = static_cast<double>(nLines);
}

void Save10000Targets(benchmark::State& state, Heap eHeap)
{
    const BenchFolder folder;
    const fs::path path = folder / "Brimlo.ini", plain = folder / "plain.ini";
    if (!WriteTargetsFile(path))
        state.SkipWithError("cannot write the settings file");
    double dBase = 0, dOurs = 0;
    long nFaults = 0;
    char cPrefix = 'A';
    for (auto _ : state) {
        // Not timed: the start, and a list that differs from the file's, so the save must write.
        state.PauseTiming();
        cPrefix = cPrefix == 'A' ? 'B' : 'A';
        SettingsFile file(path.string(), std::string());
        file.Load();
        TargetList list;
        FillTargets(list, cPrefix);
        PrepareHeap(eHeap);
        state.ResumeTiming();

        const long nFaults0 = FreshPages();
        const auto t0 = Clock::now();
        if (!SaveTargets(file, list))
            state.SkipWithError("save failed");
        const auto t1 = Clock::now();
        nFaults += FreshPages() - nFaults0;

        state.PauseTiming();
        const std::string strBytes = ReadBytes(path);
        state.ResumeTiming();
        const auto t2 = Clock::now();
        {
            std::ofstream out(plain, std::ios::binary | std::ios::trunc);
            out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
            out.close();
            const int fd = open(plain.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || fsync(fd) != 0)
                state.SkipWithError("fsync failed");
            close(fd);
        }
        const auto t3 = Clock::now();
        const double dO = std::chrono::duration<double>(t1 - t0).count();
        dOurs += dO;
        dBase += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(dO);
    }
    Report(state, "ofstream_fsync_ms", dBase, dOurs, nFaults, path);
}

// A start and a shutdown as the program meets them, with a heap that has not held so much yet.
void BM_Load10000Targets(benchmark::State& state)
{
    Load10000Targets(state, Heap::kCold);
}
void BM_Save10000Targets(benchmark::State& state)
{
    Save10000Targets(state, Heap::kCold);
}
// The same with every page fresh, as the first load and the first save of a process meet them.
void BM_Load10000TargetsFreshPages(benchmark::State& state)
{
    Load10000Targets(state, Heap::kFresh);
}
void BM_Save10000TargetsFreshPages(benchmark::State& state)
{
    Save10000Targets(state, Heap::kFresh);
}
// The same with the heap warm (run after the others, as the setting stays).
void BM_Load10000TargetsWarmHeap(benchmark::State& state)
{
    KeepFreedMemory();
    Load10000Targets(state, Heap::kWarm);
}
void BM_Save10000TargetsWarmHeap(benchmark::State& state)
{
    KeepFreedMemory();
    Save10000Targets(state, Heap::kWarm);
}

}  // namespace

BENCHMARK(BM_Load10000Targets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save10000Targets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load10000TargetsFreshPages)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save10000TargetsFreshPages)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load10000TargetsWarmHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save10000TargetsWarmHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
