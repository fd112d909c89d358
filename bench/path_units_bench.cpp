// Sizing a tree of 200,000 files in nested folders, against `du -s --apparent-size` on the same
// tree in the same run, both with a warm cache. Each iteration runs du, then GetPathUnits; the
// counters give both mean times and their ratio (ours / du).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/path_image.h"
#include "data/path_units.h"

// POSIX leaves this declaration to the program. RunDu hands it on, so that du runs in the caller's
// environment.
extern char** environ;

namespace {

constexpr int kTop = 10;  // 10 x 10 x 20 leaf folders of 100 files: 200,000 files
constexpr int kMiddle = 10;
constexpr int kLeaf = 20;
constexpr int kFilesPerLeaf = 100;

// Owns a folder tree on disk for as long as the object lives: the constructor makes it and sums
// the sizes it should measure to, and the destructor deletes it. The benchmarks check their
// results against that sum before they time anything.
class Tree {
public:
    Tree()
    {
        const char* pszTmp = std::getenv("TMPDIR");
        std::string strTemplate =
            std::string(pszTmp != nullptr ? pszTmp : "/tmp") + "/brimlo-bench-XXXXXX";
        if (mkdtemp(strTemplate.data()) == nullptr)
            std::abort();
        m_strRoot = strTemplate;
        // With a fixed seed the file lengths, and so the expected sum, are the same in each run.
        std::mt19937 rng(20261220);
        std::uniform_int_distribution<int> length(0, 9000);
        for (int a = 0; a < kTop; ++a) {
            for (int b = 0; b < kMiddle; ++b) {
                for (int c = 0; c < kLeaf; ++c) {
                    const std::string strDir = m_strRoot + "/t" + std::to_string(a) + "/m" +
                                               std::to_string(b) + "/leaf" + std::to_string(c);
                    MakeDirs(strDir);
                    for (int f = 0; f < kFilesPerLeaf; ++f) {
                        const int nLength = length(rng);
                        MakeSparseFile(strDir + "/file" + std::to_string(f) + ".dat", nLength);
                        // Each file is rounded up by itself with the same 11 that the benchmarks
                        // give GetPathUnits, which makes the sums comparable. Folders add nothing.
                        m_dwExpected += static_cast<std::uint32_t>(UnitsOfLength(nLength, 11));
                    }
                }
            }
        }
    }
    ~Tree()
    {
        // FTW_DEPTH visits a folder after its contents, which remove needs because it fails on a
        // folder that is not empty. FTW_PHYS keeps the walk from following symbolic links, and 64
        // bounds the folders held open at once.
        nftw(
            m_strRoot.c_str(),
            [](const char* psz, const struct stat*, int, struct FTW*) { return remove(psz); }, 64,
            FTW_DEPTH | FTW_PHYS);
    }
    const std::string& Root() const { return m_strRoot; }
    std::uint32_t Expected() const { return m_dwExpected; }

private:
    static void MakeDirs(const std::string& strDir)
    {
        // Makes each parent in turn, from the top down. The search starts at 1 to pass over the
        // leading slash: for /tmp/x/t0 it makes /tmp and /tmp/x, and the call after the loop makes
        // the last part. Folders that exist already make mkdir fail, which is ignored.
        for (std::size_t n = strDir.find('/', 1); n != std::string::npos;
             n = strDir.find('/', n + 1))
            mkdir(strDir.substr(0, n).c_str(), 0755);
        mkdir(strDir.c_str(), 0755);
    }
    // Sparse: the lengths are what is measured, and the tree costs no disk space.
    static void MakeSparseFile(const std::string& strPath, int nLength)
    {
        const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // A missing file or a wrong length would falsify the expected sum, so the program stops
        // here.
        if (nFd < 0 || ftruncate(nFd, nLength) != 0)
            std::abort();
        close(nFd);
    }

    std::string m_strRoot;
    std::uint32_t m_dwExpected = 0;
};

const Tree& TheTree()
{
    // Built by the first benchmark that asks and shared by the rest, since making 200,000 files is
    // slow; it is deleted when the program exits.
    static const Tree tree;
    return tree;
}

double RunDu(const std::string& strRoot)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends du's standard output to /dev/null, so that it does not mix with the benchmark's
    // report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"du", "-s", "--apparent-size", strRoot.c_str(), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int nStatus = 0;
    // The time runs until du has exited, process start included. A du that cannot be started or
    // ends with an error stops the program, as its time would mean nothing.
    if (posix_spawnp(&pid, "du", &actions, nullptr, const_cast<char**>(argv), environ) != 0 ||
        waitpid(pid, &nStatus, 0) != pid || nStatus != 0)
        std::abort();
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_PathUnitsVsDu(benchmark::State& state)
{
    const Tree& tree = TheTree();
    const int nThreads = static_cast<int>(state.range(0));
    RunDu(tree.Root());  // warm the cache for both
    SizingProgress progress;
    // This untimed run checks the result and also counts the files for the counter below. The
    // timed runs pass no progress object, so the counter holds the files of one walk.
    if (GetPathUnits(tree.Root(), 11, &progress, nThreads) != tree.Expected()) {
        state.SkipWithError("wrong size");
        return;
    }
    double dDu = 0;
    double dOurs = 0;
    for (auto _ : state) {
        dDu += RunDu(tree.Root());
        const auto t0 = std::chrono::steady_clock::now();
        // DoNotOptimize counts as a use of the result, so the compiler cannot drop the work being
        // timed.
        benchmark::DoNotOptimize(GetPathUnits(tree.Root(), 11, nullptr, nThreads));
        const double dTime =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        dOurs += dTime;
        state.SetIterationTime(dTime);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["du_ms"] = dDu / n * 1e3;
    state.counters["units_ms"] = dOurs / n * 1e3;
    state.counters["ratio"] = dOurs / dDu;
    state.counters["files"] = static_cast<double>(progress.liFiles.load());
}

// A drop as the window measures it, with the image charge gathered in the same walk, against the
// data sectors alone and against du; in turn, all on a warm cache.
void BM_DropChargeVsUnits(benchmark::State& state)
{
    const Tree& tree = TheTree();
    const int nThreads = static_cast<int>(state.range(0));
    RunDu(tree.Root());
    // The walk that gathers the image charge must still find the same data sectors as the plain
    // one, or the two times would not compare like with like.
    if (MeasurePathForImage(tree.Root(), nullptr, nThreads).dwSector != tree.Expected()) {
        state.SkipWithError("wrong size");
        return;
    }
    double dDu = 0;
    double dUnits = 0;
    double dCharge = 0;
    for (auto _ : state) {
        dDu += RunDu(tree.Root());
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(GetPathUnits(tree.Root(), 11, nullptr, nThreads));
        dUnits += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(MeasurePathForImage(tree.Root(), nullptr, nThreads));
        const double dTime =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        dCharge += dTime;
        state.SetIterationTime(dTime);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["du_ms"] = dDu / n * 1e3;
    state.counters["units_ms"] = dUnits / n * 1e3;
    state.counters["charge_ms"] = dCharge / n * 1e3;
    // What gathering the charge costs on top of plain sizing: 1.1 would mean a tenth more time.
    state.counters["ratio"] = dCharge / dUnits;
    state.counters["ratio_du"] = dCharge / dDu;
}

}  // namespace

// The number of iterations is fixed because the library would otherwise choose it from the manual
// time, which leaves out the du runs of each iteration.
BENCHMARK(BM_DropChargeVsUnits)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Argument: threads reading folders (0: the default the window uses).
BENCHMARK(BM_PathUnitsVsDu)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
