/*
 * Checks the search for sets of items that fit a target and are maximal, meaning that no item left
 * out would still fit. RunSearch fills a shared result store and StoredResults reads it back, so
 * the results of one run have to be read before the next run starts. Small tables with known
 * answers pin down the contents and the order, further tests cover the result limit and 32-bit
 * overflow, and random tables are compared with a plain enumeration of all subsets.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <random>
#include <string>

#include "search_fixture.h"

namespace {

// One table and its full answer. The first nFixed sizes are forced into every result; the sizes
// after them must run from largest to smallest.
struct EnumCase {
    const char* pszName;
    std::vector<std::uint32_t> arrSizes;  // position order
    std::uint32_t dwTarget;
    int nFixed;
    std::vector<FoundResult> arrExpected;  // in the order stored
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EnumCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// In four_items, 6 + 4 and 5 + 5 fill the target of 10, while 5 + 4 = 9 is kept because neither 6
// nor the other 5 fits in the room of 1. Items of equal size stay distinct, so both sets of 9 are
// listed. The empty set is never a result, as nothing_fits shows.
const EnumCase kCases[] = {
    {"four_items", {6, 5, 5, 4}, 10, 0, {{{0, 3}, 10}, {{1, 2}, 10}, {{1, 3}, 9}, {{2, 3}, 9}}},
    // (3, 4) is rejected by the completeness test: item 2 would still fit.
    {"completeness_rejects", {6, 6, 4, 3, 1}, 8, 0, {{{0, 4}, 7}, {{1, 4}, 7}, {{2, 3, 4}, 8}}},
    {"small_sizes", {3, 2, 2, 1}, 5, 0, {{{0, 1}, 5}, {{0, 2}, 5}, {{0, 3}, 4}, {{1, 2, 3}, 5}}},
    {"each_alone_exact", {5, 3}, 5, 0, {{{0}, 5}, {{1}, 3}}},
    {"each_alone_room", {5, 3}, 6, 0, {{{0}, 5}, {{1}, 3}}},
    {"equal_sizes", {2, 2, 2}, 4, 0, {{{0, 1}, 4}, {{0, 2}, 4}, {{1, 2}, 4}}},
    {"nothing_fits", {5, 5}, 3, 0, {}},
    {"single_item", {7}, 7, 0, {{{0}, 7}}},
    {"one_forced", {4, 6, 5, 5}, 10, 1, {{{0, 1}, 10}, {{0, 2}, 9}, {{0, 3}, 9}}},
    {"forced_fill_target", {4, 6, 5, 5}, 10, 2, {{{0, 1}, 10}}},
    // (0, 2) of total 4 is rejected: item 1 of size 3 would still fit.
    {"forced_with_smallest", {2, 3, 2}, 7, 1, {{{0, 1, 2}, 7}}},
    {"all_forced", {3, 4, 3}, 10, 3, {{{0, 1, 2}, 10}}},
};

class EnumeratorExamples : public testing::TestWithParam<EnumCase> {};

TEST_P(EnumeratorExamples, StoresExactlyTheExpectedResultsInOrder)
{
    const EnumCase& c = GetParam();
    EXPECT_NE(RunSearch(c.arrSizes, c.dwTarget, c.nFixed), 0);
    EXPECT_EQ(StoredResults(), c.arrExpected);
    // Each published result carries its own place in the store as its index.
    for (int k = 0; k < PublishedResultCount(); ++k)
        EXPECT_EQ(g_arrResults.At(static_cast<std::size_t>(k))->nIndex, k);
}

// The names become parts of test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, EnumeratorExamples, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(Enumerator, EightItemsGiveTwentyEightResultsInDepthFirstOrder)
{
    // The set {0, 1} has 19 and {0, 2} has 18, and both are complete because the smallest item, 3,
    // is more than the room left. 10 + 7 leaves exactly 3, which gives {0, 3, 7}.
    RunSearch({10, 9, 8, 7, 6, 5, 4, 3}, 20);
    const std::vector<FoundResult> arr = StoredResults();
    // Must stop the test on a mismatch, since the iterators below reach 5 results in from the
    // front and 3 from the back.
    ASSERT_EQ(arr.size(), 28u);
    const std::vector<FoundResult> head = {
        {{0, 1}, 19}, {{0, 2}, 18}, {{0, 3, 7}, 20}, {{0, 4, 6}, 20}, {{0, 4, 7}, 19}};
    const std::vector<FoundResult> tail = {
        {{3, 4, 6, 7}, 20}, {{3, 5, 6, 7}, 19}, {{4, 5, 6, 7}, 18}};
    EXPECT_EQ(std::vector<FoundResult>(arr.begin(), arr.begin() + 5), head);
    EXPECT_EQ(std::vector<FoundResult>(arr.end() - 3, arr.end()), tail);
}

TEST(Enumerator, LimitStoresTheLeadingResultsAndStops)
{
    // The table has four results. A limit of 4 stores them all but still counts as stopped early;
    // only with 5 is the limit never reached, and RunSearch returns nonzero.
    struct {
        int nLimit;
        std::size_t nStored;
        bool bComplete;
    } const kLimits[] = {{1, 1, false}, {2, 2, false}, {4, 4, false}, {5, 4, true}};
    const std::vector<FoundResult> all = {{{0, 3}, 10}, {{1, 2}, 10}, {{1, 3}, 9}, {{2, 3}, 9}};
    for (const auto& c : kLimits) {
        SCOPED_TRACE(c.nLimit);
        EXPECT_EQ(RunSearch({6, 5, 5, 4}, 10, 0, c.nLimit) != 0, c.bComplete);
        EXPECT_EQ(StoredResults(), std::vector<FoundResult>(all.begin(), all.begin() + c.nStored));
    }
}

TEST(Enumerator, SumsDoNotWrapAboveTheTarget)
{
    // Forced 5 plus 0xFFFFFFFF wraps to 4 in 32 bits and would seem to leave room for 3.
    RunSearch({5, 0xFFFFFFFFu, 3}, 10, 1);
    EXPECT_EQ(StoredResults(), (std::vector<FoundResult>{{{0, 2}, 8}}));

    // The count of the smallest items that reach the room: 0x20 + 0xFFFFFFF0 wraps to 0x10.
    RunSearch({0xFFFFFFF0u, 0xFFFFFFF0u, 0x20}, 0xFFFFFFFFu);
    // In 64 bits 0xFFFFFFF0 + 0x20 is 0x100000010, above the target, so no two items go together
    // and each stands alone.
    EXPECT_EQ(StoredResults(),
              (std::vector<FoundResult>{{{0}, 0xFFFFFFF0u}, {{1}, 0xFFFFFFF0u}, {{2}, 0x20}}));
}

// Every qualifying set, by brute force, in lexicographic order of position lists.
std::vector<FoundResult> BruteForce(const std::vector<std::uint32_t>& arrSizes,
                                    std::uint32_t dwTarget, int nFixed)
{
    const int n = static_cast<int>(arrSizes.size());
    std::vector<FoundResult> arr;
    for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
        // The forced items are the lowest bits: nFixed = 2 gives the mask 3, and both bits must be
        // set. With nFixed = 0 the mask is 0 and no subset is skipped.
        if ((mask & ((1u << nFixed) - 1)) != (1u << nFixed) - 1)
            continue;
        std::uint64_t liSum = 0;
        FoundResult r{{}, 0};
        for (int p = 0; p < n; ++p)
            if (mask & (1u << p)) {
                liSum += arrSizes[p];
                r.arrPos.push_back(p);
            }
        if (liSum > dwTarget)
            continue;
        bool bMaximal = true;
        for (int p = 0; p < n; ++p)
            if (!(mask & (1u << p)) && liSum + arrSizes[p] <= dwTarget)
                bMaximal = false;
        if (!bMaximal)
            continue;
        // The sum is at most dwTarget here, so the cast to 32 bits loses nothing.
        r.dwTotal = static_cast<std::uint32_t>(liSum);
        arr.push_back(r);
    }
    // Masks do not count up in the search's order: {1, 2} is mask 6 and comes before {0, 3}, which
    // is mask 9. Comparing the position lists puts {0, 3} first.
    std::sort(arr.begin(), arr.end(),
              [](const FoundResult& a, const FoundResult& b) { return a.arrPos < b.arrPos; });
    return arr;
}

TEST(Enumerator, MatchesBruteForceOnRandomTables)
{
    std::mt19937 rng(20261220);
    for (int nTable = 0; nTable < 4000; ++nTable) {
        const int n = 1 + static_cast<int>(rng() % 12);
        // Odd tables draw from at most 9 sizes, which makes equal items common; even ones spread
        // up to 60.
        const std::uint32_t dwMax = 1 + rng() % (nTable % 2 ? 9 : 60);
        std::vector<std::uint32_t> arrSizes(n);
        for (auto& s : arrSizes)
            s = 1 + rng() % dwMax;
        const int nFixed = nTable % 3 == 0 ? static_cast<int>(rng() % (n + 1)) : 0;
        // Only the free items are sorted; the forced ones keep the order in which they were drawn.
        std::sort(arrSizes.begin() + nFixed, arrSizes.end(), std::greater<>());
        std::uint64_t liTotal = 0, liForced = 0;
        for (int p = 0; p < n; ++p) {
            liTotal += arrSizes[p];
            if (p < nFixed)
                liForced += arrSizes[p];
        }
        // A target the search start would accept: not above the data total, not below the
        // forced sum.
        const std::uint32_t dwLow = std::max<std::uint64_t>(1, liForced);
        // Every size is at least 1, so liTotal is never below dwLow and the divisor is at least 1.
        // A forced sum of 4 and a total of 20 give targets from 4 to 20.
        const auto dwTarget = static_cast<std::uint32_t>(dwLow + rng() % (liTotal - dwLow + 1));
        SCOPED_TRACE(testing::Message()
                     << "table " << nTable << " target " << dwTarget << " forced " << nFixed);
        EXPECT_NE(RunSearch(arrSizes, dwTarget, nFixed), 0);
        ASSERT_EQ(StoredResults(), BruteForce(arrSizes, dwTarget, nFixed));
    }
}

}  // namespace
