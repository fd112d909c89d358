#include "search/search_globals.h"

std::atomic<int> g_bAbort{0};
int g_nFixed = 0;
ResultStore g_arrResults;
int g_nLimit = 0;
std::uint32_t g_dwTarget = 0;
std::atomic<int> g_nFound{0};
std::uint8_t g_byCombo[256];
std::uint32_t g_dwSize[257];

void ClearResults()
{
    g_arrResults.Clear();
}
