// The quick sort of the view's entries by key: in place, or into a scratch of its own, on one
// thread or shared among several.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "results/key_sort.h"
#include "results/keyed_partition.h"
#include "results/scratch_array.h"
#include "search/helper_threads.h"
#include "search/work_control.h"

namespace {

constexpr std::size_t kParallelMin = std::size_t(1) << 20;
constexpr int kMaxParts = 16;

// Hoare partition of k[nLeft .. nRight] around the middle entry's key, the pointers moving with
// their keys; leaves the left part nLeft .. i - 1 (keys not above the pivot's) and the right part
// j + 1 .. nRight (keys not below it), and gives the pivot's key.
template <class KeyOf, class Swap>
std::uint32_t Partition(int nLeft, int nRight, KeyOf key, Swap swap, int& i, int& j)
{
    const std::uint32_t p = key(nLeft + (nRight - nLeft) / 2);
    i = nLeft;
    j = nRight;
    for (;;) {
        while (key(i) < p)
            ++i;
        while (p < key(j))
            --j;
        if (i >= j)
            break;
        swap(i, j);
        ++i;
        --j;
    }
    return p;
}

// What the quick sort does to n entries from nLeft whose keys are all equal, without comparing:
// each partition swaps the ends inward (the range reversed, the pivot's own entry staying in the
// middle of an odd length) and goes on with the two halves of floor(n / 2). A range reversed and
// then each half reversed is the two halves exchanged; each half, sorted in turn, is reversed
// back and goes on with its own halves where they stand. So: exchange the halves, then do the
// same on the four quarters, one block swap every other level. Long runs of ties are most of the
// work of a sort by count.
template <class Swap> void SortTies(int nLeft, int n, Swap swap)
{
    const int h = n / 2, q = h / 2;
    for (int k = 0; k < h; ++k)
        swap(nLeft + k, nLeft + n - h + k);
    if (q < 2)
        return;
    for (const int nAt : {nLeft, nLeft + h - q, nLeft + n - h, nLeft + n - q})
        SortTies(nAt, q, swap);
}

// The two parts are sorted independently, so taking the smaller one by recursion and the larger
// by the loop changes nothing in the result and keeps the depth below log2 of the length. Every
// key of the range lies in dwLo .. dwHi; the left part's are not above the pivot's and the right
// part's not below it, so a part whose bounds meet holds ties alone. The code starts on a cache
// line: the same instructions at other offsets measured up to a fifth slower, and moved whenever
// unrelated code of this file changed.
template <class KeyOf, class Swap>
__attribute__((aligned(64))) void QuickSort(int nLeft, int nRight, KeyOf key, Swap swap,
                                            std::uint32_t dwLo = 0,
                                            std::uint32_t dwHi = 0xFFFFFFFFu)
{
    while (nLeft < nRight) {
        if (dwLo == dwHi) {
            SortTies(nLeft, nRight - nLeft + 1, swap);
            return;
        }
        int i, j;
        const std::uint32_t p = Partition(nLeft, nRight, key, swap, i, j);
        if (i - 1 - nLeft < nRight - (j + 1)) {
            if (nLeft < i - 1)
                QuickSort(nLeft, i - 1, key, swap, dwLo, p);
            nLeft = j + 1;
            dwLo = p;
        } else {
            if (j + 1 < nRight)
                QuickSort(j + 1, nRight, key, swap, p, dwHi);
            nRight = i - 1;
            dwHi = p;
        }
    }
}

// The quick sort of keyed entries, its parts shared among nParts threads: a thread partitions a
// long range, leaves one part to whoever is free and goes on with the other; ranges below
// kSerial it sorts alone. Every range is split exactly as the sequential sort splits it, so the
// order is the same.
class ParallelQuickSort {
public:
    explicit ParallelQuickSort(KeyedPtr* e, WorkControl* pControl = nullptr)
        : m_e(e), m_pControl(pControl)
    {
    }

    // False when the work list could not be had; nothing has been moved then.
    bool Run(int nLeft, int nRight, int nParts)
    {
        try {
            m_arrRanges.reserve(static_cast<std::size_t>(nRight - nLeft + 1) / kSerial * 4 + 16);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_arrRanges.push_back({nLeft, nRight, 0, 0xFFFFFFFFu});
        m_nAll = static_cast<std::size_t>(nRight - nLeft + 1);
        SplitTop(nParts);
        RunParts(nParts, [this](int) { Work(); });
        return true;
    }

private:
    static constexpr int kSerial = 1 << 16;
    static constexpr int kSharedMin = 1 << 21;  // ranges partitioned by all threads together
    static constexpr int kRankBlock = 1 << 12;

    // A range to sort, and bounds of its keys (see QuickSort).
    struct Range {
        int nLeft, nRight;
        std::uint32_t dwLo, dwHi;
    };

    // The top of the sort, breadth first: while there are fewer ranges than threads, each range
    // long enough is partitioned by all of them together. Ranges are sorted independently, so
    // the order in which they are split changes nothing.
    void SplitTop(int nParts)
    {
        while (nParts > 1 && static_cast<int>(m_arrRanges.size()) < nParts) {
            const std::size_t nRanges = m_arrRanges.size();
            bool bSplit = false;
            for (std::size_t r = 0; r < nRanges; ++r) {
                const Range range = m_arrRanges[r];
                const int nLeft = range.nLeft, nRight = range.nRight;
                if (nRight - nLeft + 1 < kSharedMin || IsCancelled(m_pControl))
                    continue;
                const std::uint32_t p = m_e[nLeft + (nRight - nLeft) / 2].dwKey;
                int i, j;
                if (!PartitionKeyedInParts(m_e, nLeft, nRight, nParts, kRankBlock, i, j))
                    PartitionKeyed(m_e, nLeft, nRight, i, j);
                m_arrRanges[r] = {nLeft, i - 1, range.dwLo, p};
                if (j + 1 < nRight)
                    Hand({j + 1, nRight, p, range.dwHi});
                bSplit = true;
            }
            if (!bSplit)
                return;
        }
    }

    // The first step of SortTies on a long range of ties: the three other quarters are left to
    // whoever is free, the first is given back.
    Range SplitTies(const Range& range)
    {
        const int nLeft = range.nLeft, n = range.nRight - nLeft + 1, h = n / 2, q = h / 2;
        for (int k = 0; k < h; ++k)
            std::swap(m_e[nLeft + k], m_e[nLeft + n - h + k]);
        // The middle entries of the range and of its halves are in their places.
        m_nSettled.fetch_add(static_cast<std::size_t>(n - 4 * q), std::memory_order_relaxed);
        for (const int nAt : {nLeft + h - q, nLeft + n - h, nLeft + n - q})
            Hand({nAt, nAt + q - 1, range.dwLo, range.dwHi});
        return {nLeft, nLeft + q - 1, range.dwLo, range.dwHi};
    }

    // Leaves a range to whoever is free, or sorts it here when the list is full.
    void Hand(const Range& range)
    {
        {
            std::lock_guard<std::mutex> lock(m_mtx);
            if (m_arrRanges.size() < m_arrRanges.capacity()) {
                m_arrRanges.push_back(range);
                m_cv.notify_one();
                return;
            }
        }
        SortHere(range);
    }

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_mtx);
        for (;;) {
            if (m_arrRanges.empty()) {
                if (m_nBusy == 0) {
                    m_cv.notify_all();
                    return;
                }
                m_cv.wait(lock);
                continue;
            }
            const Range range = m_arrRanges.back();
            m_arrRanges.pop_back();
            if (IsCancelled(m_pControl))
                continue;  // the ranges are dropped: nobody reads a stopped sort's order
            ++m_nBusy;
            lock.unlock();
            Sort(range);
            lock.lock();
            --m_nBusy;
        }
    }

    void Sort(Range range)
    {
        auto key = [this](int x) { return m_e[x].dwKey; };
        auto swap = [this](int x, int y) { std::swap(m_e[x], m_e[y]); };
        while (range.nRight - range.nLeft >= kSerial) {
            if (IsCancelled(m_pControl))
                return;
            if (range.dwLo == range.dwHi) {
                range = SplitTies(range);
                continue;
            }
            int i, j;
            const std::uint32_t p = Partition(range.nLeft, range.nRight, key, swap, i, j);
            if (j + 1 < range.nRight)
                Hand({j + 1, range.nRight, p, range.dwHi});
            if (i == j)  // the pivot's own entry sits between the parts
                m_nSettled.fetch_add(1, std::memory_order_relaxed);
            range = {range.nLeft, i - 1, range.dwLo, p};
        }
        SortHere(range);
    }

    void SortHere(const Range& range)
    {
        QuickSort(
            range.nLeft, range.nRight, [this](int x) { return m_e[x].dwKey; },
            [this](int x, int y) { std::swap(m_e[x], m_e[y]); }, range.dwLo, range.dwHi);
        if (m_pControl != nullptr) {
            const std::size_t nAt = range.nRight >= range.nLeft
                                        ? static_cast<std::size_t>(range.nRight - range.nLeft + 1)
                                        : 0;
            m_pControl->SetProgress(m_nSettled.fetch_add(nAt, std::memory_order_relaxed) + nAt,
                                    m_nAll);
        }
    }

    KeyedPtr* m_e;
    WorkControl* m_pControl;
    std::atomic<std::size_t> m_nSettled{0};  // entries in their final place, for the progress
    std::size_t m_nAll = 0;
    std::mutex m_mtx;
    std::condition_variable m_cv;
    std::vector<Range> m_arrRanges;
    int m_nBusy = 0;
};

}  // namespace

void QuickSortInPlace(RecordPtr* a, int nLeft, int nRight, int nKey)
{
    QuickSort(
        nLeft, nRight, [a, nKey](int x) { return KeyWord(a[x], nKey); },
        [a](int x, int y) { std::swap(a[x], a[y]); });
}

void QuickSortByKey(RecordPtr* a, int nLeft, int nRight, int nKey, std::size_t nMaxScratch,
                    int nParts)
{
    if (nLeft >= nRight)
        return;
    const std::size_t n = static_cast<std::size_t>(nRight - nLeft) + 1;
    nParts = std::max(1, std::min(nParts, kMaxParts));
    ScratchArray<KeyedPtr> arrKeyed;
    if (!arrKeyed.Get(n, nMaxScratch)) {
        QuickSortInPlace(a, nLeft, nRight, nKey);
        return;
    }
    KeyedPtr* e = arrKeyed.data();
    RecordPtr* pBase = a + nLeft;
    RunParts(nParts, [&](int c) {
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i)
            e[i] = {KeyWord(pBase[i], nKey), pBase[i]};
    });
    const int nLast = static_cast<int>(n) - 1;
    ParallelQuickSort sorter(e);
    if (nParts == 1 || !sorter.Run(0, nLast, nParts))
        QuickSort(
            0, nLast, [e](int x) { return e[x].dwKey; },
            [e](int x, int y) { std::swap(e[x], e[y]); });
    RunParts(nParts, [&](int c) {
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i)
            pBase[i] = e[i].p;
    });
}

void PackPointers(unsigned char* pBytes, std::size_t n, int nParts)
{
    // Entry k moves from byte 16k + 8 to byte 8k. Once the first nDone have moved, entries
    // nDone .. 2 nDone are written below byte 16 nDone + 8, where no entry still unread lies.
    std::size_t nDone = 0;
    while (nDone < n) {
        const std::size_t nRound = std::min(n - nDone, std::max<std::size_t>(nDone, 1));
        const int nRoundParts = nRound >= kParallelMin / 4 ? nParts : 1;
        RunParts(nRoundParts, [&](int c) {
            const std::size_t nEnd = nDone + PartStart(nRound, nRoundParts, c + 1);
            for (std::size_t k = nDone + PartStart(nRound, nRoundParts, c); k < nEnd; ++k) {
                unsigned char abyPtr[sizeof(RecordPtr)];
                std::memcpy(abyPtr, pBytes + k * sizeof(KeyedPtr) + offsetof(KeyedPtr, p),
                            sizeof abyPtr);
                std::memcpy(pBytes + k * sizeof(RecordPtr), abyPtr, sizeof abyPtr);
            }
        });
        nDone += nRound;
    }
}

void QuickSortInto(const RecordPtr* a, RecordPtr* pOut, std::size_t n, int nKey, int nParts,
                   WorkControl* pControl)
{
    static_assert(sizeof(KeyedPtr) == 2 * sizeof(RecordPtr), "a pair takes two entries of pOut");
    if (n == 0)
        return;
    nParts = std::max(1, std::min(nParts, kMaxParts));
    auto* e = reinterpret_cast<KeyedPtr*>(pOut);
    RunParts(nParts, [&](int c) {
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i)
            e[i] = {KeyWord(a[i], nKey), a[i]};
    });
    const int nLast = static_cast<int>(n) - 1;
    ParallelQuickSort sorter(e, pControl);
    if (!sorter.Run(0, nLast, nParts))
        QuickSort(
            0, nLast, [e](int x) { return e[x].dwKey; },
            [e](int x, int y) { std::swap(e[x], e[y]); });
    if (IsCancelled(pControl))
        return;
    PackPointers(reinterpret_cast<unsigned char*>(pOut), n, nParts);
}
