// Test fixture: fills the shared result store as a search would (append, then publish the
// count), so that the view reads it through the same calls as in the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "results/result_view.h"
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

    // The serial numbers of the rows as the list shows them.
    static std::vector<int> Shown(const ResultView& view)
    {
        std::vector<int> arrShown;
        for (int nRow = 0; nRow < view.m_nViewCount; ++nRow)
            arrShown.push_back(view.GetViewRecord(nRow)->nIndex);
        return arrShown;
    }
};
