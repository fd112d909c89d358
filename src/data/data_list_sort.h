// Sorting the data list by name or by size and reversing it, over its rows taken as records (the
// row's identity, size, five texts and list state), so the window only reads and writes rows.
// m_nDataSort: 0 unsorted, 1 by name, 2 by name reversed, 3 by size (largest first), 4 reversed.
#pragma once

#include <vector>

#include "data/data_record.h"

// A stable exchange sort with exactly n(n - 1) / 2 comparisons: by name ascending, or by size
// largest first. The state bits travel with their rows, so the selection follows them.
void SortDataList(std::vector<DataRecord>* pRows, bool bBySize);

// Reverses the order of the rows; the state bits stay with the positions.
void ReverseDataList(std::vector<DataRecord>* pRows);

// Exchanges everything of two rows but their state bits.
void SwapDataRows(std::vector<DataRecord>* pRows, int nFirst, int nSecond);

// A click on the header of column nColumn: column 0 sorts by name, any other by size; a second
// click on the same kind reverses. Returns false, changing nothing, with fewer than 2 rows.
bool ClickDataListColumn(std::vector<DataRecord>* pRows, int nColumn, int* pnDataSort);
