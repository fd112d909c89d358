/*
 * Checks CountAllCombinations in two ways. Where the results can be enumerated, its count must
 * equal the number of results a full search publishes for the same sizes, fixed prefix and target.
 * Where the count outgrows 64 bits, it is compared with a literal decimal string instead. Sizes
 * that vary are put in descending order after the fixed prefix before either side sees them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/best_fill.h"
#include "search/count_all.h"
#include "search_fixture.h"

namespace {

// What the unlimited enumeration stores.
std::uint64_t EnumeratedCount(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                              std::uint32_t dwTarget)
{
    // The target comes before the fixed count here, the reverse of CountAllCombinations. The
    // published results outlive the call, so they are counted first and then cleared for the next
    // table.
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
        // Odd tables draw sizes from at most 1 to 9, which gives many equal sizes; even ones go up
        // to 300.
        const std::uint32_t dwMax = 1 + rng() % (nTable % 2 ? 9 : 300);
        std::vector<std::uint32_t> arrSizes(static_cast<std::size_t>(n));
        for (auto& s : arrSizes)
            s = 1 + rng() % dwMax;
        // Every third table fixes a prefix of 0 to n items, so all of them may be fixed.
        const int nFixed =
            nTable % 3 == 0 ? static_cast<int>(rng() % static_cast<unsigned>(n + 1)) : 0;
        // The fixed prefix keeps its drawn order; only the items after it are sorted.
        std::sort(arrSizes.begin() + nFixed, arrSizes.end(), std::greater<>());
        std::uint64_t liTotal = 0, liForced = 0;
        for (int p = 0; p < n; ++p) {
            liTotal += arrSizes[static_cast<std::size_t>(p)];
            if (p < nFixed)
                liForced += arrSizes[static_cast<std::size_t>(p)];
        }
        // The target lies between the forced sum, or 1 if that is 0, and the total. With 7 forced
        // out of 20, rng() % 14 adds 0 to 13, giving 7 to 20.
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
    // C(254, 127) is about 1.4e75 and needs 250 bits.
    ASSERT_TRUE(wide.bCounted);
    EXPECT_EQ(wide.count.ToDecimal(),
              "1447820253728428257402917234914456316923033525201609294458588001195800784512");
}

TEST(CountAll, RefusesTargetsItCannotCount)
{
    // The two targets differ by one, so the limit itself must still be counted.
    EXPECT_FALSE(CountAllCombinations({0x2000000u, 5}, 0, kCountAllMaxTarget + 1).bCounted);
    EXPECT_TRUE(CountAllCombinations({0x2000000u, 5}, 0, kCountAllMaxTarget).bCounted);
}

TEST(CountAll, ThirtyFilesOnADvd)
{
    const std::uint64_t kBytes[] = {
        654380630, 514998025, 640893858, 614259939, 577097524, 179303304, 702744133, 318024303,
        663744045, 301336006, 239675423, 845428079, 417847315, 188160919, 834280298, 352628244,
        75299714,  759879420, 684759181, 749745703, 523357425, 809653080, 690942825, 584042938,
        96145853,  376462075, 623315449, 644754220, 281475220, 234830878};
    std::vector<std::uint32_t> arrSizes;
    // Rounds up to whole 2048-byte sectors: 75299714 bytes fill 36767 sectors and 898 bytes more,
    // so they take 36768.
    for (std::uint64_t liBytes : kBytes)
        arrSizes.push_back(static_cast<std::uint32_t>((liBytes + 2047) / 2048));
    std::sort(arrSizes.begin(), arrSizes.end(), std::greater<>());
    const std::uint32_t kDvd = 2294922;

    const CountAllResult count = CountAllCombinations(arrSizes, 0, kDvd);
    ASSERT_TRUE(count.bCounted);
    EXPECT_EQ(count.count.ToDecimal(), std::to_string(EnumeratedCount(arrSizes, 0, kDvd)));

    // Some combination must fill the target to the last sector.
    const BestFillResult best = FindBestFill(arrSizes, 0, kDvd);
    EXPECT_TRUE(best.bExact);
    EXPECT_EQ(best.liTotal, kDvd);
}

}  // namespace
