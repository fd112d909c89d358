// The memory budget of a search: the control groups' limits read from small trees of files laid
// out as the kernel shows them, the reserve, and a real address-space limit in a child process.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "search/memory_budget.h"
#include "temp_tree.h"

namespace {

constexpr std::size_t kMiB = 1u << 20;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

void WriteText(const std::string& strPath, const std::string& strText)
{
    std::ofstream(strPath) << strText;
}

// A control group folder with its limit, its use and its inactive file cache.
void Group(const TempTree& tree, const std::string& strRel, bool bVersion2, const char* pszLimit,
           std::size_t cbUsage, std::size_t cbInactive)
{
    tree.Dir(strRel);
    const std::string strDir = tree.Path(strRel);
    WriteText(strDir + (bVersion2 ? "/memory.max" : "/memory.limit_in_bytes"),
              std::string(pszLimit) + "\n");
    WriteText(strDir + (bVersion2 ? "/memory.current" : "/memory.usage_in_bytes"),
              std::to_string(cbUsage) + "\n");
    WriteText(strDir + "/memory.stat", std::string("cache 1\n") +
                                           (bVersion2 ? "inactive_file " : "total_inactive_file ") +
                                           std::to_string(cbInactive) + "\nactive_file 5\n");
}

const char kMountsV1[] =
    "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
const char kCgroupV1[] = "4:memory:/app/run\n1:cpu:/\n0::/\n";

TEST(MemoryBudget, ControlGroupLimitsAtEveryLevel)
{
    struct Case {
        const char* pszCase;
        const char* pszTopLimit;  // the hierarchy's root
        const char* pszAppLimit;  // the group above ours
        const char* pszRunLimit;  // ours
        std::size_t cbExpected;
    };
    // Each level uses 100 MiB, 30 MiB of it inactive file cache, so 70 MiB count as used.
    const std::string strHuge = "9223372036854771712";
    const Case kCases[] = {
        {"no limit anywhere", strHuge.c_str(), strHuge.c_str(), strHuge.c_str(), kNone},
        {"our own limit", strHuge.c_str(), strHuge.c_str(), "524288000", (500 - 70) * kMiB},
        {"the parent's smaller limit holds", strHuge.c_str(), "209715200", "524288000",
         (200 - 70) * kMiB},
        {"a limit at the root", "157286400", strHuge.c_str(), strHuge.c_str(), (150 - 70) * kMiB},
        {"used up", strHuge.c_str(), "52428800", strHuge.c_str(), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        TempTree tree;
        tree.Dir("sys");
        tree.Dir("sys/fs");
        tree.Dir("sys/fs/cgroup");
        Group(tree, "sys/fs/cgroup/memory", false, c.pszTopLimit, 100 * kMiB, 30 * kMiB);
        Group(tree, "sys/fs/cgroup/memory/app", false, c.pszAppLimit, 100 * kMiB, 30 * kMiB);
        Group(tree, "sys/fs/cgroup/memory/app/run", false, c.pszRunLimit, 100 * kMiB, 30 * kMiB);
        EXPECT_EQ(CgroupRoom(kCgroupV1, kMountsV1, tree.Root()), c.cbExpected);
    }
}

TEST(MemoryBudget, UnifiedHierarchyAndAMountThatShowsASubtree)
{
    TempTree tree;
    tree.Dir("cg");
    // memory.max "max" is no limit; the group's own limit, 300 MiB, less 120 used.
    Group(tree, "cg/user", true, "max", 120 * kMiB, 0);
    Group(tree, "cg/user/app", true, "314572800", 120 * kMiB, 0);
    const char kMounts[] = "30 20 0:26 / /cg rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
    EXPECT_EQ(CgroupRoom("0::/user/app\n", kMounts, tree.Root()), 180 * kMiB);
    // In a container the mount shows the container's own group as its top.
    const char kContainer[] = "30 20 0:26 /user /cg rw,nosuid - cgroup2 cgroup2 rw\n";
    Group(tree, "cg/app", true, "262144000", 20 * kMiB, 0);
    EXPECT_EQ(CgroupRoom("0::/user/app\n", kContainer, tree.Root()), 230 * kMiB);
    // A group the mount does not show, and no memory hierarchy at all: nothing is known.
    EXPECT_EQ(CgroupRoom("0::/other\n", kContainer, tree.Root()), kNone);
    EXPECT_EQ(CgroupRoom("0::/user/app\n", "", tree.Root()), kNone);
}

TEST(MemoryBudget, TheLeastLessTheReserve)
{
    MemoryFacts facts;
    facts.cbPhysical = 16384 * kMiB;
    facts.cbAvailable = 12000 * kMiB;
    EXPECT_EQ(BudgetOf(facts), (12000 - 256) * kMiB);  // an eighth, at most 256 MiB
    facts.cbCgroupRoom = 800 * kMiB;
    EXPECT_EQ(BudgetOf(facts), 700 * kMiB);
    facts.cbDataRoom = 160 * kMiB;
    EXPECT_EQ(BudgetOf(facts), 128 * kMiB);  // at least 32 MiB
    facts.cbAddressRoom = 20 * kMiB;
    EXPECT_EQ(BudgetOf(facts), 0u);
}

// Under a real limit on the address space the room is the limit less what the process maps.
TEST(MemoryBudget, AddressSpaceLimitOfThisProcess)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::size_t cbBefore = ReadMemoryFacts().cbAddressRoom;
        struct rlimit limit;
        std::ifstream status("/proc/self/status");
        std::string strLine;
        std::size_t cbSize = 0;
        while (std::getline(status, strLine))
            if (strLine.compare(0, 7, "VmSize:") == 0)
                cbSize = std::stoull(strLine.substr(7)) * 1024;
        limit.rlim_cur = limit.rlim_max = cbSize + 300 * kMiB;
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        const std::size_t cbRoom = ReadMemoryFacts().cbAddressRoom;
        // The files read since cost a few pages at most.
        _exit(cbBefore == kNone && cbRoom <= 300 * kMiB && cbRoom > 290 * kMiB ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

// Threads started after the program's start, more than glibc allows before it fixes its limit on
// heap arenas, all allocating at once: they share the one arena, whose address space the budget
// sees. (The sanitizers bring allocators of their own.)
TEST(MemoryBudget, ThreadsShareOneHeapArena)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator has no arenas";
#endif
    constexpr int kThreads = 16;
    std::mutex mtx;
    std::condition_variable cv;
    int nAllocated = 0;
    bool bCounted = false;
    std::vector<void*> arrBlocks(kThreads);  // kept past the threads, so no call is left out
    std::vector<std::thread> arrThreads;
    for (int k = 0; k < kThreads; ++k)
        arrThreads.emplace_back([&, k] {
            arrBlocks[k] = std::malloc(100);
            std::unique_lock<std::mutex> lock(mtx);
            ++nAllocated;
            cv.notify_all();
            cv.wait(lock, [&] { return bCounted; });
        });
    std::string strInfo;
    {
        std::unique_lock<std::mutex> lock(mtx);
        cv.wait(lock, [&] { return nAllocated == kThreads; });
        char* pszInfo = nullptr;
        std::size_t cbInfo = 0;
        if (FILE* pOut = open_memstream(&pszInfo, &cbInfo)) {
            malloc_info(0, pOut);
            std::fclose(pOut);
            strInfo.assign(pszInfo, cbInfo);
            std::free(pszInfo);
        }
        bCounted = true;
        cv.notify_all();
    }
    for (std::thread& thread : arrThreads)
        thread.join();
    for (void* p : arrBlocks)
        std::free(p);
    int nHeaps = 0;
    for (std::size_t n = strInfo.find("<heap nr="); n != std::string::npos;
         n = strInfo.find("<heap nr=", n + 1))
        ++nHeaps;
    EXPECT_EQ(nHeaps, 1) << strInfo.substr(0, 400);
}

}  // namespace
