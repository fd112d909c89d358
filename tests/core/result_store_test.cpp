#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "search/block_supply.h"
#include "search_fixture.h"

namespace {

TEST(ResultStore, RecordsKeepTheirFieldsAndIndexAcrossBlocks)
{
    ResultStore store;
    std::uint8_t byItem[254];
    for (int k = 0; k < 254; ++k)
        byItem[k] = static_cast<std::uint8_t>(k);
    // Enough records to fill several index blocks and record blocks.
    const int nRecords = 3 * static_cast<int>(ResultStore::kIndexBlock) + 7;
    for (int k = 0; k < nRecords; ++k)
        ASSERT_TRUE(
            store.Append(k, static_cast<std::uint32_t>(k * 3), byItem + k % 200, 1 + k % 54));
    ASSERT_EQ(store.Size(), static_cast<std::size_t>(nRecords));
    for (int k = 0; k < nRecords; ++k) {
        const ResultRecord* pRec = store.At(static_cast<std::size_t>(k));
        ASSERT_EQ(pRec->nIndex, k);
        ASSERT_EQ(pRec->dwTotal, static_cast<std::uint32_t>(k * 3));
        ASSERT_EQ(pRec->nCount, 1 + k % 54);
        for (int j = 0; j < pRec->nCount; ++j)
            ASSERT_EQ(pRec->byItem()[j], k % 200 + j);
    }
    store.Clear();
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_EQ(store.BytesUsed(), 0u);
    store.Clear();  // clearing an empty store is harmless
    EXPECT_TRUE(store.Append(0, 1, byItem, 1));
    EXPECT_EQ(store.At(0)->nCount, 1);
}

TEST(ResultStore, SearchLeavesCountAndEntriesInStep)
{
    RunSearch({6, 5, 5, 4}, 10);
    EXPECT_EQ(PublishedResultCount(), 4);
    EXPECT_EQ(g_arrResults.Size(), 4u);
    RunSearch({5, 5}, 3);
    EXPECT_EQ(PublishedResultCount(), 0);
    EXPECT_EQ(g_arrResults.Size(), 0u);
    RunSearch({7}, 7);
    const ResultRecord* pRec = g_arrResults.At(0);
    EXPECT_EQ(pRec->nCount, 1);
    EXPECT_EQ(pRec->byItem()[0], 0);
}

// Many items of one to three sectors and a roomy target: millions of combinations.
std::vector<std::uint32_t> ManyCombinations()
{
    std::vector<std::uint32_t> arr;
    for (int k = 0; k < 40; ++k)
        arr.push_back(static_cast<std::uint32_t>(3 - k * 3 / 40));
    return arr;
}

TEST(ResultStore, BudgetEndsTheSearchAsAtTheLimitAndKeepsWhatWasStored)
{
    const std::size_t cbBudget = 9u << 20;  // an index block and three record blocks
    g_arrResults.SetBudget(cbBudget);
    const int r = RunSearch(ManyCombinations(), 30);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(g_arrResults.OutOfMemory());
    EXPECT_LE(g_arrResults.BytesUsed(), cbBudget);
    const int nFound = PublishedResultCount();
    EXPECT_GT(nFound, 50000);
    ASSERT_EQ(g_arrResults.Size(), static_cast<std::size_t>(nFound));
    const std::vector<FoundResult> kept = StoredResults();

    // The same leading results as a search limited to that many.
    g_arrResults.SetBudget(ResultStore::DefaultBudget());
    RunSearch(ManyCombinations(), 30, 0, nFound);
    EXPECT_FALSE(g_arrResults.OutOfMemory());
    EXPECT_EQ(StoredResults(), kept);
    ClearResults();
}

// The budget decides alone how far a search gets: with blocks prepared ahead by helper threads
// (a search through the worker's procedure) or taken one by one as the writer needs them (the
// enumerator alone), the same results are stored, the store stays within its budget beside the
// room reserved per result, and one more result would not have fitted.
TEST(ResultStore, BudgetIsExactWhetherBlocksArePreparedAheadOrNot)
{
    struct Case {
        std::size_t cbBudget;
        std::size_t cbReserve;
    };
    const Case kCases[] = {{9u << 20, 0}, {9u << 20, 24}, {21u << 20, 24}, {21u << 20, 100}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("budget " + std::to_string(c.cbBudget) + " reserve " +
                     std::to_string(c.cbReserve));
        std::vector<FoundResult> arrStored[2];
        for (int bAhead = 0; bAhead < 2; ++bAhead) {
            g_arrResults.Release();
            g_arrResults.SetBudget(c.cbBudget);
            g_arrResults.SetResultReserve(c.cbReserve);
            PrepareSearch(ManyCombinations(), 30);
            if (bAhead != 0) {
                SearchThreadProc(0, nullptr);
            } else {
                GlobalResultSink sink;
                Enumerator<GlobalResultSink>(sink).Run(0);
            }
            EXPECT_TRUE(g_arrResults.OutOfMemory());
            const std::size_t n = static_cast<std::size_t>(PublishedResultCount());
            // Trimmed or not, the blocks taken fit beside the reserve; one more result did not.
            EXPECT_LE(g_arrResults.BytesUsed() + n * c.cbReserve, c.cbBudget);
            arrStored[bAhead] = StoredResults();
        }
        EXPECT_EQ(arrStored[0].size(), arrStored[1].size());
        EXPECT_TRUE(arrStored[0] == arrStored[1]);
    }
    g_arrResults.SetResultReserve(0);
    g_arrResults.SetBudget(ResultStore::DefaultBudget());
    ClearResults();
}

// Which pages the blocks ask for, and a huge block judged slow to fill in part way (every one, with
// the threshold at 0), change no stored result; once judged slow, huge pages are not said to pay.
TEST(ResultStore, PageChoiceChangesNoStoredResult)
{
    using HugePages = BlockSupply::HugePages;
    struct Case {
        const char* pszCase;
        HugePages ePages;
        std::int64_t nsSlow;
    };
    const Case kCases[] = {
        {"small pages", HugePages::kNever, 1000000},
        {"huge pages always", HugePages::kAlways, 1000000},
        {"huge pages while they fill fast", HugePages::kWhenAtHand, INT64_MAX},
        {"huge pages judged slow at once", HugePages::kWhenAtHand, 0},
    };
    std::vector<FoundResult> arrFirst;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        BlockSupply::s_eHugePages = c.ePages;
        BlockSupply::s_nsSlowHuge = c.nsSlow;
        g_arrResults.Release();  // fresh blocks, none kept
        const bool bAtHand = BlockSupply::HugePagesAtHand(32);
        PrepareSearch(ManyCombinations(), 30, 200000);  // some ten blocks, helpers at work
        SearchThreadProc(0, nullptr);
        const std::vector<FoundResult> arrStored = StoredResults();
        EXPECT_EQ(arrStored.size(), 200000u);
        if (arrFirst.empty())
            arrFirst = arrStored;
        EXPECT_TRUE(arrStored == arrFirst);
        if (c.nsSlow == 0 && bAtHand)
            EXPECT_FALSE(BlockSupply::HugePagesPay());
    }
    BlockSupply::s_eHugePages = HugePages::kWhenAtHand;
    BlockSupply::s_nsSlowHuge = 1000000;
    ClearResults();
}

// Others take memory while the search runs: the store reads the room left as it grows and stops
// where the room runs out, not at the budget it was given at the start. The room a case gives
// is in MiB, of the store's own use (MiB) at the reading.
TEST(ResultStore, BudgetFollowsTheRoomLeftWhileTheSearchRuns)
{
    struct Case {
        const char* pszCase;
        std::size_t (*pfnRoom)(std::size_t nUsed);
        std::size_t nMaxUsed;  // MiB the store may end with
        std::size_t nMinUsed;
    };
    static const Case kCases[] = {
        {"room shrinks at once", [](std::size_t) -> std::size_t { return 16; }, 16, 12},
        // Another search beside it takes as much as this one: each gets half of 40 MiB.
        {"an equal search beside", [](std::size_t n) { return n * 2 < 40 ? 40 - n * 2 : 0; }, 20,
         14},
        {"room to spare", [](std::size_t) -> std::size_t { return 1 << 20; }, 64, 60},
    };
    static const Case* s_pCase = nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        s_pCase = &c;
        g_arrResults.Release();
        g_arrResults.SetBudget(64u << 20);
        g_arrResults.SetRoomSource(
            [] { return s_pCase->pfnRoom(g_arrResults.BytesUsed() >> 20) << 20; });
        PrepareSearch(ManyCombinations(), 30);
        SearchThreadProc(0, nullptr);
        EXPECT_TRUE(g_arrResults.OutOfMemory());
        const std::size_t nUsed = g_arrResults.BytesUsed() >> 20;
        EXPECT_LE(nUsed, c.nMaxUsed);
        EXPECT_GE(nUsed, c.nMinUsed);
    }
    g_arrResults.SetRoomSource(nullptr);
    g_arrResults.SetBudget(ResultStore::DefaultBudget());
    ClearResults();
}

// After its end a search holds no more than its records, its index and one page of slack per
// last block: the blocks prepared ahead and never used have gone back.
TEST(ResultStore, TrimLeavesNoPreparedBlockBehind)
{
    g_arrResults.Release();
    PrepareSearch(ManyCombinations(), 30, 0);
    g_nLimit = 200000;
    SearchThreadProc(0, nullptr);
    ASSERT_EQ(PublishedResultCount(), 200000);
    std::size_t cbRecords = 0;
    for (std::size_t k = 0; k < 200000; ++k)
        cbRecords +=
            (sizeof(ResultRecord) + static_cast<std::size_t>(g_arrResults.At(k)->nCount) + 3) &
            ~std::size_t(3);
    const std::size_t cbIndex = 13 * ResultStore::kIndexBlock * sizeof(void*);  // 13 index blocks
    // Whole record blocks but the last; the directory's first chunk.
    const std::size_t cbBound =
        (cbRecords / ResultStore::kArenaBlock + 1) * ResultStore::kArenaBlock + cbIndex + 8192;
    EXPECT_LE(g_arrResults.BytesUsed(), cbBound);
    EXPECT_GE(g_arrResults.BytesUsed(), cbRecords + cbIndex);
    ClearResults();
}

// Huge pages are asked for only where free runs of 2 MiB are at hand: the runs of order 9 and
// above (order 10 holds two blocks) in every zone but DMA, which ordinary pages do not use.
TEST(BlockSupply, FreeHugeBlocksCountsRunsOfABlockAndLonger)
{
    if (sysconf(_SC_PAGESIZE) != 4096)
        GTEST_SKIP() << "the cases are written for 4 KiB pages";
    struct Case {
        const char* pszCase;
        const char* pszInfo;
        std::size_t nBlocks;
    };
    const Case kCases[] = {
        {"memory full of cache: none in Normal",
         "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1     "
         " 1      3 \n"
         "Node 0, zone    DMA32   5114   4267   3816   3250   2755   2109   1319    596    265     "
         "17    135 \n"
         "Node 0, zone   Normal  46923  46464  16420   4470   1752   1008    273    825    413     "
         " 0      0 \n",
         17 + 2 * 135},
        {"two nodes",
         "Node 0, zone   Normal 1 1 1 1 1 1 1 1 1 4 1\nNode 1, zone   Normal 0 0 0 0 0 0 0 0 0 1 "
         "3\n",
         4 + 2 + 1 + 6},
        {"runs shorter than a block only", "Node 0, zone   Normal 9 9 9 9 9 9 9 9 9 0 0\n", 0},
        {"no last line end", "Node 0, zone  Movable 0 0 0 0 0 0 0 0 0 5 0", 5},
        {"nothing readable", "", 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(BlockSupply::FreeHugeBlocks(c.pszInfo), c.nBlocks) << c.pszCase;
}

}  // namespace
