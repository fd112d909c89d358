// A header click's sort, prepared by ResultView::BeginClick so that it can run on a thread of its
// own: what it sorts (the shown view, which it only reads), how, into which scratch, and the
// state the view moves to once the sorted array takes the view's place.
#pragma once

#include <cstddef>

#include "results/result_view.h"

struct ClickSort {
    enum class Kind { kNone, kQuick, kStable, kFoundOrder };
    Kind eKind = Kind::kNone;
    int nKey = kKeyIndex;
    bool bTieReverse = false;  // the stable sorts' tie order, kept in m_bTieReverse afterwards
    int nNewSort = 0;
    int bNewReverse = 0;

    const ResultView::RecordPtr* pView = nullptr;
    std::size_t n = 0;
    bool bOnlyStore = true;
    int nParts = 1;
    // 2n entries: the sort's scratch, the sorted view at its head.
    ResultView::ViewArray arrSorted;
    bool bNoScratch = false;  // the stable sort could not have its count array
};
