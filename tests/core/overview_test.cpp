#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "plan/disc_plan.h"
#include "search/overview.h"
#include "random_table.h"
#include "search_fixture.h"

namespace {

// The window's overview against the enumeration itself on random small tables: the count is the
// number of results an unlimited search stores, the best fill the first stored result of the
// largest total.
TEST(Overview, AgreesWithTheEnumeration)
{
    std::mt19937 rng(1515);
    for (int nTable = 0; nTable < 1500; ++nTable) {
        const RandomTable t = MakeTable(rng, 12, nTable % 2 ? 9 : 250, nTable % 3 == 0);
        const std::vector<std::uint32_t>& arrSizes = t.arrSizes;
        const int nFixed = t.nFixed;
        const std::uint32_t dwTarget = t.dwTarget;
        SCOPED_TRACE(testing::Message() << "table " << nTable << " target " << dwTarget);

        RunSearch(arrSizes, dwTarget, nFixed);
        const std::vector<FoundResult> found = StoredResults();
        FoundResult best{{}, 0};
        for (const FoundResult& r : found)
            if (r.dwTotal > best.dwTotal)
                best = r;

        WorkControl control;
        const SearchOverview overview = ComputeOverview(arrSizes, nFixed, dwTarget, &control);
        ASSERT_FALSE(overview.bCancelled);
        ASSERT_TRUE(overview.count.bCounted);
        ASSERT_EQ(overview.count.count.ToDecimal(), std::to_string(found.size()));
        ASSERT_TRUE(overview.best.bExact);
        ASSERT_EQ(overview.best.liTotal, best.dwTotal);
        ASSERT_EQ(overview.best.arrPos, best.arrPos);
        ASSERT_EQ(control.Permille(), 1000);
    }
    ClearResults();
}

// Every long computation stops when its control is raised, and says so.
TEST(Overview, EveryComputationHonoursTheStopFlag)
{
    const std::vector<std::uint32_t> arrSizes = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<std::uint32_t> arrHuge = {0x30000000u, 0x20000000u, 0x10000000u, 7};
    WorkControl stopped;
    stopped.Cancel();
    EXPECT_TRUE(CountAllCombinations(arrSizes, 0, 20, &stopped).bCancelled);
    EXPECT_FALSE(CountAllCombinations(arrSizes, 0, 20, &stopped).bCounted);
    const BestFillResult bits = FindBestFill(arrSizes, 0, 20, std::chrono::seconds(10), &stopped);
    EXPECT_TRUE(bits.bCancelled);
    EXPECT_FALSE(bits.bFound);
    // The branch and bound looks at the flag only every 65536 nodes: a table that takes more.
    std::vector<std::uint32_t> arrHard;
    std::mt19937 rng(5);
    for (int k = 0; k < 60; ++k)
        arrHard.push_back((0x1000000u + rng() % 0x1000000u) & ~1u);
    std::sort(arrHard.begin(), arrHard.end(), std::greater<>());
    EXPECT_TRUE(
        BranchAndBoundFill(arrHard, 0, 0x20000001u, std::chrono::seconds(60), &stopped).bCancelled);
    EXPECT_TRUE(ComputeOverview(arrSizes, 0, 20, &stopped).bCancelled);
    EXPECT_EQ(MakeDiscPlan(arrSizes, 0, 20, &stopped).eStatus, PlanStatus::kCancelled);
    // Without the flag the large target's fill is found and proven.
    WorkControl control;
    const BestFillResult huge =
        FindBestFill(arrHuge, 0, 0x50000000u, std::chrono::seconds(10), &control);
    EXPECT_FALSE(huge.bCancelled);
    EXPECT_EQ(huge.liTotal, 0x50000000u);
}

}  // namespace
