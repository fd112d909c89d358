/*
 * Puts a view back into serial-number order without comparing records with each other. It copies
 * the serial numbers into the scratch half of pOut and, if the view is dense enough, marks them in
 * a bit set, counts the marks of each part and reads the marked records from the store's index. A
 * sparse view, or one with a record twice, goes to StableSortInto, which can start afresh because
 * the input is never changed.
 */
#include "results/found_order.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

#include "search/helper_threads.h"
#include "search/search_globals.h"
#include "search/work_control.h"

namespace {

constexpr int kMaxParts = 16;

// A negative nIndex becomes a huge unsigned number and fails the range test before At is called.
// The pointer comparison turns away a record from elsewhere that merely has a valid number.
bool IsStoreRecord(RecordPtr p, std::size_t nFound)
{
    const std::uint32_t dwIndex = static_cast<std::uint32_t>(p->nIndex);
    return dwIndex < nFound && g_arrResults.At(dwIndex) == p;
}

}  // namespace

bool SortFoundOrderInto(const RecordPtr* a, RecordPtr* pOut, std::size_t n, bool bOnlyStore,
                        int nParts, WorkControl* pControl)
{
    if (n == 0)
        return true;
    // anAt below has room for kMaxParts parts and no more.
    nParts = std::max(1, std::min(nParts, kMaxParts));
    const std::size_t nFound = static_cast<std::size_t>(PublishedResultCount());
    const std::size_t nWords = (nFound + 63) / 64;
    // The serial numbers take the second half's first 4n bytes, the bit set the rest of it.
    const std::size_t nKeyEntries = (n + 1) / 2;
    // With n = 1000 the numbers take 500 entries and leave 500 words, enough bits for 32,000
    // results; with more results the view counts as sparse.
    const bool bDense = nWords <= n - nKeyEntries;
    std::atomic<bool> bForeign{false};
    std::atomic<bool> bTwice{false};

    // The serial numbers first, in a pass of loads that do not wait for one another.
    auto* k = reinterpret_cast<std::uint32_t*>(pOut + n);
    RunParts(nParts, [&](int c) {
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
            if (!bOnlyStore && !IsStoreRecord(a[i], nFound)) {
                bForeign.store(true, std::memory_order_relaxed);
                return;
            }
            k[i] = static_cast<std::uint32_t>(a[i]->nIndex);
        }
    });
    if (bForeign.load())
        return false;
    // True does not mean sorted here: the first half of pOut is still unwritten, so the caller has
    // to ask pControl.
    if (IsCancelled(pControl))
        return true;

    if (bDense) {
        auto* pBits = reinterpret_cast<std::uint64_t*>(pOut + n + nKeyEntries);
        std::memset(pBits, 0, nWords * sizeof(std::uint64_t));
        RunParts(nParts, [&](int c) {
            bool bSeen = false;
            const std::size_t nEnd = PartStart(n, nParts, c + 1);
            for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
                const std::uint64_t liBit = std::uint64_t(1) << (k[i] % 64);
                std::uint64_t& liWord = pBits[k[i] / 64];
                // Two parts can meet in one word, so their updates must be atomic. The old value
                // reveals a repeated number to whichever part marks it second.
                const std::uint64_t liWas =
                    nParts == 1 ? std::exchange(liWord, liWord | liBit)
                                : __atomic_fetch_or(&liWord, liBit, __ATOMIC_RELAXED);
                bSeen = bSeen || (liWas & liBit) != 0;
            }
            if (bSeen)
                bTwice.store(true, std::memory_order_relaxed);
        });
        if (!bTwice.load()) {
            // Every part writes the records of its words where the marked ones before them end.
            std::array<std::size_t, kMaxParts + 1> anAt{};
            RunParts(nParts, [&](int c) {
                std::size_t nMarked = 0;
                const std::size_t nEnd = PartStart(nWords, nParts, c + 1);
                for (std::size_t w = PartStart(nWords, nParts, c); w < nEnd; ++w)
                    nMarked += static_cast<std::size_t>(__builtin_popcountll(pBits[w]));
                anAt[static_cast<std::size_t>(c) + 1] = nMarked;
            });
            // Counts of 5, 3 and 4 become starts 0, 5 and 8. With no number marked twice they add
            // up to n, so the output ends before the bits still being read.
            for (int c = 0; c < nParts; ++c)
                anAt[static_cast<std::size_t>(c) + 1] += anAt[static_cast<std::size_t>(c)];
            RunParts(nParts, [&](int c) {
                RecordPtr* pTo = pOut + anAt[static_cast<std::size_t>(c)];
                const std::size_t nEnd = PartStart(nWords, nParts, c + 1);
                for (std::size_t w = PartStart(nWords, nParts, c); w < nEnd; ++w) {
                    // 64 entries of one word lie in one index block.
                    const ResultRecord* const* ppEntries = g_arrResults.EntriesFrom(w * 64);
                    const std::uint64_t liBits = pBits[w];
                    if (liBits == ~std::uint64_t(0)) {
                        pTo = std::copy(ppEntries, ppEntries + 64, pTo);
                        continue;
                    }
                    // Takes the lowest set bit, then clears it: a word with bits 2 and 4 set
                    // yields entries 2 and 4, in that order.
                    for (std::uint64_t li = liBits; li != 0; li &= li - 1)
                        *pTo++ = ppEntries[__builtin_ctzll(li)];
                }
            });
            return true;
        }
        // A record shown twice: the radix sort keeps both.
    }
    return StableSortInto(a, pOut, n, 0, false, nParts, pControl);
}
