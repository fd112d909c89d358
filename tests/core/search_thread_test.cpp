/*
 * Checks a search run on a worker thread against the same search run on the calling thread. Each
 * test fills the global search state, starts a worker with a recorder as its end callback, waits
 * for the end and then releases the worker. The two long tests also read the published results
 * while the worker still stores them, and one of them raises the abort flag. The results lie in
 * one global store, so PrepareSearch has to empty it before a start.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "search/search_worker.h"
#include "search_fixture.h"

namespace {

// 30 items of 24414 to 439453 sectors with a DVD target: millions of results, so a search
// runs long enough for another thread to act while it stores.
std::vector<std::uint32_t> LongSearch()
{
    std::vector<std::uint32_t> arr;
    // Unsigned arithmetic wraps, so the fixed seed gives the same table at each call; the abort
    // test builds it twice and compares the results.
    std::uint32_t dwSeed = 12345;
    for (int k = 0; k < 30; ++k) {
        dwSeed = dwSeed * 1103515245u + 12345u;
        arr.push_back(24414 + (dwSeed >> 8) % (439453 - 24414 + 1));
    }
    std::sort(arr.begin(), arr.end(), std::greater<>());
    return arr;
}
constexpr std::uint32_t kDvd = 2294922;

struct EndRecorder {
    std::atomic<int> nCalls{0};
    std::atomic<int> nComplete{-1};
    SearchEndFn Fn()
    {
        return [this](int nComplete) {
            // The outcome is stored before the count rises, so a thread that sees the call counted
            // also sees its outcome.
            this->nComplete.store(nComplete);
            nCalls.fetch_add(1);
        };
    }
};

TEST(SearchThread, WorkerStoresWhatTheSynchronousSearchStoresAndReportsItsEnd)
{
    RunSearch({10, 9, 8, 7, 6, 5, 4, 3}, 20);
    // Copied out here because PrepareSearch empties the shared store.
    const std::vector<FoundResult> expected = StoredResults();

    PrepareSearch({10, 9, 8, 7, 6, 5, 4, 3}, 20);
    EndRecorder end;
    SearchWorker worker;
    ASSERT_TRUE(worker.Start(0, end.Fn()));
    EXPECT_TRUE(worker.IsHeld());
    ASSERT_TRUE(worker.WaitForEnd(10000));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.IsHeld());
    worker.Release();
    EXPECT_FALSE(worker.IsHeld());
    EXPECT_EQ(end.nCalls.load(), 1);
    EXPECT_EQ(end.nComplete.load(), 1);
    EXPECT_EQ(StoredResults(), expected);
}

TEST(SearchThread, WorkerThatEndsAtOnceStillHasAValidHandle)
{
    PrepareSearch({5, 5}, 3);
    EndRecorder end;
    SearchWorker worker;
    ASSERT_TRUE(worker.Start(0, end.Fn()));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(worker.IsHeld());
    EXPECT_TRUE(worker.WaitForEnd(10000));
    EXPECT_FALSE(worker.IsRunning());
    worker.Release();
    EXPECT_EQ(end.nCalls.load(), 1);
    EXPECT_EQ(PublishedResultCount(), 0);
}

TEST(SearchThread, AbortKeepsALeadingPartNumberedWithoutGaps)
{
    PrepareSearch(LongSearch(), kDvd);
    EndRecorder end;
    SearchWorker worker;
    ASSERT_TRUE(worker.Start(0, end.Fn()));
    while (PublishedResultCount() < 20000 && worker.IsRunning())
        std::this_thread::yield();
    g_bAbort.store(1);
    ASSERT_TRUE(worker.WaitForEnd(5000));
    worker.Release();
    ASSERT_EQ(end.nComplete.load(), 0);
    const std::vector<FoundResult> aborted = StoredResults();
    ASSERT_GE(aborted.size(), 20000u);
    for (int k = 0; k < PublishedResultCount(); ++k)
        ASSERT_EQ(g_arrResults.At(static_cast<std::size_t>(k))->nIndex, k);

    // Limited to the number kept, the synchronous run must give the same list, which shows that
    // the abort kept the first results and skipped none.
    RunSearch(LongSearch(), kDvd, 0, static_cast<int>(aborted.size()));
    EXPECT_EQ(StoredResults(), aborted);
    ClearResults();
}

TEST(SearchThread, ReaderSeesAConsistentPrefixWhileTheWorkerAppends)
{
    PrepareSearch(LongSearch(), kDvd, 400000);
    EndRecorder end;
    SearchWorker worker;
    ASSERT_TRUE(worker.Start(0, end.Fn()));
    int nChecked = 0;
    bool bEnded = false;
    while (!bEnded) {
        // The end is read before the count: once it is seen, the count taken next is final. The
        // other way round, results stored between the two reads would go unchecked.
        bEnded = end.nCalls.load() != 0;
        const int nFound = PublishedResultCount();
        for (; nChecked < nFound; ++nChecked) {
            const ResultRecord* pRec = g_arrResults.At(static_cast<std::size_t>(nChecked));
            ASSERT_EQ(pRec->nIndex, nChecked);
            ASSERT_LE(pRec->dwTotal, kDvd);
            ASSERT_GE(pRec->nCount, 1);
            ASSERT_LE(pRec->nCount, 30);
            for (int j = 1; j < pRec->nCount; ++j)
                ASSERT_LT(pRec->byItem()[j - 1], pRec->byItem()[j]);
        }
    }
    ASSERT_TRUE(worker.WaitForEnd(5000));
    worker.Release();
    EXPECT_EQ(nChecked, 400000);
    ClearResults();
}

}  // namespace
