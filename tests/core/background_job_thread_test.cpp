#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <sched.h>

#include "plan/disc_plan.h"
#include "search/overview.h"

namespace {

constexpr int kLongWait = 600000;  // a bound for a hung thread, never a time that is measured

TEST(BackgroundJobThread, RunsAtTheIdleClassAndEndsWhenCancelled)
{
    BackgroundJob job;
    std::atomic<int> nPolicy{-1};
    std::atomic<bool> bStarted{false};
    ASSERT_TRUE(job.Start([&](WorkControl& control) {
        nPolicy.store(sched_getscheduler(0));
        bStarted.store(true);
        while (!control.IsCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    while (!bStarted.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(job.IsRunning());
    EXPECT_FALSE(job.WaitForEnd(0));
    job.Cancel();
    ASSERT_TRUE(job.WaitForEnd(kLongWait));
    EXPECT_FALSE(job.IsRunning());
    EXPECT_EQ(nPolicy.load(), SCHED_IDLE);
}

TEST(BackgroundJobThread, OverviewEndsWithTheNumbersOfTheEngine)
{
    const std::vector<std::uint32_t> arrSizes = {10, 9, 8, 7, 6, 5, 4, 3};
    BackgroundJob job(JobPriority::kNormal);
    std::atomic<int> nCalls{0};
    SearchOverview got;
    ASSERT_TRUE(StartOverview(job, arrSizes, 0, 20, [&](const SearchOverview& overview) {
        got = overview;  // the job's thread; read by the test after WaitForEnd
        nCalls.fetch_add(1);
    }));
    ASSERT_TRUE(job.WaitForEnd(kLongWait));
    EXPECT_EQ(nCalls.load(), 1);
    EXPECT_EQ(got.count.count.ToDecimal(), "28");
    EXPECT_EQ(got.best.liTotal, 20u);
    EXPECT_EQ(job.Permille(), 1000);
}

// A count of 254 items near 2^22 sectors takes many seconds: cancelled once it has begun, it ends
// early and says it was cancelled. A second start replaces the first.
TEST(BackgroundJobThread, LongCountIsCancelledMidway)
{
    std::vector<std::uint32_t> arrSizes;
    for (int k = 0; k < 254; ++k)
        arrSizes.push_back(37000u - 50u * static_cast<std::uint32_t>(k));
    const std::uint32_t dwTarget = (1u << 22) - 1;
    BackgroundJob job(JobPriority::kNormal);
    std::atomic<int> nCalls{0};
    std::atomic<bool> bCancelled{false};
    ASSERT_TRUE(StartOverview(job, arrSizes, 0, dwTarget, [&](const SearchOverview& overview) {
        bCancelled.store(overview.bCancelled && !overview.count.bCounted && overview.best.bExact);
        nCalls.fetch_add(1);
    }));
    while (job.Permille() <= 50 && job.IsRunning())  // into the count
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    job.Cancel();
    ASSERT_TRUE(job.WaitForEnd(kLongWait));
    EXPECT_EQ(nCalls.load(), 1);
    EXPECT_TRUE(bCancelled.load());
    EXPECT_LT(job.Permille(), 1000);

    std::atomic<int> nPlans{0};
    DiscPlan plan;
    ASSERT_TRUE(StartDiscPlan(job, {6, 5, 5, 4}, 0, 10, [&](const DiscPlan& p) {
        plan = p;
        nPlans.fetch_add(1);
    }));
    ASSERT_TRUE(job.WaitForEnd(kLongWait));
    EXPECT_EQ(nPlans.load(), 1);
    EXPECT_EQ(plan.eStatus, PlanStatus::kOk);
    EXPECT_EQ(plan.arrDiscs.size(), 2u);
}

// A start does not wait for the computation it replaces, which may not look at its stop flag for
// a while: that one ends beside the new one, its callback runs, and the wait and the destructor
// cover it.
TEST(BackgroundJobThread, StartDoesNotWaitForTheReplacedComputation)
{
    std::atomic<bool> bGate{false};
    std::atomic<bool> bFirstCancelled{false};
    std::atomic<int> nSecond{0};
    {
        BackgroundJob job(JobPriority::kNormal);
        ASSERT_TRUE(job.Start([&](WorkControl& control) {
            while (!bGate.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            bFirstCancelled.store(control.IsCancelled());
        }));
        ASSERT_TRUE(job.Start([&](WorkControl&) { nSecond.fetch_add(1); }));
        while (job.IsRunning())  // the second alone: the first still waits at its gate
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(nSecond.load(), 1);
        EXPECT_FALSE(job.WaitForEnd(0));
        bGate.store(true);
        ASSERT_TRUE(job.WaitForEnd(kLongWait));
        EXPECT_TRUE(bFirstCancelled.load());

        bGate.store(false);  // replaced once more, and the owner goes while it waits
        ASSERT_TRUE(job.Start([&](WorkControl& control) {
            while (!bGate.load() && !control.IsCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
        ASSERT_TRUE(job.Start([&](WorkControl&) { nSecond.fetch_add(1); }));
    }
    EXPECT_EQ(nSecond.load(), 2);
}

// The job's owner may go while it runs: the destructor stops it and waits for its callback.
TEST(BackgroundJobThread, DestructorStopsAPlanAndWaitsForItsEnd)
{
    std::vector<std::uint32_t> arrSizes;
    for (int k = 0; k < 254; ++k)
        arrSizes.push_back(1000u - 3u * static_cast<std::uint32_t>(k));
    std::atomic<int> nCalls{0};
    {
        BackgroundJob job(JobPriority::kNormal);
        ASSERT_TRUE(
            StartDiscPlan(job, arrSizes, 0, 1000, [&](const DiscPlan&) { nCalls.fetch_add(1); }));
    }
    EXPECT_EQ(nCalls.load(), 1);
}

}  // namespace
