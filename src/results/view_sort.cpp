// The three sorts of the view, and the way back to the order found. Each moves pointers only.
#include "results/found_order.h"
#include "results/key_sort.h"
#include "results/result_view.h"

#include <algorithm>
#include <new>

#include "search/helper_threads.h"

void ResultView::QuickSortView(int nLeft, int nRight, int nKey)
{
    if (nLeft >= nRight)
        return;
    QuickSortByKey(m_arrView.data(), nLeft, nRight, nKey, m_nMaxScratch,
                   SortParts(static_cast<std::size_t>(nRight - nLeft) + 1, m_nThreads));
}

// A merge sort keeps equal keys in array order, or reverses them when m_bTieReverse is 1: any
// stable sort of the same keys gives that order, and a radix sort gives it fastest. m_arrWork is
// its second array of pointers for the time of the sort; a result left there takes the place of
// the view's array when the whole view was sorted.
ViewStatus ResultView::MergeSortView(int nLeft, int nRight, int nKey)
{
    if (nLeft >= nRight)
        return ViewStatus::kOk;
    const std::size_t n = static_cast<std::size_t>(nRight - nLeft) + 1;
    if (n > m_nMaxScratch)
        return ViewStatus::kOutOfMemory;
    try {
        m_arrWork.resize(n);
    } catch (const std::bad_alloc&) {
        return ViewStatus::kOutOfMemory;
    }
    const int nParts = SortParts(n, m_nThreads);
    RecordPtr* a = m_arrView.data() + nLeft;
    const Sorted eSorted =
        StableSortByKey(a, m_arrWork.data(), n, nKey, m_bTieReverse != 0, m_nMaxScratch, nParts);
    if (eSorted == Sorted::kInWork) {
        if (n == m_arrView.size()) {
            m_arrView.swap(m_arrWork);
        } else {
            const RecordPtr* pWork = m_arrWork.data();
            RunParts(nParts, [&](int c) {
                std::copy(pWork + PartStart(n, nParts, c), pWork + PartStart(n, nParts, c + 1),
                          a + PartStart(n, nParts, c));
            });
        }
    }
    ViewArray().swap(m_arrWork);
    return eSorted == Sorted::kNoScratch ? ViewStatus::kOutOfMemory : ViewStatus::kOk;
}

// The per-count lists of a bucket sort, appended smallest count first, are the stable order by
// count, which the radix sort gives in a single counting pass (counts span at most 254 values).
ViewStatus ResultView::BucketSortView()
{
    return MergeSortView(0, m_nViewCount - 1, kKeyCount);
}

void ResultView::SortFoundOrderView()
{
    const std::size_t n = static_cast<std::size_t>(m_nViewCount);
    if (n < 2)
        return;
    ViewArray arrSorted;
    try {
        if (n <= m_nMaxScratch)
            arrSorted.resize(2 * n);
    } catch (const std::bad_alloc&) {
    }
    if (arrSorted.empty() ||
        !SortFoundOrderInto(m_arrView.data(), arrSorted.data(), n, m_bOnlyStore != 0,
                            SortParts(n, m_nThreads), nullptr)) {
        QuickSortView(0, m_nViewCount - 1, kKeyIndex);
        return;
    }
    arrSorted.resize(n);
    m_arrView.swap(arrSorted);
}
