// The item table of a search: a snapshot of the data list, put in the order the enumerator
// considers the items (forced rows first in data-list order, then the others from the largest
// to the smallest), and the size table g_dwSize built from that order.
#pragma once

#include <cstdint>
#include <vector>

#include "data/data_record.h"

enum class BuildStatus {
    kOk,
    kForcedOverTarget,  // the forced rows add up to more than the target
    kNoItem,            // no row with a size is left
    kTooManyRows,       // more rows than a position byte can name
};

struct BuildResult {
    BuildStatus eStatus;
    int nForced;  // d, the number of forced items, when eStatus is kOk
};

class ItemTable {
public:
    // Takes the rows in data-list order, the indices of the selected rows and whether the
    // selected rows are forced. Fills m_records, m_pOrder and g_dwSize.
    BuildResult BuildItemTable(const std::vector<DataRecord>& rows,
                               const std::vector<int>& selected, bool bForce,
                               std::uint32_t dwTarget);

    // Sorts m_pOrder[nLeft .. nRight] by dwSector, largest first, keeping the order of equal sizes.
    void MergeSortItems(int nLeft, int nRight);

    // The data-list row (0-based) that the item at position nPos came from.
    int RowOf(int nPos) const { return static_cast<int>(m_pOrder[nPos] - m_records); }

    DataRecord m_records[256];
    DataRecord* m_pOrder[256] = {};
    DataRecord* m_pMergeTmp[256] = {};
};
