// The three sorts of the view. Each moves pointers only.
#include <algorithm>
#include <new>
#include <utility>

#include "results/result_view.h"

namespace {

using RecordPtr = ResultView::RecordPtr;

// Keys compare as unsigned 32-bit numbers.
struct IndexKey {
    std::uint32_t operator()(RecordPtr p) const { return static_cast<std::uint32_t>(p->nIndex); }
};
struct TotalKey {
    std::uint32_t operator()(RecordPtr p) const { return p->dwTotal; }
};
struct CountKey {
    std::uint32_t operator()(RecordPtr p) const { return static_cast<std::uint32_t>(p->nCount); }
};

// Hoare partition around the middle entry's key; entries equal to the pivot stop both scans and
// are swapped, which fixes where equal keys end up. The two parts are sorted independently, so
// taking the smaller one by recursion and the larger by the loop changes nothing in the result
// and keeps the depth below log2 of the length.
template <class T, class Key>
void QuickSort(T* a, int nLeft, int nRight, Key key)
{
    while (nLeft < nRight) {
        const std::uint32_t p = key(a[nLeft + (nRight - nLeft) / 2]);
        int i = nLeft;
        int j = nRight;
        for (;;) {
            while (key(a[i]) < p)
                ++i;
            while (p < key(a[j]))
                --j;
            if (i >= j)
                break;
            std::swap(a[i], a[j]);
            ++i;
            --j;
        }
        // Left part nLeft .. i - 1, right part j + 1 .. nRight.
        if (i - 1 - nLeft < nRight - (j + 1)) {
            if (nLeft < i - 1)
                QuickSort(a, nLeft, i - 1, key);
            nLeft = j + 1;
        } else {
            if (j + 1 < nRight)
                QuickSort(a, j + 1, nRight, key);
            nRight = i - 1;
        }
    }
}

// An entry with its key beside it: sorting these reads no record, and the same partitioning
// moves them exactly as it would move the bare pointers.
struct KeyedPtr {
    std::uint32_t dwKey;
    RecordPtr p;
};
struct CachedKey {
    std::uint32_t operator()(const KeyedPtr& e) const { return e.dwKey; }
};

// Quick sort with the keys gathered first, which spares a record read per comparison; falls
// back to sorting the pointers in place when there is no room for the copy. Same result.
template <class Key>
void QuickSortKeyed(RecordPtr* a, int nLeft, int nRight, Key key, std::size_t nMaxScratch)
{
    const std::size_t n = static_cast<std::size_t>(nRight - nLeft) + 1;
    std::vector<KeyedPtr> arrKeyed;
    if (n <= nMaxScratch) {
        try {
            arrKeyed.resize(n);
        } catch (const std::bad_alloc&) {
            arrKeyed.clear();
        }
    }
    if (arrKeyed.empty()) {
        QuickSort(a, nLeft, nRight, key);
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
        arrKeyed[k] = {key(a[nLeft + k]), a[nLeft + k]};
    QuickSort(arrKeyed.data(), 0, static_cast<int>(n) - 1, CachedKey());
    for (std::size_t k = 0; k < n; ++k)
        a[nLeft + k] = arrKeyed[k].p;
}

// bTieReverse: on equal keys the later entry goes first, so equal keys come out reversed.
template <bool bTieReverse>
bool TakeRight(std::uint32_t dwLeft, std::uint32_t dwRight)
{
    return bTieReverse ? dwRight <= dwLeft : dwRight < dwLeft;
}

constexpr int kInsertionRun = 12;

template <bool bTieReverse, class Key>
void InsertionSort(RecordPtr* a, int nLeft, int nRight, Key key)
{
    for (int i = nLeft + 1; i <= nRight; ++i) {
        RecordPtr pCur = a[i];
        const std::uint32_t dwCur = key(pCur);
        int j = i;
        while (j > nLeft && TakeRight<bTieReverse>(key(a[j - 1]), dwCur)) {
            a[j] = a[j - 1];
            --j;
        }
        a[j] = pCur;
    }
}

// Sorts dst[nLeft .. nRight], given src[nLeft .. nRight] equal to it on entry; the runs are
// merged from one array into the other so that no level copies. Short runs are sorted by
// insertion, which orders equal keys exactly as the merges would.
template <bool bTieReverse, class Key>
void MergeSort(RecordPtr* src, RecordPtr* dst, int nLeft, int nRight, Key key)
{
    if (nRight - nLeft < kInsertionRun) {
        InsertionSort<bTieReverse>(dst, nLeft, nRight, key);
        return;
    }
    const int nMid = nLeft + (nRight - nLeft) / 2;
    MergeSort<bTieReverse>(dst, src, nLeft, nMid, key);
    MergeSort<bTieReverse>(dst, src, nMid + 1, nRight, key);
    int l = nLeft;
    int r = nMid + 1;
    int k = nLeft;
    std::uint32_t dwLeft = key(src[l]);
    std::uint32_t dwRight = key(src[r]);
    for (;;) {
        if (TakeRight<bTieReverse>(dwLeft, dwRight)) {
            dst[k++] = src[r++];
            if (r > nRight)
                break;
            dwRight = key(src[r]);
        } else {
            dst[k++] = src[l++];
            if (l > nMid)
                break;
            dwLeft = key(src[l]);
        }
    }
    while (l <= nMid)
        dst[k++] = src[l++];
    while (r <= nRight)
        dst[k++] = src[r++];
}

template <class Key>
void MergeSortDispatch(RecordPtr* a, RecordPtr* w, int nLeft, int nRight, bool bTieReverse,
                       Key key)
{
    std::copy(a + nLeft, a + nRight + 1, w + nLeft);
    if (bTieReverse)
        MergeSort<true>(w, a, nLeft, nRight, key);
    else
        MergeSort<false>(w, a, nLeft, nRight, key);
}

}  // namespace

void ResultView::QuickSortView(int nLeft, int nRight, int nKey)
{
    if (nLeft >= nRight)
        return;
    RecordPtr* a = m_arrView.data();
    switch (nKey) {
    case kKeyIndex:
        QuickSortKeyed(a, nLeft, nRight, IndexKey(), m_nMaxScratch);
        break;
    case kKeyTotal:
        QuickSortKeyed(a, nLeft, nRight, TotalKey(), m_nMaxScratch);
        break;
    case kKeyCount:
        QuickSortKeyed(a, nLeft, nRight, CountKey(), m_nMaxScratch);
        break;
    default:
        break;
    }
}

void ResultView::MergeSortView(int nLeft, int nRight, int nKey)
{
    if (nLeft >= nRight)
        return;
    RecordPtr* a = m_arrView.data();
    RecordPtr* w = m_arrWork.data();
    const bool bTie = m_bTieReverse != 0;
    switch (nKey) {
    case kKeyIndex:
        MergeSortDispatch(a, w, nLeft, nRight, bTie, IndexKey());
        break;
    case kKeyTotal:
        MergeSortDispatch(a, w, nLeft, nRight, bTie, TotalKey());
        break;
    case kKeyCount:
        MergeSortDispatch(a, w, nLeft, nRight, bTie, CountKey());
        break;
    default:
        break;
    }
}

ViewStatus ResultView::BucketSortView()
{
    const std::size_t n = static_cast<std::size_t>(m_nViewCount);
    if (n < 2)
        return ViewStatus::kOk;
    std::int32_t nMax = 0;
    std::int32_t nMin = 2147483647;
    for (std::size_t k = 0; k < n; ++k) {
        nMax = std::max(nMax, m_arrView[k]->nCount);
        nMin = std::min(nMin, m_arrView[k]->nCount);
    }
    // One slot per count from the smallest to the largest; a counting pass then places every
    // record straight at its final position, which is the order per-count lists would give.
    const std::size_t nBuckets = static_cast<std::size_t>(nMax - nMin) + 1;
    std::vector<std::size_t> arrStart;
    if (n > m_nMaxScratch || nBuckets + 1 > m_nMaxScratch)
        return ViewStatus::kOutOfMemory;
    try {
        arrStart.assign(nBuckets + 1, 0);
        m_arrWork.resize(n);
    } catch (const std::bad_alloc&) {
        std::vector<RecordPtr>().swap(m_arrWork);
        return ViewStatus::kOutOfMemory;
    }
    for (std::size_t k = 0; k < n; ++k)
        ++arrStart[static_cast<std::size_t>(m_arrView[k]->nCount - nMin) + 1];
    for (std::size_t b = 1; b <= nBuckets; ++b)
        arrStart[b] += arrStart[b - 1];
    if (m_bTieReverse != 0) {
        for (std::size_t k = n; k-- > 0;)
            m_arrWork[arrStart[static_cast<std::size_t>(m_arrView[k]->nCount - nMin)]++] = m_arrView[k];
    } else {
        for (std::size_t k = 0; k < n; ++k)
            m_arrWork[arrStart[static_cast<std::size_t>(m_arrView[k]->nCount - nMin)]++] = m_arrView[k];
    }
    m_arrView.swap(m_arrWork);
    std::vector<RecordPtr>().swap(m_arrWork);
    return ViewStatus::kOk;
}
