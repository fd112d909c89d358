// Extract, Exclude or Undo, prepared by ResultView::BeginFilter or BeginUndo so that it can run on
// a thread of its own: what it reads (the shown view, or all records listed: the store's published
// prefix or the own records), the test each record must pass, where the kept ones go, and what the
// view becomes once they take its place. The interface thread runs the same steps for a small
// view, so that both give the same rows in the same order.
#pragma once

#include <cstddef>

#include "results/result_view.h"

struct ViewFilter {
    enum class Kind { kExtract, kExclude, kAll };
    Kind eKind = Kind::kAll;
    // Extract and Exclude: how many selected entries match the item at each position of the
    // item order, and how many entries were selected.
    int anMatch[256] = {};
    int nSelected = 0;
    bool bChain = false;  // the source is the shown view; its order and sort state stay

    const ResultView::RecordPtr* pSource = nullptr;  // null: the store's published prefix
    std::size_t n = 0;                               // entries of the source
    bool bOnlyStore = true;  // a filter from all results, or Undo: the source is the store
    int nParts = 1;          // Undo's threads
    // n entries, the kept ones at the head; empty when a chained filter on the interface thread
    // compacts the view itself (bInPlace).
    ResultView::ViewArray arrKept;
    bool bInPlace = false;
    ResultView::RecordPtr* pOut = nullptr;  // where the kept go: arrKept's entries, or the view's
    std::size_t nKept = 0;                  // once RunFilter has ended without being stopped
};
