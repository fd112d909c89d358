/*
 * Orders the rows in place, with ClickDataListColumn choosing between a sort and a reversal. The
 * caller keeps the sort state between clicks; a sort moves whole records, whereas a reversal goes
 * through SwapDataRows, which exchanges named fields only.
 */
#include "data/data_list_sort.h"

#include <utility>

#include "data/name_order.h"

void SortDataList(std::vector<DataRecord>* pRows, bool bBySize)
{
    std::vector<DataRecord>& arr = *pRows;
    const int n = static_cast<int>(arr.size());
    // Rows 0 to b - 1 are in order before each pass, which sinks row b into them; strict
    // comparisons leave equal rows alone. Four rows take 1 + 2 + 3 = 6 comparisons.
    for (int b = 1; b < n; ++b) {
        for (int j = b - 1; j >= 0; --j) {
            const bool bFirst = bBySize ? arr[j + 1].dwSector > arr[j].dwSector
                                        : CompareDataNames(arr[j + 1].strName, arr[j].strName) < 0;
            if (bFirst)
                std::swap(arr[j + 1], arr[j]);
        }
    }
}

void SwapDataRows(std::vector<DataRecord>* pRows, int nFirst, int nSecond)
{
    DataRecord& first = (*pRows)[nFirst];
    DataRecord& second = (*pRows)[nSecond];
    std::swap(first.nImage, second.nImage);
    std::swap(first.dwSector, second.dwSector);
    std::swap(first.strName, second.strName);
    std::swap(first.strMByte, second.strMByte);
    std::swap(first.strByte, second.strByte);
    std::swap(first.strSector, second.strSector);
    std::swap(first.strPath, second.strPath);
}

void ReverseDataList(std::vector<DataRecord>* pRows)
{
    const int n = static_cast<int>(pRows->size());
    // With an odd count the middle row stays where it is.
    for (int i = 0; i < n / 2; ++i)
        SwapDataRows(pRows, i, n - 1 - i);
}

bool ClickDataListColumn(std::vector<DataRecord>* pRows, int nColumn, int* pnDataSort)
{
    if (pRows->size() < 2)
        return false;
    int& nDataSort = *pnDataSort;
    if (nColumn == 0) {
        if (nDataSort == 1 || nDataSort == 2) {
            ReverseDataList(pRows);
            // Exchanges states 1 and 2, as 7 - nDataSort does for 3 and 4; rows that compare equal
            // are reversed too.
            nDataSort = 3 - nDataSort;
        } else {
            SortDataList(pRows, false);
            nDataSort = 1;
        }
    } else {
        if (nDataSort == 3 || nDataSort == 4) {
            ReverseDataList(pRows);
            nDataSort = 7 - nDataSort;
        } else {
            SortDataList(pRows, true);
            nDataSort = 3;
        }
    }
    return true;
}
