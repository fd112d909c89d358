#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/best_fill.h"
#include "random_table.h"
#include "search_fixture.h"

namespace {

// The search's first stored result of the largest total.
FoundResult FirstBestResult(const RandomTable& t)
{
    RunSearch(t.arrSizes, t.dwTarget, t.nFixed);
    FoundResult best{{}, 0};
    for (const FoundResult& r : StoredResults())
        if (r.dwTotal > best.dwTotal)
            best = r;
    return best;
}

TEST(BestFill, IsTheSearchsFirstResultOfTheLargestTotal)
{
    std::mt19937 rng(9001);
    for (int nTable = 0; nTable < 3000; ++nTable) {
        const RandomTable t = MakeTable(rng, 12, nTable % 2 ? 9 : 200, nTable % 3 == 0);
        SCOPED_TRACE(testing::Message() << "table " << nTable);
        const FoundResult expected = FirstBestResult(t);
        const BestFillResult exact = FindBestFill(t.arrSizes, t.nFixed, t.dwTarget);
        ASSERT_TRUE(exact.bExact);
        ASSERT_EQ(exact.bFound, !expected.arrPos.empty());
        ASSERT_EQ(exact.liTotal, expected.dwTotal);
        ASSERT_EQ(exact.arrPos, expected.arrPos);

        const BestFillResult bb =
            BranchAndBoundFill(t.arrSizes, t.nFixed, t.dwTarget, std::chrono::seconds(60));
        ASSERT_TRUE(bb.bExact);
        ASSERT_EQ(bb.liTotal, expected.dwTotal);
        ASSERT_EQ(bb.arrPos, expected.arrPos);
    }
}

TEST(BestFill, LargeTargetsSayWhetherTheAnswerIsProven)
{
    // Above the bit-set limit: the branch and bound. A perfect fill ends it proven.
    const std::vector<std::uint32_t> arrEasy = {0x30000000u, 0x20000000u, 0x10000000u, 7};
    const BestFillResult easy = FindBestFill(arrEasy, 0, 0x50000000u);
    EXPECT_TRUE(easy.bExact);
    EXPECT_EQ(easy.liTotal, 0x50000000u);
    EXPECT_EQ(easy.arrPos, (std::vector<int>{0, 1}));

    // Even sizes and an odd target that no subset reaches exactly: without time the search
    // cannot prove its answer, so it must not claim to have.
    std::vector<std::uint32_t> arrHard;
    std::mt19937 rng(5);
    for (int k = 0; k < 60; ++k)
        arrHard.push_back((0x1000000u + rng() % 0x1000000u) & ~1u);
    std::sort(arrHard.begin(), arrHard.end(), std::greater<>());
    const BestFillResult rushed =
        BranchAndBoundFill(arrHard, 0, 0x20000001u, std::chrono::milliseconds(0));
    EXPECT_FALSE(rushed.bExact);
    EXPECT_LT(rushed.liTotal, 0x20000001u);
    EXPECT_TRUE(rushed.bFound);
}

TEST(BestFill, ForcedItemsAreAlwaysIn)
{
    // Forced 4 and 6 fill the target; forced alone when nothing else fits.
    const BestFillResult full = FindBestFill({4, 6, 5, 5}, 2, 10);
    EXPECT_EQ(full.arrPos, (std::vector<int>{0, 1}));
    EXPECT_EQ(full.liTotal, 10u);
    // Nothing forced and nothing fits: no combination at all.
    const BestFillResult none = FindBestFill({5, 5}, 0, 3);
    EXPECT_FALSE(none.bFound);
    EXPECT_TRUE(none.bExact);
}

}  // namespace
