// brimlo-search under memory limits below what a search could take: a limit on its address
// space or its data, and a control group with a small memory limit (where the machine allows
// one). Each time the search stops at its budget, and the program prints what it kept and exits
// with status 3; it is never killed. Without a limit it holds little beyond what it stored.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../common/test_cgroup.h"
#include "search/result_record.h"
#include "search/result_store.h"
#include "search/search_start.h"

namespace {

constexpr std::size_t kMiB = 1u << 20;

// The forty items of a DVD workload: hundreds of millions of results, far beyond any limit here.
std::vector<std::string> DvdArgs(const char* pszBin)
{
    std::mt19937 rng(1);
    std::string strSectors;
    for (int k = 0; k < 40; ++k)
        strSectors +=
            (k > 0 ? "," : "") +
            std::to_string(std::uniform_int_distribution<std::uint32_t>(24414, 439453)(rng));
    return {pszBin, "--sectors", strSectors, "--target", "2294922", "--count"};
}

struct Outcome {
    bool bExited = false;
    int nStatus = -1;  // exit status, or the signal that ended it
    std::string strOut, strErr;
    std::size_t cbPeak = 0;  // the most memory the child held at once (its peak resident set)
};

// A child started with its output on pipes.
struct Child {
    pid_t pid = -1;
    int fdOut = -1, fdErr = -1;
};

// Starts args in a child that first calls fnLimit on itself.
template <class Limit> Child StartLimited(const std::vector<std::string>& arrArgs, Limit fnLimit)
{
    int afdOut[2], afdErr[2];
    Child child;
    if (pipe(afdOut) != 0 || pipe(afdErr) != 0)
        return child;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(afdOut[1], 1);
        dup2(afdErr[1], 2);
        close(afdOut[0]);
        close(afdErr[0]);
        if (!fnLimit())
            _exit(120);
        std::vector<char*> argv;
        for (const std::string& s : arrArgs)
            argv.push_back(const_cast<char*>(s.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(121);
    }
    close(afdOut[1]);
    close(afdErr[1]);
    child.pid = pid;
    child.fdOut = afdOut[0];
    child.fdErr = afdErr[0];
    return child;
}

// Reads the child's output to its end and waits for it. (What these children print fits a
// pipe's buffer, so neither pipe can hold the other up.)
Outcome Collect(const Child& child)
{
    Outcome out;
    if (child.pid < 0)
        return out;
    char buf[4096];
    ssize_t n;
    while ((n = read(child.fdOut, buf, sizeof buf)) > 0)
        out.strOut.append(buf, static_cast<std::size_t>(n));
    while ((n = read(child.fdErr, buf, sizeof buf)) > 0)
        out.strErr.append(buf, static_cast<std::size_t>(n));
    close(child.fdOut);
    close(child.fdErr);
    int nWait = 0;
    struct rusage usage = {};
    wait4(child.pid, &nWait, 0, &usage);
    out.cbPeak = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    out.bExited = WIFEXITED(nWait);
    out.nStatus = out.bExited ? WEXITSTATUS(nWait) : WTERMSIG(nWait);
    return out;
}

template <class Limit> Outcome RunLimited(const std::vector<std::string>& arrArgs, Limit fnLimit)
{
    return Collect(StartLimited(arrArgs, fnLimit));
}

// Stopped at the budget: the count of what it kept, the message, status 3. The results kept are
// the first ones: a search limited to that many stores them all.
void ExpectStoppedAtBudget(const Outcome& out, std::size_t cbLimit)
{
    ASSERT_TRUE(out.bExited) << "killed by signal " << out.nStatus;
    EXPECT_EQ(out.nStatus, 3) << out.strErr;
    EXPECT_NE(out.strErr.find(kTextOutOfMemory), std::string::npos) << out.strErr;
    const long long nCount = std::atoll(out.strOut.c_str());
    EXPECT_GT(nCount, 100000);
    // About 32 bytes a result: the store stayed below the limit.
    EXPECT_LT(static_cast<std::size_t>(nCount) * 30, cbLimit);
}

TEST(CliMemory, ResourceLimits)
{
    struct Case {
        const char* pszName;
        int nResource;
    };
    const Case kCases[] = {{"address space", RLIMIT_AS}, {"data", RLIMIT_DATA}};
    const std::size_t cbLimit = 300 * kMiB;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const Outcome out = RunLimited(DvdArgs(BRIMLO_SEARCH_PLAIN_BIN), [&] {
            struct rlimit limit = {cbLimit, cbLimit};
            return setrlimit(c.nResource, &limit) == 0;
        });
        ExpectStoppedAtBudget(out, cbLimit);
        // The same results are the first of the full list.
        std::vector<std::string> arrLimited = DvdArgs(BRIMLO_SEARCH_PLAIN_BIN);
        arrLimited.insert(arrLimited.end(),
                          {"--limit", std::to_string(std::atoll(out.strOut.c_str()))});
        const Outcome full = RunLimited(arrLimited, [] { return true; });
        EXPECT_EQ(full.nStatus, 0);
        EXPECT_EQ(full.strOut, out.strOut);
    }
}

TEST(CliMemory, ControlGroupLimit)
{
    const std::size_t cbLimit = 256 * kMiB;
    const TestCgroup group(cbLimit);
    if (!group.IsMade())
        GTEST_SKIP() << "no control group of our own: " << group.Why();
    const Outcome out = RunLimited(DvdArgs(BRIMLO_SEARCH_BIN), [&] { return group.Enter(); });
    ExpectStoppedAtBudget(out, cbLimit);
}

// So little address space that the search's thread cannot be had: memory ran out before the
// first result, which is status 3 like any other lack of memory.
TEST(CliMemory, NoRoomForTheSearchThread)
{
    const std::size_t cbLimit = 12 * kMiB;
    const Outcome out = RunLimited(DvdArgs(BRIMLO_SEARCH_PLAIN_BIN), [&] {
        struct rlimit limit = {cbLimit, cbLimit};
        return setrlimit(RLIMIT_AS, &limit) == 0;
    });
    ASSERT_TRUE(out.bExited) << "killed by signal " << out.nStatus;
    EXPECT_EQ(out.nStatus, 3) << out.strErr;
    EXPECT_EQ(out.strOut, "0\n");
    EXPECT_EQ(out.strErr, std::string(kTextOutOfMemory) + "\n");
}

// Three searches at once in one control group: each reads the room left as it grows, so all
// stop at their budgets and none is killed, however the group's memory fell to them.
TEST(CliMemory, SearchesSharingOneControlGroup)
{
    const std::size_t cbLimit = 768 * kMiB;
    const TestCgroup group(cbLimit);
    if (!group.IsMade())
        GTEST_SKIP() << "no control group of our own: " << group.Why();
    Child arrChildren[3];
    for (Child& child : arrChildren)
        child = StartLimited(DvdArgs(BRIMLO_SEARCH_PLAIN_BIN), [&] { return group.Enter(); });
    std::size_t nAll = 0;
    for (const Child& child : arrChildren) {
        const Outcome out = Collect(child);
        ASSERT_TRUE(out.bExited) << "killed by signal " << out.nStatus;
        EXPECT_EQ(out.nStatus, 3) << out.strErr;
        EXPECT_NE(out.strErr.find(kTextOutOfMemory), std::string::npos) << out.strErr;
        nAll += static_cast<std::size_t>(std::atoll(out.strOut.c_str()));
    }
    EXPECT_LT(nAll * 30, cbLimit);
    EXPECT_GT(nAll, 1000000u);
}

// The blocks made ready ahead of the search stay within 4 MiB of what it stored: at a million
// results the program's peak is its peak at one result plus the store's records and index (from
// the listing), the unused ends of the last record block and index block, and those 4 MiB.
TEST(CliMemory, PeakStaysNearTheStore)
{
    std::vector<std::string> arrArgs = DvdArgs(BRIMLO_SEARCH_PLAIN_BIN);
    arrArgs.pop_back();  // the listing, not the count
    arrArgs.insert(arrArgs.end(), {"--limit", "1"});
    const Outcome one = RunLimited(arrArgs, [] { return true; });
    arrArgs.back() = "1000000";
    const Outcome many = RunLimited(arrArgs, [] { return true; });
    ASSERT_EQ(one.nStatus, 0) << one.strErr;
    ASSERT_EQ(many.nStatus, 0) << many.strErr;
    // Lines of index, total, count and rows: each result's record and its index entry.
    std::size_t nResults = 0, cbStored = 0;
    for (std::size_t nAt = 0; nAt < many.strOut.size(); ++nResults) {
        // The third field: after the second tab.
        const std::size_t nTab = many.strOut.find('\t', many.strOut.find('\t', nAt) + 1);
        ASSERT_NE(nTab, std::string::npos);
        const std::size_t nCount = std::strtoul(many.strOut.c_str() + nTab + 1, nullptr, 10);
        cbStored += ((sizeof(ResultRecord) + nCount + 3) & ~std::size_t(3)) + sizeof(void*);
        nAt = std::min(many.strOut.find('\n', nTab), many.strOut.size()) + 1;
    }
    ASSERT_EQ(nResults, 1000000u);
    const std::size_t cbTails = 2 * ResultStore::kArenaBlock;
    EXPECT_LE(many.cbPeak, one.cbPeak + cbStored + cbTails + 4 * kMiB)
        << "peak " << many.cbPeak / kMiB << " MiB, at one result " << one.cbPeak / kMiB
        << " MiB, stored " << cbStored / kMiB << " MiB";
}

}  // namespace
