// The view itself: which record each row shows, and its emptying and filling around a search.
#include <vector>

#include "result_fixture.h"

namespace {

class ResultViewTest : public StoreTest {};

TEST_F(ResultViewTest, RowsMapThroughTheDisplayDirection)
{
    for (int k = 0; k < 5; ++k)
        AddResult(10, 1);
    ResultView view;
    ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
    EXPECT_EQ(Shown(view), (std::vector<int>{0, 1, 2, 3, 4}));
    view.m_bReverse = 1;
    EXPECT_EQ(Shown(view), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(view.GetViewRecord(0), view.m_arrView.back());
    EXPECT_EQ(view.GetViewRecord(4), view.m_arrView.front());
}

// A search start drops every pointer before the store is freed; its end shows all results in
// the order found, first to last, whatever order the previous view was in.
TEST_F(ResultViewTest, SearchStartEmptiesAndSearchEndFillsInTheOrderFound)
{
    static ItemTable table;
    RunSearch(table, "XYZW", {6, 4, 5, 5}, 10);
    ResultView view;
    ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
    ASSERT_EQ(view.ClickColumn(2, SortFamily::kQuick), ViewStatus::kOk);
    ASSERT_EQ(view.ClickColumn(2, SortFamily::kQuick), ViewStatus::kOk);
    ASSERT_EQ(view.m_bReverse, 1);

    view.EmptyView();
    EXPECT_EQ(view.m_nViewCount, 0);
    EXPECT_EQ(view.m_arrView.capacity(), 0u);

    RunSearch(table, "XYZW", {6, 4, 5, 5}, 10);
    ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
    EXPECT_EQ(Shown(view), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(view.m_nViewCount, 4);
    EXPECT_EQ(view.m_nResultSort, 0);
    EXPECT_EQ(view.m_bReverse, 0);
}

}  // namespace
