// Sorting and reversing the data list: the header-click transitions, the orders by name and size,
// stability, the selection following rows in a sort and staying with positions in a reverse.
#include "data/data_list_sort.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kSelected = 0x2;  // list state bits as the window stores them
constexpr std::uint32_t kFocused = 0x1;

// Every text derives from the row's image index, name and size, so a row whose fields were
// mixed up with another's shows it.
DataRecord Row(int nImage, const std::string& strName, std::uint32_t dwSector,
               std::uint32_t nState = 0)
{
    DataRecord rec;
    rec.nImage = nImage;
    rec.dwSector = dwSector;
    rec.strName = strName;
    rec.strMByte = std::to_string((dwSector * 2048ull + 499999) / 1000000);
    rec.strByte = std::to_string(dwSector * 2048ull);
    rec.strSector = std::to_string(dwSector);
    rec.strPath = "/data/" + strName + "." + std::to_string(nImage);
    rec.nState = nState;
    return rec;
}

std::vector<int> Images(const std::vector<DataRecord>& arr)
{
    std::vector<int> arrImages;
    for (const DataRecord& rec : arr)
        arrImages.push_back(rec.nImage);
    return arrImages;
}

void ExpectWholeRows(const std::vector<DataRecord>& arr)
{
    for (const DataRecord& rec : arr) {
        const DataRecord whole = Row(rec.nImage, rec.strName, rec.dwSector, rec.nState);
        EXPECT_EQ(rec.strSector, whole.strSector) << rec.nImage;
        EXPECT_EQ(rec.strByte, whole.strByte) << rec.nImage;
        EXPECT_EQ(rec.strMByte, whole.strMByte) << rec.nImage;
        EXPECT_EQ(rec.strPath, whole.strPath) << rec.nImage;
    }
}

// The columns clicked in turn, and after each click the order (by image index) and the state.
struct Step {
    int nColumn;
    std::vector<int> arrImages;
    int nDataSort;
};

void RunClicks(std::vector<DataRecord> arrRows, int nDataSort, const std::vector<Step>& arrSteps)
{
    for (std::size_t i = 0; i < arrSteps.size(); ++i) {
        const Step& step = arrSteps[i];
        EXPECT_TRUE(ClickDataListColumn(&arrRows, step.nColumn, &nDataSort));
        EXPECT_EQ(Images(arrRows), step.arrImages) << "click " << i + 1;
        EXPECT_EQ(nDataSort, step.nDataSort) << "click " << i + 1;
        ExpectWholeRows(arrRows);
    }
}

TEST(DataListSortTest, NameClicksSortThenReverse)
{
    // beta, alpha, gamma
    RunClicks({Row(0, "beta", 1), Row(1, "alpha", 2), Row(2, "gamma", 3)}, 0,
              {{0, {1, 0, 2}, 1}, {0, {2, 0, 1}, 2}, {0, {1, 0, 2}, 1}});
}

TEST(DataListSortTest, EqualNamesKeepTheirOrderAndReverseTurnsIt)
{
    // alpha (first), beta, alpha (second)
    RunClicks({Row(0, "alpha", 1), Row(1, "beta", 1), Row(2, "alpha", 1)}, 0,
              {{0, {0, 2, 1}, 1}, {0, {1, 2, 0}, 2}});
}

TEST(DataListSortTest, SizeClicksSortLargestFirstThenReverse)
{
    // x (5 sectors), z (10), y (5): any column but the name sorts by size
    RunClicks({Row(0, "x", 5), Row(1, "z", 10), Row(2, "y", 5)}, 0,
              {{1, {1, 0, 2}, 3}, {2, {2, 0, 1}, 4}, {4, {1, 0, 2}, 3}, {3, {2, 0, 1}, 4}});
}

// From every state, a click on the name or on a size column: a sort, or a reverse of the same
// kind. Rows whose name order, size order and their reverses all differ.
TEST(DataListSortTest, EveryTransition)
{
    const std::vector<DataRecord> arrRows = {Row(0, "b", 30), Row(1, "c", 10), Row(2, "a", 20),
                                             Row(3, "d", 40)};
    const std::vector<int> arrByName = {2, 0, 1, 3};
    const std::vector<int> arrBySize = {3, 0, 2, 1};
    const std::vector<int> arrReversed = {3, 2, 1, 0};
    struct Case {
        int nBefore;
        int nColumn;
        std::vector<int> arrImages;
        int nAfter;
    };
    const Case arrCases[] = {
        {0, 0, arrByName, 1},   {0, 1, arrBySize, 3},   {1, 0, arrReversed, 2},
        {1, 2, arrBySize, 3},   {2, 0, arrReversed, 1}, {2, 3, arrBySize, 3},
        {3, 0, arrByName, 1},   {3, 4, arrReversed, 4}, {4, 0, arrByName, 1},
        {4, 1, arrReversed, 3},
    };
    for (const Case& c : arrCases) {
        std::vector<DataRecord> arr = arrRows;
        int nDataSort = c.nBefore;
        EXPECT_TRUE(ClickDataListColumn(&arr, c.nColumn, &nDataSort));
        EXPECT_EQ(Images(arr), c.arrImages) << c.nBefore << " column " << c.nColumn;
        EXPECT_EQ(nDataSort, c.nAfter) << c.nBefore << " column " << c.nColumn;
    }
}

TEST(DataListSortTest, FewerThanTwoRowsChangeNothing)
{
    for (std::vector<DataRecord> arr : {std::vector<DataRecord>{}, {Row(7, "only", 3)}}) {
        for (int nColumn : {0, 1}) {
            int nDataSort = 2;
            EXPECT_FALSE(ClickDataListColumn(&arr, nColumn, &nDataSort));
            EXPECT_EQ(nDataSort, 2);
        }
    }
}

TEST(DataListSortTest, SelectionFollowsRowsInASortAndStaysInAReverse)
{
    std::vector<DataRecord> arr = {Row(0, "c", 1, kSelected | kFocused), Row(1, "a", 2),
                                   Row(2, "b", 3, kSelected), Row(3, "d", 4)};
    int nDataSort = 0;
    ClickDataListColumn(&arr, 0, &nDataSort);  // a, b, c, d
    ASSERT_EQ(Images(arr), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(arr[0].nState, 0u);
    EXPECT_EQ(arr[1].nState, kSelected);
    EXPECT_EQ(arr[2].nState, kSelected | kFocused);
    EXPECT_EQ(arr[3].nState, 0u);
    ClickDataListColumn(&arr, 0, &nDataSort);  // d, c, b, a with the states where they were
    ASSERT_EQ(Images(arr), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(arr[0].nState, 0u);
    EXPECT_EQ(arr[1].nState, kSelected);
    EXPECT_EQ(arr[2].nState, kSelected | kFocused);
    EXPECT_EQ(arr[3].nState, 0u);
    ExpectWholeRows(arr);
}

TEST(DataListSortTest, JapaneseNamesSortAfterAsciiOnes)
{
    RunClicks({Row(0, "データ", 1), Row(1, "zeta", 1), Row(2, "Alpha", 1), Row(3, "9", 1),
               Row(4, "あいう", 1)},
              0, {{0, {3, 2, 1, 4, 0}, 1}});
}

}  // namespace
