// Extract, Exclude and Undo over a real search: data rows X, Y, Z and W of 6, 4, 5 and 5 sectors
// and a target of 10 give the results {X, Y}, {Z, W}, {Y, Z} and {Y, W}, in that order found.
#include <algorithm>
#include <string>
#include <vector>

#include "result_fixture.h"
#include "results/owned_records.h"
#include "results/view_filter.h"

namespace {

// Drives a result view through sequences of filters, undos and sort clicks, and after each step
// compares the rows shown, the sort state and the direction with the expected ones. The sequences
// run twice, once through the view's direct calls and once through the begin, run and end stages
// of a separate job. One view lives through a whole sequence, so a step's expectation depends on
// the steps before it. Further tests cover a view with no search behind it and one fed with
// records from outside the store.
constexpr int kX = 100, kY = 101, kZ = 102, kW = 103;  // image indexes
constexpr int kStranger = 7;                           // an image in no result

enum class Act { kExtract, kExclude, kUndo, kClickTotal };

// One action with its arguments, followed by what the view must hold once it is done.
struct Step {
    Act eAct;
    std::vector<int> arrImages;
    // Chained filters start from the rows now shown, others from all results. After an extract by
    // Y, excluding X leaves YZ and WY when chained, but WZ, YZ and WY when not.
    bool bChain;
    std::vector<std::string> arrShown;  // the results as the rows show them
    // Expected m_nResultSort: 0 is the order found, and clicks on the total lead to 1 and then 2.
    // An unchained filter or an undo returns it to 0.
    int nState;
    // 1 when the rows are read from the end of the sorted array, so the first click shows the
    // largest total on top.
    int bReverse;
    // Defaults to success, so only the steps with an empty selection name a status; those must
    // leave rows and sort state as they were.
    ViewStatus eStatus = ViewStatus::kOk;
};

struct FilterCase {
    const char* pszName;
    std::vector<Step> arrSteps;
};

// The row order is the order found, but the letters inside a name are sorted, so the result {Z, W}
// reads WZ.
const std::vector<std::string> kAll = {"XY", "WZ", "YZ", "WY"};

// Extract keeps results holding every selected image, while Exclude drops those holding at least
// one. With Y and Z selected, Extract leaves YZ alone and Exclude leaves nothing, as each of the
// four results has a Y or a Z.
const FilterCase kCases[] = {
    {"extract and exclude by Y",
     {{Act::kExtract, {kY}, false, {"XY", "YZ", "WY"}, 0, 0},
      {Act::kExclude, {kY}, false, {"WZ"}, 0, 0}}},
    {"extract and exclude by Y and Z",
     {{Act::kExtract, {kY, kZ}, false, {"YZ"}, 0, 0}, {Act::kExclude, {kY, kZ}, false, {}, 0, 0}}},
    {"chained: extract by Y, then exclude by X",
     {{Act::kExtract, {kY}, true, {"XY", "YZ", "WY"}, 0, 0},
      {Act::kExclude, {kX}, true, {"YZ", "WY"}, 0, 0}}},
    {"not chained: the exclude by X starts from all results",
     {{Act::kExtract, {kY}, false, {"XY", "YZ", "WY"}, 0, 0},
      {Act::kExclude, {kX}, false, {"WZ", "YZ", "WY"}, 0, 0}}},
    // Sorted by total, shown last first: ties 10 (XY, WZ) and 9 (YZ, WY).
    {"a chained filter keeps the sort state and direction",
     {{Act::kClickTotal, {}, false, {"XY", "WZ", "YZ", "WY"}, 1, 1},
      {Act::kExtract, {kY}, true, {"XY", "YZ", "WY"}, 1, 1}}},
    {"a filter from all results returns to the order found",
     {{Act::kClickTotal, {}, false, {"XY", "WZ", "YZ", "WY"}, 1, 1},
      {Act::kClickTotal, {}, false, {"WY", "YZ", "WZ", "XY"}, 2, 0},
      {Act::kExtract, {kW}, false, {"WZ", "WY"}, 0, 0}}},
    {"a selected row in no result",
     {{Act::kExtract, {kStranger}, false, {}, 0, 0},
      {Act::kExclude, {kStranger}, false, kAll, 0, 0},
      {Act::kExtract, {kY, kStranger}, false, {}, 0, 0}}},
    {"undo after a chain brings back all results",
     {{Act::kClickTotal, {}, false, {"XY", "WZ", "YZ", "WY"}, 1, 1},
      {Act::kExtract, {kY}, true, {"XY", "YZ", "WY"}, 1, 1},
      {Act::kExclude, {kZ}, true, {"XY", "WY"}, 1, 1},
      {Act::kUndo, {}, true, kAll, 0, 0}}},
    {"no selected row changes nothing",
     {{Act::kExtract, {kY}, false, {"XY", "YZ", "WY"}, 0, 0},
      {Act::kExtract, {}, false, {"XY", "YZ", "WY"}, 0, 0, ViewStatus::kNoSelection},
      {Act::kExclude, {}, true, {"XY", "YZ", "WY"}, 0, 0, ViewStatus::kNoSelection}}},
};

class ViewFilterTest : public StoreTest {
protected:
    // A result named by its items' letters, in alphabetical order.
    static std::string NameOf(const ResultRecord* r, const ItemTable& table)
    {
        std::string str;
        // A record holds positions in the table's order, not image indexes: positions 1 and 2 lead
        // to Z and W here, which sorting turns into WZ.
        for (int k = 0; k < r->nCount; ++k)
            str += table.m_pOrder[r->byItem()[k]]->strName;
        std::sort(str.begin(), str.end());
        return str;
    }

    static std::vector<std::string> ShownNames(const ResultView& view, const ItemTable& table)
    {
        std::vector<std::string> arr;
        // Rows are fetched through GetViewRecord and not straight from m_arrView, so that a
        // reversed direction shows in the names.
        for (int nRow = 0; nRow < view.m_nViewCount; ++nRow)
            arr.push_back(NameOf(view.GetViewRecord(nRow), table));
        return arr;
    }
};

// The steps a filter takes beside the window: its own array, read back once it has run.
ViewStatus FilterBeside(ResultView& view, Act eAct, const std::vector<int>& arrImages, bool bChain,
                        const ItemTable& table)
{
    ViewFilter job;
    const ViewStatus eStatus =
        eAct == Act::kUndo
            ? view.BeginUndo(job)
            : view.BeginFilter(eAct == Act::kExtract, arrImages, bChain, table, false, job);
    // A refused start ends here, with neither RunFilter nor EndFilter called; the cases without a
    // selection check that the view is then unchanged.
    if (eStatus != ViewStatus::kOk)
        return eStatus;
    // Works on the job alone, without the view; the view takes up the outcome only in EndFilter,
    // so the three calls must keep this order.
    ResultView::RunFilter(job, nullptr);
    view.EndFilter(job);
    return ViewStatus::kOk;
}

TEST_F(ViewFilterTest, FourItemsTargetTen)
{
    static ItemTable table;
    for (const bool bBeside : {false, true}) {
        for (const FilterCase& c : kCases) {
            SCOPED_TRACE(std::string(c.pszName) + (bBeside ? ", beside the window" : ""));
            // Each case gets a new search and a new view, so no sort state or filter leaks in from
            // the case before.
            RunSearch(table, "XYZW", {6, 4, 5, 5}, 10);
            ResultView view;
            ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
            // Stops the test if the starting rows differ, since the expectations of all the steps
            // build on them.
            ASSERT_EQ(ShownNames(view, table), kAll);
            int nStep = 0;
            for (const Step& step : c.arrSteps) {
                SCOPED_TRACE("step " + std::to_string(++nStep));
                ViewStatus eStatus = ViewStatus::kOk;
                switch (step.eAct) {
                case Act::kExtract:
                case Act::kExclude:
                case Act::kUndo:
                    if (bBeside)
                        eStatus = FilterBeside(view, step.eAct, step.arrImages, step.bChain, table);
                    else if (step.eAct == Act::kUndo)
                        eStatus = view.Undo();
                    else if (step.eAct == Act::kExtract)
                        eStatus = view.Extract(step.arrImages, step.bChain, table);
                    else
                        eStatus = view.Exclude(step.arrImages, step.bChain, table);
                    break;
                case Act::kClickTotal:
                    eStatus = view.ClickColumn(0, SortFamily::kMergeBucket);
                    break;
                }
                EXPECT_EQ(eStatus, step.eStatus);
                EXPECT_EQ(ShownNames(view, table), step.arrShown);
                // The row count is kept apart from the array, so a filter that shortens one must
                // shorten the other.
                EXPECT_EQ(view.m_nViewCount, static_cast<int>(view.m_arrView.size()));
                EXPECT_EQ(view.m_nResultSort, step.nState);
                EXPECT_EQ(view.m_bReverse, step.bReverse);
            }
        }
    }
}

TEST_F(ViewFilterTest, UndoBeforeAnySearchGivesAnEmptyView)
{
    ResultView view;
    // A nonzero sort state is planted first, so that the 0 expected below can only come from Undo
    // resetting it.
    view.m_nResultSort = 3;
    EXPECT_EQ(view.Undo(), ViewStatus::kOk);
    EXPECT_EQ(view.m_nViewCount, 0);
    EXPECT_TRUE(view.m_arrView.empty());
    EXPECT_EQ(view.m_nResultSort, 0);
}

// Records owned apart from the store (a plan's discs) take the store's place for Undo and the
// filters from all results, until the store is listed again.
TEST_F(ViewFilterTest, OwnRecordsTakeTheStoresPlace)
{
    static ItemTable table;
    RunSearch(table, "XYZW", {6, 4, 5, 5}, 10);  // positions: X 0, Z 1, W 2, Y 3
    const std::vector<int> arrX = {0}, arrZW = {1, 2}, arrY = {3};
    OwnedRecords discs;
    // The middle number is the disc's total: 6 for X, 5 + 5 = 10 for Z and W, and 4 for Y.
    ASSERT_TRUE(discs.Assign({{0, 6, &arrX}, {1, 10, &arrZW}, {2, 4, &arrY}}));
    const ResultRecord& zw = *discs.Records()[1];
    EXPECT_EQ(std::vector<int>(zw.byItem(), zw.byItem() + zw.nCount), arrZW);

    ResultView view;
    view.SetOwnRecords(&discs.Records());
    // Undo is what lists the new records, here in the order they were assigned.
    ASSERT_EQ(view.Undo(), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(view, table), (std::vector<std::string>{"X", "WZ", "Y"}));
    EXPECT_EQ(Shown(view), (std::vector<int>{0, 1, 2}));
    // The selection is an image index, 101, while the record stores position 3; the table links
    // the two.
    ASSERT_EQ(view.Extract({kY}, false, table), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(view, table), std::vector<std::string>{"Y"});
    // Unchained, so it starts again from the three own records and drops WZ. Starting from the row
    // just shown would have left only Y.
    ASSERT_EQ(view.Exclude({kZ}, false, table), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(view, table), (std::vector<std::string>{"X", "Y"}));
    ASSERT_EQ(view.ClickColumn(0, SortFamily::kMergeBucket), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(view, table), (std::vector<std::string>{"X", "Y"}));  // last first
    // The array itself is ascending, 4 before 6, although the first row shown is X with 6.
    EXPECT_EQ(view.m_arrView.front()->dwTotal, 4u);

    // Beside the window, the own records are read in the same order.
    ResultView beside;
    beside.SetOwnRecords(&discs.Records());
    ASSERT_EQ(FilterBeside(beside, Act::kUndo, {}, false, table), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(beside, table), (std::vector<std::string>{"X", "WZ", "Y"}));
    ASSERT_EQ(FilterBeside(beside, Act::kExclude, {kZ}, false, table), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(beside, table), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(beside.m_bOnlyStore, 0);

    // Dropping the own records makes the next Undo list the store again, whose four results the
    // filters above left intact.
    view.SetOwnRecords(nullptr);
    ASSERT_EQ(view.Undo(), ViewStatus::kOk);
    EXPECT_EQ(ShownNames(view, table), kAll);
}

}  // namespace
