// A header click: the six sort states and the display direction.
//
//   state  array order       m_bReverse  shown
//   0      nIndex ascending  0           order found
//   5      nIndex ascending  1           order found, last first
//   1      dwTotal ascending 1           total descending
//   2      dwTotal ascending 0           total ascending
//   3      nCount ascending  0           count ascending
//   4      nCount ascending  1           count descending
#include "results/result_view.h"

bool ResultView::SortByTotal(SortFamily eFamily)
{
    const int n = m_nViewCount;
    if (n < 2)
        return true;
    if (eFamily == SortFamily::kQuick) {
        QuickSortView(0, n - 1, kKeyTotal);
        return true;
    }
    // The result is shown last first: reversing equal totals in the array keeps them in the
    // order the user saw them, unless they were already shown last first.
    const int bTieWas = m_bTieReverse;
    m_bTieReverse = m_bReverse == 0 ? 1 : 0;
    if (MergeSortView(0, n - 1, kKeyTotal) != ViewStatus::kOk) {
        m_bTieReverse = bTieWas;
        return false;
    }
    return true;
}

bool ResultView::SortByCount(SortFamily eFamily)
{
    const int n = m_nViewCount;
    if (n < 2)
        return true;
    if (eFamily == SortFamily::kQuick) {
        QuickSortView(0, n - 1, kKeyCount);
        return true;
    }
    // Shown first to last afterwards: keep the array order of equal counts unless the rows were
    // shown last first.
    const int bTieWas = m_bTieReverse;
    m_bTieReverse = m_bReverse;
    if (BucketSortView() != ViewStatus::kOk) {
        m_bTieReverse = bTieWas;
        return false;
    }
    return true;
}

ViewStatus ResultView::ClickColumn(int nColumn, SortFamily eFamily)
{
    switch (nColumn) {
    case 0:  // "合計"
    case 1:  // "差": the same key, seen from the other side
        if (m_nResultSort == 1) {
            m_nResultSort = 2;
            m_bReverse = 0;
        } else if (m_nResultSort == 2) {
            m_nResultSort = 1;
            m_bReverse = 1;
        } else {
            if (!SortByTotal(eFamily))
                return ViewStatus::kOutOfMemory;
            m_nResultSort = 1;
            m_bReverse = 1;
        }
        break;
    case 2:  // "数"
        if (m_nResultSort == 3) {
            m_nResultSort = 4;
            m_bReverse = 1;
        } else if (m_nResultSort == 4) {
            m_nResultSort = 3;
            m_bReverse = 0;
        } else {
            if (!SortByCount(eFamily))
                return ViewStatus::kOutOfMemory;
            m_nResultSort = 3;
            m_bReverse = 0;
        }
        break;
    case 3:  // "詳細": back to the order found, whichever family is chosen
        if (m_nResultSort == 0) {
            m_nResultSort = 5;
            m_bReverse = 1;
        } else if (m_nResultSort == 5) {
            m_nResultSort = 0;
            m_bReverse = 0;
        } else {
            SortFoundOrderView();
            m_nResultSort = 0;
            m_bReverse = 0;
        }
        break;
    default:  // "Index" and anything else: nothing changes
        break;
    }
    return ViewStatus::kOk;
}
