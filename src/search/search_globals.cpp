#include "search/search_globals.h"

std::atomic<int> g_bAbort{0};
int g_nFixed = 0;
ResultStore g_arrResults;
int g_nLimit = 0;
std::uint32_t g_dwTarget = 0;
std::atomic<int> g_nFound{0};
std::uint8_t g_byCombo[256];
std::uint32_t g_dwSize[257];

int StoreResult(int nLast, std::uint32_t dwTotal)
{
    const int nIndex = g_nFound.load(std::memory_order_relaxed);
    if (!g_arrResults.Append(nIndex, dwTotal, g_byCombo, nLast + 1))
        return 0;
    g_nFound.store(nIndex + 1, std::memory_order_release);
    return nIndex + 1 < g_nLimit ? 1 : 0;
}

void ClearResults()
{
    g_arrResults.Clear();
}
