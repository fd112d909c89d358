// The combination enumerator: depth first over the item table, trying positions in increasing
// order, handing every combination that contains the forced items, fits the target and takes no
// further item to the store the moment it is found.
//
// The store is a parameter so that the benchmarks can compare storage schemes on the very same
// enumeration; the program uses StoreResult. Sums are 64-bit: an item far above the target must
// not wrap a sum back below it.
#pragma once

#include <cstdint>
#include <functional>

#include "search/search_globals.h"

template <class Store> class Enumerator {
public:
    explicit Enumerator(Store& store) : m_store(store) {}

    // Runs a whole search with nFixed forced items. Returns nonzero when it ran to its end,
    // 0 when it stopped at the limit or on abort.
    int Run(int nFixed)
    {
        g_nFixed = nFixed;
        m_n = static_cast<int>(g_dwSize[0]);
        m_liTarget = g_dwTarget;
        m_nFixed = nFixed;
        m_liSmallest = Size(m_n - 1);
        // m_liTail[m] = the sizes of the last m items added up, for the count of step one.
        m_liTail[0] = 0;
        for (int m = 1; m <= m_n; ++m)
            m_liTail[m] = m_liTail[m - 1] + Size(m_n - m);

        if (nFixed == 0)
            return EnumerateFrom(0, 0, 0);
        std::uint64_t liSum = 0;
        for (int k = 0; k < nFixed; ++k) {
            g_byCombo[k] = static_cast<std::uint8_t>(k);
            liSum += Size(k);
        }
        if (liSum > m_liTarget)
            return 1;  // refused by the item table; nothing can qualify
        // Every item forced, or not even the smallest unforced item fits beside the forced ones:
        // the forced items alone are the only result.
        if (nFixed >= m_n || m_liTarget - liSum < m_liSmallest) {
            m_store(nFixed - 1, static_cast<std::uint32_t>(liSum));
            return 1;
        }
        return EnumerateFrom(liSum, nFixed, nFixed);
    }

    int EnumerateFrom(std::uint64_t dwSum, int nStart, int nDepth)
    {
        const int n = m_n;

        // m: the fewest of the smallest items whose sizes reach the room. When even the whole
        // table does not reach it, nothing is cut.
        const std::uint64_t dwRoom = m_liTarget - dwSum;
        int m = 0;
        if (dwRoom != 0) {
            do
                ++m;
            while (m < n && m_liTail[m] < dwRoom);
            if (m_liTail[m] < dwRoom)
                m = 0;
        }
        int nEnd = n - m + 2;
        if (nEnd > n)
            nEnd = n;
        if (nEnd <= nStart)
            nEnd = nStart + 1;

        for (int i = nStart; i < nEnd; ++i) {
            if (g_bAbort.load(std::memory_order_relaxed) != 0)
                return 0;
            const std::uint64_t e = dwSum + Size(i);
            if (e > m_liTarget)
                continue;
            const std::uint64_t left = m_liTarget - e;
            if (left >= m_liSmallest && i != n - 1) {
                g_byCombo[nDepth] = static_cast<std::uint8_t>(i);
                if (EnumerateFrom(e, i + 1, nDepth + 1) == 0)
                    return 0;
                continue;
            }
            if (i == n - 1) {
                int x = n - 2;
                for (int j = nDepth - 1; j >= 0 && x >= m_nFixed && x == g_byCombo[j]; --j)
                    --x;
                if (x >= m_nFixed && Size(x) <= left)
                    return 1;
            }
            g_byCombo[nDepth] = static_cast<std::uint8_t>(i);
            if (m_store(nDepth, static_cast<std::uint32_t>(e)) == 0)
                return 0;
        }
        return 1;
    }

private:
    static std::uint64_t Size(int p) { return g_dwSize[p + 1]; }

    Store& m_store;
    int m_n = 0;
    int m_nFixed = 0;
    std::uint64_t m_liTarget = 0;
    std::uint64_t m_liSmallest = 0;
    std::uint64_t m_liTail[256] = {};
};

// The program's store: the shared result store through StoreResult.
struct GlobalResultSink {
    int operator()(int nLast, std::uint32_t dwTotal) const { return StoreResult(nLast, dwTotal); }
};

// Called with nonzero when the enumeration ran to its end, 0 when it stopped early.
using SearchEndFn = std::function<void(int nComplete)>;

// The worker's procedure: enumerates with nFixed forced items into the shared store, then, as
// its last act, reports the end. Returns 0, the thread's exit code.
int SearchThreadProc(int nFixed, const SearchEndFn& fnEnd);
