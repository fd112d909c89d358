/*
 * Copies the data rows into records, orders pointers to them and writes the sizes in that order to
 * g_dwSize. Forced rows are swapped to the front and the rest is merge sorted behind them. Only
 * pointers move, so RowOf can still get a row's index from its record's address. Every outcome but
 * kOk returns before the sizes are written.
 */
#include "search/item_table.h"

#include <algorithm>
#include <utility>

#include "search/search_globals.h"

BuildResult ItemTable::BuildItemTable(const std::vector<DataRecord>& rows,
                                      const std::vector<int>& selected, bool bForce,
                                      std::uint32_t dwTarget)
{
    const int n = static_cast<int>(rows.size());
    if (n > kMaxItems)
        return {BuildStatus::kTooManyRows, 0};

    std::vector<int> forced;
    if (bForce) {
        for (int nRow : selected)
            if (nRow >= 0 && nRow < n)
                forced.push_back(nRow);
        // Sorted and free of duplicates, forced[k] is at least k, so an exchange below never
        // displaces a forced row still to come. A repeated index would pull an unselected row into
        // the front block.
        std::sort(forced.begin(), forced.end());
        forced.erase(std::unique(forced.begin(), forced.end()), forced.end());
    }
    const int d = static_cast<int>(forced.size());

    for (int i = 0; i < n; ++i) {
        DataRecord& rec = m_records[i];
        rec.nImage = rows[i].nImage;
        rec.strName = rows[i].strName;
        rec.dwSector = rows[i].dwSector;
        rec.strMByte = rows[i].strMByte;
        rec.strByte = rows[i].strByte;
        rec.strSector = rows[i].strSector;
        rec.strPath = rows[i].strPath;
        m_pOrder[i] = &rec;
    }
    g_dwSize[0] = static_cast<std::uint32_t>(n);

    // The exchanges move the unselected rows that stood in front into the places the selected
    // rows left, which decides the order of equal sizes below. The sum is 64-bit so that many
    // large forced rows cannot wrap below the target.
    std::uint64_t liForced = 0;
    // With four rows and rows 1 and 3 forced, the order goes from 0 1 2 3 to 1 0 2 3 to 1 3 2 0,
    // so row 2 now precedes row 0 if their sizes are equal.
    for (int k = 0; k < d; ++k) {
        std::swap(m_pOrder[k], m_pOrder[forced[k]]);
        liForced += m_pOrder[k]->dwSector;
    }
    if (liForced > dwTarget)
        return {BuildStatus::kForcedOverTarget, 0};

    MergeSortItems(d, n - 1);

    int nItems = n;
    for (int p = 0; p < n; ++p)
        if (m_pOrder[p]->dwSector == 0)
            --nItems;
    if (nItems <= 0)
        return {BuildStatus::kNoItem, 0};
    g_dwSize[0] = static_cast<std::uint32_t>(nItems);
    for (int p = 0; p < nItems; ++p)
        g_dwSize[p + 1] = m_pOrder[p]->dwSector;
    return {BuildStatus::kOk, d};
}

void ItemTable::MergeSortItems(int nLeft, int nRight)
{
    if (nLeft >= nRight)
        return;
    const int nMid = (nLeft + nRight) / 2;
    MergeSortItems(nLeft, nMid);
    MergeSortItems(nMid + 1, nRight);
    for (int k = nLeft; k <= nRight; ++k)
        m_pMergeTmp[k] = m_pOrder[k];

    int l = nLeft;
    int r = nMid + 1;
    int k = nLeft;
    while (l <= nMid && r <= nRight) {
        // Only a strictly larger right entry goes first; a tie takes the left one, which keeps the
        // sort stable.
        if (m_pMergeTmp[l]->dwSector < m_pMergeTmp[r]->dwSector)
            m_pOrder[k++] = m_pMergeTmp[r++];
        else
            m_pOrder[k++] = m_pMergeTmp[l++];
    }
    while (l <= nMid)
        m_pOrder[k++] = m_pMergeTmp[l++];
    while (r <= nRight)
        m_pOrder[k++] = m_pMergeTmp[r++];
}
