// Test fixture: fills the shared result store as a search would (append, then publish the
// count), so that the view reads it through the same calls as in the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/result_view.h"
#include "search/enumerator.h"
#include "search/item_table.h"
#include "search/search_globals.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        ClearResults();
        g_nFound.store(0);
    }

    // Appends the next result with the given items (positions), or nCount dummy positions.
    static void AddResult(std::uint32_t dwTotal, int nCount,
                          const std::vector<std::uint8_t>& arrItems = {})
    {
        std::vector<std::uint8_t> arrBytes = arrItems;
        arrBytes.resize(static_cast<std::size_t>(nCount), 0);
        const int nIndex = g_nFound.load();
        ASSERT_TRUE(g_arrResults.Append(nIndex, dwTotal, arrBytes.data(), nCount));
        g_nFound.store(nIndex + 1);
    }

    // A whole search over data rows of the given sizes, named by the letters of strNames and with
    // image indexes 100, 101, ..., run on this thread as the worker would run it.
    static void RunSearch(ItemTable& table, const std::string& strNames,
                          const std::vector<std::uint32_t>& arrSectors, std::uint32_t dwTarget)
    {
        std::vector<DataRecord> arrRows(arrSectors.size());
        for (std::size_t i = 0; i < arrRows.size(); ++i) {
            arrRows[i].nImage = 100 + static_cast<int>(i);
            arrRows[i].dwSector = arrSectors[i];
            arrRows[i].strName = strNames.substr(i, 1);
        }
        Reset();
        g_dwTarget = dwTarget;
        g_nLimit = kNoLimit;
        g_bAbort.store(0);
        ASSERT_EQ(table.BuildItemTable(arrRows, {}, false, dwTarget).eStatus, BuildStatus::kOk);
        SearchThreadProc(0, nullptr);
    }

    // The serial numbers of the rows as the list shows them.
    static std::vector<int> Shown(const ResultView& view)
    {
        std::vector<int> arrShown;
        for (int nRow = 0; nRow < view.m_nViewCount; ++nRow)
            arrShown.push_back(view.GetViewRecord(nRow)->nIndex);
        return arrShown;
    }
};
