/*
 * Builds the item table from small hand-worked row lists and compares status, forced count, search
 * order and the global size table with expected values. Each kCases entry becomes one test: its
 * rows turn into DataRecords, BuildItemTable arranges them, and the result is read back through
 * m_pOrder, RowOf and g_dwSize. The last test fills a table by hand and calls MergeSortItems
 * without a build.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "search/item_table.h"
#include "search/search_globals.h"

namespace {

struct Row {
    const char* pszName;
    std::uint32_t dwSector;
};

struct TableCase {
    const char* pszCase;
    std::vector<Row> rows;      // data-list order
    std::vector<int> selected;  // 0-based rows
    bool bForce;
    std::uint32_t dwTarget;
    BuildStatus eStatus;
    std::string strOrder;  // names in search order
    int nForced;
    // Slot 0 counts the rows of size above 0 and their sizes follow in search order: {4, 5, 5, 3,
    // 1} is four rows, 5 5 3 1.
    std::vector<std::uint32_t> arrSize;  // g_dwSize[0 ..]
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.pszCase;
}

const TableCase kCases[] = {
    // Equal sizes keep data-list order.
    {"unforced",
     {{"W", 3}, {"X", 5}, {"Y", 5}, {"Z", 1}},
     {},
     false,
     10,
     BuildStatus::kOk,
     "XYWZ",
     0,
     {4, 5, 5, 3, 1}},
    // Exchanges: X W V Y Z, then X Z V Y W; sorting V Y W puts Y before W.
    {"forced_exchanges",
     {{"V", 3}, {"W", 5}, {"X", 2}, {"Y", 5}, {"Z", 4}},
     {2, 4},
     true,
     20,
     BuildStatus::kOk,
     "XZYWV",
     2,
     {5, 2, 4, 5, 5, 3}},
    {"selection_without_forcing",
     {{"V", 3}, {"W", 5}, {"X", 2}},
     {2},
     false,
     20,
     BuildStatus::kOk,
     "WVX",
     0,
     {3, 5, 3, 2}},
    {"force_ticked_nothing_selected",
     {{"A", 1}, {"B", 2}},
     {},
     true,
     3,
     BuildStatus::kOk,
     "BA",
     0,
     {2, 2, 1}},
    {"forced_sum_equals_target",
     {{"A", 4}, {"B", 6}, {"C", 5}},
     {0, 1},
     true,
     10,
     BuildStatus::kOk,
     "ABC",
     2,
     {3, 4, 6, 5}},
    {"forced_sum_one_above",
     {{"A", 4}, {"B", 6}, {"C", 5}},
     {0, 1},
     true,
     9,
     BuildStatus::kForcedOverTarget,
     "",
     0,
     {}},
    {"every_row_forced",
     {{"A", 2}, {"B", 3}},
     {0, 1},
     true,
     5,
     BuildStatus::kOk,
     "AB",
     2,
     {2, 2, 3}},
    {"single_row", {{"A", 7}}, {}, false, 7, BuildStatus::kOk, "A", 0, {1, 7}},
    // A 32-bit forced sum would wrap to 1 and accept these.
    {"forced_sum_wraps_32_bits",
     {{"A", 0xFFFFFFFFu}, {"B", 2}},
     {0, 1},
     true,
     100,
     BuildStatus::kForcedOverTarget,
     "",
     0,
     {}},
    {"rows_of_size_0_take_no_part",
     {{"A", 0}, {"B", 2}},
     {},
     false,
     2,
     BuildStatus::kOk,
     "BA",
     0,
     {1, 2}},
    {"only_rows_of_size_0", {{"A", 0}}, {}, false, 2, BuildStatus::kNoItem, "", 0, {}},
};

class ItemTableCases : public testing::TestWithParam<TableCase> {};

TEST_P(ItemTableCases, OrdersRowsAndFillsTheSizeTable)
{
    const TableCase& c = GetParam();
    std::vector<DataRecord> rows;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        DataRecord rec;
        // Ties each record to its data-list row, so RowOf can be checked against the pointer order
        // without using names.
        rec.nImage = static_cast<int>(100 + i);
        rec.dwSector = c.rows[i].dwSector;
        rec.strName = c.rows[i].pszName;
        rec.strPath = std::string("/data/") + c.rows[i].pszName;
        rows.push_back(rec);
    }
    // Shared by the cases run in one process, so a build must not depend on what an earlier one
    // left.
    static ItemTable table;
    const BuildResult r = table.BuildItemTable(rows, c.selected, c.bForce, c.dwTarget);
    ASSERT_EQ(r.eStatus, c.eStatus);
    if (r.eStatus != BuildStatus::kOk)
        return;
    EXPECT_EQ(r.nForced, c.nForced);
    std::string strOrder;
    // Covers rows of size 0 too: they come last, so A of size 0 and B of size 2 read BA.
    for (std::size_t p = 0; p < c.rows.size(); ++p) {
        strOrder += table.m_pOrder[p]->strName;
        EXPECT_EQ(table.m_pOrder[p]->nImage, 100 + table.RowOf(static_cast<int>(p)));
        EXPECT_EQ(table.m_pOrder[p]->strPath, "/data/" + table.m_pOrder[p]->strName);
    }
    EXPECT_EQ(strOrder, c.strOrder);
    EXPECT_EQ(std::vector<std::uint32_t>(g_dwSize, g_dwSize + c.arrSize.size()), c.arrSize);
}

// gtest takes only letters, digits and underscores here, and no name twice, so pszCase must keep
// to that.
INSTANTIATE_TEST_SUITE_P(, ItemTableCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszCase); });

TEST(ItemTable, MergeSortIsStableAndLeavesShortRangesAlone)
{
    static ItemTable table;
    const std::uint32_t kSizes[] = {1, 3, 3, 2, 3, 1};
    for (int i = 0; i < 6; ++i) {
        table.m_records[i].dwSector = kSizes[i];
        // The original index tells rows of equal size apart after the sort.
        table.m_records[i].nImage = i;
        table.m_pOrder[i] = &table.m_records[i];
    }
    // One element, then a left bound past the right: neither call may change the order.
    table.MergeSortItems(3, 3);
    table.MergeSortItems(4, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(table.m_pOrder[i]->nImage, i);
    // Both bounds are inclusive; the 3s at 1, 2, 4 come first in that order, then the 2, then the
    // 1s at 0 and 5.
    table.MergeSortItems(0, 5);
    std::vector<int> arrOrder;
    for (int i = 0; i < 6; ++i)
        arrOrder.push_back(table.m_pOrder[i]->nImage);
    EXPECT_EQ(arrOrder, (std::vector<int>{1, 2, 4, 3, 0, 5}));
}

}  // namespace
