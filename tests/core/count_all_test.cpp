#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/count_all.h"
#include "search_fixture.h"

namespace {

// What the unlimited enumeration stores.
std::uint64_t EnumeratedCount(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                              std::uint32_t dwTarget)
{
    RunSearch(arrSizes, dwTarget, nFixed);
    const auto n = static_cast<std::uint64_t>(PublishedResultCount());
    ClearResults();
    return n;
}

TEST(CountAll, EqualsTheEnumerationOnRandomTables)
{
    std::mt19937 rng(77);
    for (int nTable = 0; nTable < 3000; ++nTable) {
        // Small tables with brute-force sized results, and some of 20 to 26 items.
        const bool bLarge = nTable % 50 == 0;
        const int n = bLarge ? 20 + static_cast<int>(rng() % 7) : 1 + static_cast<int>(rng() % 12);
        const std::uint32_t dwMax = 1 + rng() % (nTable % 2 ? 9 : 300);
        std::vector<std::uint32_t> arrSizes(static_cast<std::size_t>(n));
        for (auto& s : arrSizes)
            s = 1 + rng() % dwMax;
        const int nFixed = nTable % 3 == 0 ? static_cast<int>(rng() % static_cast<unsigned>(n + 1)) : 0;
        std::sort(arrSizes.begin() + nFixed, arrSizes.end(), std::greater<>());
        std::uint64_t liTotal = 0, liForced = 0;
        for (int p = 0; p < n; ++p) {
            liTotal += arrSizes[static_cast<std::size_t>(p)];
            if (p < nFixed)
                liForced += arrSizes[static_cast<std::size_t>(p)];
        }
        const std::uint64_t liLow = std::max<std::uint64_t>(1, liForced);
        const auto dwTarget = static_cast<std::uint32_t>(liLow + rng() % (liTotal - liLow + 1));
        SCOPED_TRACE(testing::Message() << "table " << nTable << " target " << dwTarget);
        const CountAllResult count = CountAllCombinations(arrSizes, nFixed, dwTarget);
        ASSERT_TRUE(count.bCounted);
        ASSERT_EQ(count.count.ToDecimal(),
                  std::to_string(EnumeratedCount(arrSizes, nFixed, dwTarget)));
    }
}

TEST(CountAll, CountsPastSixtyFourBitsExactly)
{
    // 130 items of one sector and a target of 65: every set of 65 items, C(130, 65) > 2^64.
    const std::vector<std::uint32_t> arrSizes(130, 1);
    const CountAllResult count = CountAllCombinations(arrSizes, 0, 65);
    ASSERT_TRUE(count.bCounted);
    EXPECT_EQ(count.count.ToDecimal(), "95067625827960698145584333020095113100");

    // 254 items: the widest count.
    const CountAllResult wide = CountAllCombinations(std::vector<std::uint32_t>(254, 1), 0, 127);
    ASSERT_TRUE(wide.bCounted);
    EXPECT_EQ(wide.count.ToDecimal(),
              "1447820253728428257402917234914456316923033525201609294458588001195800784512");
}

TEST(CountAll, RefusesTargetsItCannotCount)
{
    EXPECT_FALSE(CountAllCombinations({0x2000000u, 5}, 0, kCountAllMaxTarget + 1).bCounted);
    EXPECT_TRUE(CountAllCombinations({0x2000000u, 5}, 0, kCountAllMaxTarget).bCounted);
}

}  // namespace
