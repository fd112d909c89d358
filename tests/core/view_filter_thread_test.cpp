// Undo, Extract and Exclude while the worker is still appending: each sees a consistent prefix
// of the results found so far (every record complete, serial numbers without a gap), and the
// search's end still shows them all. Run under ThreadSanitizer as well.
#include <atomic>
#include <random>
#include <vector>

#include "result_fixture.h"
#include "search/search_worker.h"

namespace {

class ViewFilterThreadTest : public StoreTest {};

// A record as the enumerator writes it: positions increasing, total their sum.
bool IsComplete(const ResultRecord* r)
{
    if (r->nCount < 1 || r->nCount > static_cast<int>(g_dwSize[0]))
        return false;
    std::uint64_t liSum = 0;
    for (int k = 0; k < r->nCount; ++k) {
        if (k > 0 && r->byItem()[k] <= r->byItem()[k - 1])
            return false;
        liSum += g_dwSize[r->byItem()[k] + 1];
    }
    return liSum == r->dwTotal;
}

bool Holds(const ResultRecord* r, int nPos)
{
    for (int k = 0; k < r->nCount; ++k)
        if (r->byItem()[k] == nPos)
            return true;
    return false;
}

TEST_F(ViewFilterThreadTest, FiltersDuringARunningSearchSeeAConsistentPrefix)
{
    // The DVD workload: 40 items of 50 to 900 MB, a DVD's target.
    std::mt19937 rng(1);
    std::vector<DataRecord> arrRows(40);
    for (std::size_t i = 0; i < arrRows.size(); ++i) {
        arrRows[i].nImage = 500 + static_cast<int>(i);
        arrRows[i].dwSector = std::uniform_int_distribution<std::uint32_t>(24414, 439453)(rng);
    }
    static ItemTable table;
    g_dwTarget = 2294922;
    g_nLimit = 3000000;
    g_bAbort.store(0);
    ASSERT_EQ(table.BuildItemTable(arrRows, {}, false, g_dwTarget).eStatus, BuildStatus::kOk);
    // The largest item is at position 0, the second largest at 1.
    const std::vector<int> arrFirst = {table.m_pOrder[0]->nImage};
    const std::vector<int> arrSecond = {table.m_pOrder[1]->nImage};

    std::atomic<bool> bEnded{false};
    SearchWorker worker;
    ASSERT_TRUE(worker.Start(0, [&bEnded](int) { bEnded.store(true); }));

    // Rounds go on while the worker appends (the limit is not reached before two thirds of it
    // are published), and at least three are made however fast the search is.
    ResultView view;
    int nWhileRunning = 0;
    for (int nRound = 0; nRound < 3 || (!bEnded.load() && PublishedResultCount() < 2000000);
         ++nRound) {
        const bool bRunning = !bEnded.load();
        SCOPED_TRACE("round " + std::to_string(nRound));
        ASSERT_EQ(view.Undo(), ViewStatus::kOk);
        ASSERT_LE(view.m_nViewCount, PublishedResultCount());
        for (int k = 0; k < view.m_nViewCount; ++k) {
            const ResultRecord* r = view.m_arrView[static_cast<std::size_t>(k)];
            ASSERT_EQ(r->nIndex, k);
            ASSERT_TRUE(IsComplete(r)) << "entry " << k;
        }

        ASSERT_EQ(view.Extract(arrFirst, false, table), ViewStatus::kOk);
        for (const ResultRecord* r : view.m_arrView)
            ASSERT_TRUE(IsComplete(r) && Holds(r, 0));
        // Chained onto the extract: results with the largest item but not the second.
        ASSERT_EQ(view.Exclude(arrSecond, true, table), ViewStatus::kOk);
        for (const ResultRecord* r : view.m_arrView)
            ASSERT_TRUE(Holds(r, 0) && !Holds(r, 1));
        if (bRunning && !bEnded.load())
            ++nWhileRunning;
    }

    RecordProperty("rounds_while_running", nWhileRunning);
    g_bAbort.store(1);
    while (!worker.WaitForEnd(5000)) {
    }
    worker.Release();
    ASSERT_TRUE(bEnded.load());

    ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
    EXPECT_EQ(view.m_nViewCount, g_nFound.load());
    for (int k = 0; k < view.m_nViewCount; ++k)
        ASSERT_EQ(view.GetViewRecord(k)->nIndex, k);
}

}  // namespace
