/*
 * Holds the state one search shares and sizes the result store from the memory left before it
 * starts.
 */
#include "search/search_globals.h"

#include <algorithm>

#include "search/memory_budget.h"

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

std::size_t g_cbBudgetLimit = static_cast<std::size_t>(-1);

namespace {

std::size_t RoomNow()
{
    return BudgetOf(ReadMemoryFacts());
}

}  // namespace

ResultStore::RoomFn g_pfnStoreRoom = &RoomNow;

bool PrepareStoreForSearch(std::size_t cbPerResult, std::size_t cbBeside)
{
    const MemoryFacts facts = ReadMemoryFacts();
    std::size_t cbBudget = BudgetOf(facts);
    // Of 100 MiB, 50 beside leaves the store 50; 51 is refused and the store keeps all 100.
    const bool bBeside = cbBeside <= cbBudget / 2;
    if (bBeside)
        cbBudget -= cbBeside;
    const std::size_t cbKept = g_arrResults.KeptBytes();
    g_arrResults.SetResultReserve(cbPerResult);
    // Kept blocks are already the process's, so they come on top; ~cbBudget stops the sum at
    // SIZE_MAX instead of wrapping.
    g_arrResults.SetBudget(std::min(g_cbBudgetLimit, cbBudget + std::min(cbKept, ~cbBudget)));
    g_arrResults.SetRoomSource(g_pfnStoreRoom);
    return bBeside;
}
