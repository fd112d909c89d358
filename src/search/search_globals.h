// The state one search shares between the user-interface thread and the worker. There is no lock:
// the user-interface thread writes these before a worker starts and, while it runs, only raises
// g_bAbort. g_nFound is published with release after the record is in the store, so a reader
// that loads it with acquire sees that many complete entries of g_arrResults.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "search/result_store.h"

constexpr int kMaxItems = 254;        // largest data list a search takes
constexpr int kNoLimit = 2147483647;  // the limit of a search without a result limit

extern std::atomic<int> g_bAbort;    // 1: the worker stops before its next candidate
extern int g_nFixed;                 // number of forced items of the running search
extern ResultStore g_arrResults;     // the results of the last search, in the order found
extern int g_nLimit;                 // largest number of results to store, at least 1
extern std::uint32_t g_dwTarget;     // target in sectors
extern std::atomic<int> g_nFound;    // results stored so far
extern std::uint8_t g_byCombo[256];  // positions of the combination being built
extern std::uint32_t g_dwSize[257];  // [0] item count, [1 .. n] sizes in search order

// Appends g_byCombo[0 .. nLast] with its total as the next result. Returns 1 while fewer than
// g_nLimit results are stored, 0 once the limit is reached or the store could get no memory.
inline int StoreResult(int nLast, std::uint32_t dwTotal)
{
    const int nIndex = g_nFound.load(std::memory_order_relaxed);
    if (!g_arrResults.Append(nIndex, dwTotal, g_byCombo, nLast + 1))
        return 0;
    g_nFound.store(nIndex + 1, std::memory_order_release);
    return nIndex + 1 < g_nLimit ? 1 : 0;
}

// Frees every stored result. Leaves g_nFound alone; the caller resets it.
void ClearResults();

// Sets the store's budget for the search about to start: the memory the process may still take
// (memory_budget.h) and the blocks the store keeps for reuse, at most g_cbBudgetLimit; while the
// search runs, the store reads that memory again and keeps within what is left of it.
// cbPerResult is kept free within it for every result stored (see ResultStore). cbBeside: what
// other work beside the search will take; it is left out of the budget when it takes at most
// half of it, and then the result is true. Otherwise the search takes it all: the other work
// should not run.
bool PrepareStoreForSearch(std::size_t cbPerResult, std::size_t cbBeside = 0);
extern std::size_t g_cbBudgetLimit;  // no limit unless a caller keeps its searches smaller
// Where the store reads the memory left while the search runs; null keeps the budget as set at
// the start (a test that takes the memory away itself, to reach what happens past the budget).
extern ResultStore::RoomFn g_pfnStoreRoom;

// The number of results that a reader on another thread may use while the worker appends:
// entries 0 .. count - 1 of g_arrResults are complete.
inline int PublishedResultCount()
{
    return g_nFound.load(std::memory_order_acquire);
}
