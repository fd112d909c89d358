// The "DVD" workload for the benchmarks: 40 items of 24414 to 439453 sectors (seed 1), target
// 2294922, limit 1000000 (or another), searched into the shared store again only when the limit
// changes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "search/enumerator.h"
#include "search/item_table.h"
#include "search/search_globals.h"

inline const ItemTable& DvdResults(int nLimit = 1000000)
{
    static ItemTable table;
    static int nDone = 0;
    if (nDone == nLimit)
        return table;
    std::mt19937 rng(1);
    std::vector<DataRecord> arrRows(40);
    for (std::size_t i = 0; i < arrRows.size(); ++i) {
        arrRows[i].nImage = static_cast<int>(i);
        arrRows[i].dwSector = std::uniform_int_distribution<std::uint32_t>(24414, 439453)(rng);
        arrRows[i].strMByte = std::to_string((arrRows[i].dwSector * 2048ull + 499999) / 1000000);
    }
    ClearResults();
    g_nFound.store(0);
    g_dwTarget = 2294922;
    g_nLimit = nLimit;
    g_bAbort.store(0);
    if (table.BuildItemTable(arrRows, {}, false, g_dwTarget).eStatus != BuildStatus::kOk) {
        std::fprintf(stderr, "the workload was refused\n");
        std::abort();
    }
    SearchThreadProc(0, nullptr);
    nDone = nLimit;
    return table;
}
