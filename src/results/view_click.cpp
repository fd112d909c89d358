// A header click in the steps that let its sort run beside the window: the decision, the sort
// into a scratch of its own, and the sorted array put in the view's place. The states move as
// in ClickColumn (column_click.cpp), and the orders are the same.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "results/click_sort.h"
#include "results/found_order.h"
#include "results/key_sort.h"

namespace {

// The sorted view keeps its scratch's capacity; the half past the view goes back to the system.
void ReleaseTail(ResultView::ViewArray& arr)
{
    using RecordPtr = ResultView::RecordPtr;
    if (arr.capacity() * sizeof(RecordPtr) < PageAllocator<RecordPtr>::kMapBytes)
        return;
    const std::uintptr_t nPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto nFrom = reinterpret_cast<std::uintptr_t>(arr.data() + arr.size());
    const auto nTo = reinterpret_cast<std::uintptr_t>(arr.data() + arr.capacity());
    const std::uintptr_t nStart = (nFrom + nPage - 1) / nPage * nPage;
    const std::uintptr_t nEnd = nTo / nPage * nPage;
    if (nStart < nEnd)
        madvise(reinterpret_cast<void*>(nStart), nEnd - nStart, MADV_DONTNEED);
}

}  // namespace

ViewStatus ResultView::BeginClick(int nColumn, SortFamily eFamily, ClickSort& job)
{
    job = ClickSort();
    const bool bQuick = eFamily == SortFamily::kQuick;
    switch (nColumn) {
    case 0:  // "合計"
    case 1:  // "差": the same key, seen from the other side
        if (m_nResultSort == 1 || m_nResultSort == 2) {
            m_bReverse = m_nResultSort == 1 ? 0 : 1;
            m_nResultSort = m_nResultSort == 1 ? 2 : 1;
            return ViewStatus::kOk;
        }
        job.eKind = bQuick ? ClickSort::Kind::kQuick : ClickSort::Kind::kStable;
        job.nKey = kKeyTotal;
        // The result is shown last first: reversing equal totals in the array keeps them in
        // the order the user saw them, unless they were already shown last first.
        job.bTieReverse = m_bReverse == 0;
        job.nNewSort = 1;
        job.bNewReverse = 1;
        break;
    case 2:  // "数"
        if (m_nResultSort == 3 || m_nResultSort == 4) {
            m_bReverse = m_nResultSort == 3 ? 1 : 0;
            m_nResultSort = m_nResultSort == 3 ? 4 : 3;
            return ViewStatus::kOk;
        }
        job.eKind = bQuick ? ClickSort::Kind::kQuick : ClickSort::Kind::kStable;
        job.nKey = kKeyCount;
        // Shown first to last afterwards: keep the array order of equal counts unless the rows
        // were shown last first.
        job.bTieReverse = m_bReverse != 0;
        job.nNewSort = 3;
        job.bNewReverse = 0;
        break;
    case 3:  // "詳細": back to the order found, whichever family is chosen
        if (m_nResultSort == 0 || m_nResultSort == 5) {
            m_bReverse = m_nResultSort == 0 ? 1 : 0;
            m_nResultSort = m_nResultSort == 0 ? 5 : 0;
            return ViewStatus::kOk;
        }
        job.eKind = ClickSort::Kind::kFoundOrder;
        job.nNewSort = 0;
        job.bNewReverse = 0;
        break;
    default:  // "Index" and anything else: nothing changes
        return ViewStatus::kOk;
    }
    const std::size_t n = static_cast<std::size_t>(m_nViewCount);
    job.pView = m_arrView.data();
    job.n = n;
    job.bOnlyStore = m_bOnlyStore != 0;
    job.nParts = SortParts(n, m_nThreads);
    bool bScratch = n <= m_nMaxScratch;
    if (bScratch && n >= 2) {
        try {
            job.arrSorted.resize(2 * n);
        } catch (const std::bad_alloc&) {
            bScratch = false;
        }
    }
    if (n < 2 || !bScratch) {
        // Without scratch the quick sort, and the way back to the order found, sort the view in
        // place; the stable sorts cannot.
        const ClickSort::Kind eKind = job.eKind;
        job.eKind = ClickSort::Kind::kNone;
        if (eKind == ClickSort::Kind::kStable && n >= 2)
            return ViewStatus::kOutOfMemory;
        if (n >= 2)
            QuickSortInPlace(m_arrView.data(), 0, m_nViewCount - 1,
                             eKind == ClickSort::Kind::kFoundOrder ? kKeyIndex : job.nKey);
        m_nResultSort = job.nNewSort;
        m_bReverse = job.bNewReverse;
    }
    return ViewStatus::kOk;
}

void ResultView::RunClick(ClickSort& job, WorkControl* pControl)
{
    RecordPtr* pOut = job.arrSorted.data();
    switch (job.eKind) {
    case ClickSort::Kind::kNone:
        break;
    case ClickSort::Kind::kQuick:
        QuickSortInto(job.pView, pOut, job.n, job.nKey, job.nParts, pControl);
        break;
    case ClickSort::Kind::kStable:
        job.bNoScratch = !StableSortInto(job.pView, pOut, job.n, job.nKey, job.bTieReverse,
                                         job.nParts, pControl);
        break;
    case ClickSort::Kind::kFoundOrder:
        if (!SortFoundOrderInto(job.pView, pOut, job.n, job.bOnlyStore, job.nParts, pControl))
            QuickSortInto(job.pView, pOut, job.n, kKeyIndex, job.nParts, pControl);
        break;
    }
}

ViewStatus ResultView::EndClick(ClickSort& job)
{
    if (job.eKind == ClickSort::Kind::kNone)
        return ViewStatus::kOk;
    if (job.bNoScratch) {
        ViewArray().swap(job.arrSorted);
        return ViewStatus::kOutOfMemory;
    }
    job.arrSorted.resize(job.n);
    ReleaseTail(job.arrSorted);
    m_arrView.swap(job.arrSorted);
    ViewArray().swap(job.arrSorted);
    if (job.eKind == ClickSort::Kind::kStable)
        m_bTieReverse = job.bTieReverse ? 1 : 0;
    m_nResultSort = job.nNewSort;
    m_bReverse = job.bNewReverse;
    return ViewStatus::kOk;
}
