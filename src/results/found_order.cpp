/*
 * Sorts record pointers by serial number without comparing them with one another. The serial
 * numbers are gathered into an array first; a dense view then marks them in a bit set and reads
 * the records back from g_arrResults in order, while a sparse view, or one holding a record twice,
 * goes to StableSortByKey. RunParts shares out the passes, and each pass relies on the one before
 * being complete. The array a is written only once the checks and the scratch requests that can
 * fail are behind.
 */
#include "results/found_order.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

#include "results/scratch_array.h"
#include "search/helper_threads.h"
#include "search/search_globals.h"

namespace {

constexpr int kMaxParts = 16;

bool IsStoreRecord(RecordPtr p, std::size_t nFound)
{
    // The cast makes a negative index huge, so one comparison rejects both ends. The pointer is
    // compared too, since a record from elsewhere may carry a valid index.
    const std::uint32_t dwIndex = static_cast<std::uint32_t>(p->nIndex);
    return dwIndex < nFound && g_arrResults.At(dwIndex) == p;
}

}  // namespace

bool SortFoundOrder(RecordPtr* a, std::size_t n, bool bOnlyStore, std::size_t nMaxScratch,
                    int nParts)
{
    if (n < 2)
        return true;
    // kMaxParts also bounds anAt below, which has one slot per part and one more.
    nParts = std::max(1, std::min(nParts, kMaxParts));
    const std::size_t nFound = static_cast<std::size_t>(PublishedResultCount());
    // One bit per published result, rounded up to whole words: 1000 results take 16 words, so a
    // view of 16 entries or more counts as dense.
    const std::size_t nWords = (nFound + 63) / 64;
    const bool bDense = nWords <= n;
    std::atomic<bool> bForeign{false};
    std::atomic<bool> bTwice{false};

    // The serial numbers first, in a pass of loads that do not wait for one another.
    ScratchArray<std::uint32_t> arrKeys;
    ScratchArray<std::uint64_t> arrBits;
    if (!arrKeys.Get(n, nMaxScratch) || (bDense && !arrBits.Get(nWords, nMaxScratch)))
        return false;
    std::uint32_t* k = arrKeys.data();
    RunParts(nParts, [&](int c) {
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
            if (!bOnlyStore && !IsStoreRecord(a[i], nFound)) {
                // Relaxed order is enough: the flag carries no other data and is read after
                // RunParts. The return ends this part alone.
                bForeign.store(true, std::memory_order_relaxed);
                return;
            }
            k[i] = static_cast<std::uint32_t>(a[i]->nIndex);
        }
    });
    if (bForeign.load())
        return false;

    if (bDense) {
        std::uint64_t* pBits = arrBits.data();
        std::memset(pBits, 0, nWords * sizeof(std::uint64_t));
        RunParts(nParts, [&](int c) {
            bool bSeen = false;
            const std::size_t nEnd = PartStart(n, nParts, c + 1);
            for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
                // Serial number 135 is bit 7 of word 2.
                const std::uint64_t liBit = std::uint64_t(1) << (k[i] % 64);
                std::uint64_t& liWord = pBits[k[i] / 64];
                // The parts divide the view, not the bit set, so two of them may mark the same
                // word; a plain update could then lose a bit. The old value tells whether this one
                // was already set.
                const std::uint64_t liWas =
                    nParts == 1 ? std::exchange(liWord, liWord | liBit)
                                : __atomic_fetch_or(&liWord, liBit, __ATOMIC_RELAXED);
                bSeen = bSeen || (liWas & liBit) != 0;
            }
            if (bSeen)
                bTwice.store(true, std::memory_order_relaxed);
        });
        // A bit can stand for a record only once, so with duplicates this path would write fewer
        // than n entries.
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
            // Turns the counts into starting places: parts with 3, 5 and 2 marked records start at
            // 0, 3 and 8.
            for (int c = 0; c < nParts; ++c)
                anAt[static_cast<std::size_t>(c) + 1] += anAt[static_cast<std::size_t>(c)];
            // Overwriting a is possible here because the records come from the store's index and
            // the bits, no longer from a itself.
            RunParts(nParts, [&](int c) {
                RecordPtr* pOut = a + anAt[static_cast<std::size_t>(c)];
                const std::size_t nEnd = PartStart(nWords, nParts, c + 1);
                for (std::size_t w = PartStart(nWords, nParts, c); w < nEnd; ++w) {
                    // 64 entries of one word lie in one index block.
                    const ResultRecord* const* ppEntries = g_arrResults.EntriesFrom(w * 64);
                    const std::uint64_t liBits = pBits[w];
                    if (liBits == ~std::uint64_t(0)) {
                        pOut = std::copy(ppEntries, ppEntries + 64, pOut);
                        continue;
                    }
                    // li & (li - 1) clears the lowest set bit, so the entries come out ascending:
                    // a word of 18 gives entries 1 and 4 of its block.
                    for (std::uint64_t li = liBits; li != 0; li &= li - 1)
                        *pOut++ = ppEntries[__builtin_ctzll(li)];
                }
            });
            return true;
        }
        // A record shown twice: the radix sort keeps both.
    }
    // Given back first, so that they are not held beside the work array and the keys the radix
    // sort takes for itself.
    arrBits.Free();
    arrKeys.Free();
    ScratchArray<RecordPtr> arrWork;
    if (!arrWork.Get(n, nMaxScratch))
        return false;
    const Sorted eSorted = StableSortByKey(a, arrWork.data(), n, 0, false, nMaxScratch, nParts);
    // After an odd number of passes the sorted entries lie in the work array and must be copied
    // back.
    if (eSorted == Sorted::kInWork)
        std::copy(arrWork.data(), arrWork.data() + n, a);
    return eSorted != Sorted::kNoScratch;
}
