// Header clicks: the sort states, the display direction and the order of equal keys under each
// sort family, as the user sees the rows.
#include <string>
#include <vector>

#include "result_fixture.h"

namespace {

struct Click {
    int nColumn;
    std::vector<int> arrShown;  // serial numbers of the rows, top to bottom
    int nState;
};

struct ClickCase {
    const char* pszName;
    SortFamily eFamily;
    std::vector<std::uint32_t> arrTotals;  // results in the order found
    std::vector<int> arrCounts;
    std::vector<Click> arrClicks;
};

// Four results found with totals 5, 3, 5, 3 and counts 2, 3, 2, 1.
const std::vector<std::uint32_t> kTotals4 = {5, 3, 5, 3};
const std::vector<int> kCounts4 = {2, 3, 2, 1};

const ClickCase kCases[] = {
    {"merge and bucket keep the shown order of equal keys",
     SortFamily::kMergeBucket,
     kTotals4,
     kCounts4,
     {{0, {0, 2, 1, 3}, 1},
      {0, {3, 1, 2, 0}, 2},
      {2, {3, 2, 0, 1}, 3},
      {2, {1, 0, 2, 3}, 4},
      {3, {0, 1, 2, 3}, 0},
      {3, {3, 2, 1, 0}, 5},
      {0, {2, 0, 3, 1}, 1}}},
    {"quick orders equal keys by its partitioning",
     SortFamily::kQuick,
     kTotals4,
     kCounts4,
     {{0, {2, 0, 1, 3}, 1}, {0, {3, 1, 0, 2}, 2}, {2, {3, 0, 2, 1}, 3}, {2, {1, 2, 0, 3}, 4}}},
    // Array order 3, 4, 2, 0, 1, shown last first.
    {"quick with five equal totals",
     SortFamily::kQuick,
     {9, 9, 9, 9, 9},
     {1, 1, 1, 1, 1},
     {{0, {1, 0, 2, 4, 3}, 1}}},
    {"difference shares the states of total",
     SortFamily::kMergeBucket,
     kTotals4,
     kCounts4,
     {{1, {0, 2, 1, 3}, 1}, {0, {3, 1, 2, 0}, 2}, {1, {0, 2, 1, 3}, 1}}},
    {"Index changes nothing",
     SortFamily::kMergeBucket,
     kTotals4,
     kCounts4,
     {{4, {0, 1, 2, 3}, 0}, {0, {0, 2, 1, 3}, 1}, {4, {0, 2, 1, 3}, 1}}},
    {"details sorts by quick whichever family",
     SortFamily::kMergeBucket,
     kTotals4,
     kCounts4,
     {{2, {3, 0, 2, 1}, 3}, {3, {0, 1, 2, 3}, 0}}},
    {"an empty view only changes the state",
     SortFamily::kMergeBucket,
     {},
     {},
     {{0, {}, 1}, {0, {}, 2}, {2, {}, 3}, {2, {}, 4}, {3, {}, 0}, {3, {}, 5}, {4, {}, 5}}},
    {"a single result only changes the state",
     SortFamily::kQuick,
     {4},
     {1},
     {{0, {0}, 1}, {2, {0}, 3}, {2, {0}, 4}, {3, {0}, 0}}},
};

class ColumnClickTest : public StoreTest {};

TEST_F(ColumnClickTest, ClickSequences)
{
    for (const ClickCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        Reset();
        for (std::size_t k = 0; k < c.arrTotals.size(); ++k)
            AddResult(c.arrTotals[k], c.arrCounts[k]);
        ResultView view;
        ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
        int nStep = 0;
        for (const Click& click : c.arrClicks) {
            SCOPED_TRACE("click " + std::to_string(++nStep) + " on column " +
                         std::to_string(click.nColumn));
            ASSERT_EQ(view.ClickColumn(click.nColumn, c.eFamily), ViewStatus::kOk);
            EXPECT_EQ(Shown(view), click.arrShown);
            EXPECT_EQ(view.m_nResultSort, click.nState);
            // States 1, 4 and 5 are the ones shown last first.
            const int nState = click.nState;
            EXPECT_EQ(view.m_bReverse, nState == 1 || nState == 4 || nState == 5 ? 1 : 0);
            EXPECT_EQ(view.m_nViewCount, static_cast<int>(c.arrTotals.size()));
            EXPECT_TRUE(view.m_arrWork.empty());
        }
    }
}

// Without room for the scratch or count array the click is abandoned: the view keeps all its
// results in their order, and state and direction stay, so a later click still works.
TEST_F(ColumnClickTest, ScratchThatCannotBeHadLeavesTheViewWhole)
{
    for (int nColumn : {0, 2}) {
        SCOPED_TRACE("column " + std::to_string(nColumn));
        Reset();
        for (std::size_t k = 0; k < kTotals4.size(); ++k)
            AddResult(kTotals4[k], kCounts4[k]);
        ResultView view;
        ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
        ASSERT_EQ(view.ClickColumn(3, SortFamily::kMergeBucket), ViewStatus::kOk);  // state 5
        view.m_nMaxScratch = 3;
        EXPECT_EQ(view.ClickColumn(nColumn, SortFamily::kMergeBucket), ViewStatus::kOutOfMemory);
        EXPECT_EQ(Shown(view), (std::vector<int>{3, 2, 1, 0}));
        EXPECT_EQ(view.m_nViewCount, 4);
        EXPECT_EQ(view.m_nResultSort, 5);
        EXPECT_EQ(view.m_bReverse, 1);
        EXPECT_TRUE(view.m_arrWork.empty());
        // The quick sort needs no scratch.
        EXPECT_EQ(view.ClickColumn(nColumn, SortFamily::kQuick), ViewStatus::kOk);
        EXPECT_EQ(view.m_nResultSort, nColumn == 0 ? 1 : 3);
    }
}

}  // namespace
