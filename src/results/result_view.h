// The result view: which results of the store the result list shows, in which order and direction,
// with the sorts of a header click and the Extract, Exclude and Undo filters. It only ever holds
// pointers into g_arrResults, or into the records another owner lists instead of the store's (a
// plan's discs); it never owns, changes or frees a record.
//
// The window's handlers read their controls, call one operation here and write the controls
// back; everything that can be decided without a window is decided here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "results/page_allocator.h"
#include "search/result_record.h"

class ItemTable;
class WorkControl;
struct ClickSort;
struct ViewFilter;

// Outcome of an operation that may need memory: on kOutOfMemory nothing has changed and the
// window reports "メモリ確保に失敗しました。".
enum class ViewStatus {
    kOk,
    kOutOfMemory,
    kNoSelection,  // a filter without selected rows: nothing has changed, nothing to show
};

// The radio buttons beside "ソート"; the values are those of the setting "nSort".
enum class SortFamily {
    kMergeBucket = 0,
    kQuick = 1,
};

// Sort keys: the three 32-bit words at the head of a record.
enum SortKey {
    kKeyIndex = 0,
    kKeyTotal = 1,
    kKeyCount = 2,
};

class ResultView {
public:
    using RecordPtr = const ResultRecord*;
    using ViewArray = std::vector<RecordPtr, PageAllocator<RecordPtr>>;

    // Memory the view takes per result it shows, and the most a sort takes beside it (the
    // stable sort's keys twice and its pointers once); the store keeps both free within its
    // budget for every result, so that all it holds can be listed and sorted.
    static constexpr std::size_t kViewBytesPerResult = sizeof(RecordPtr);
    static constexpr std::size_t kSortBytesPerResult =
        2 * sizeof(std::uint32_t) + sizeof(RecordPtr);
    static constexpr std::size_t kReservePerResult = kViewBytesPerResult + kSortBytesPerResult;

    // Row nRow (0 .. m_nViewCount - 1) of the result list, through the display direction.
    RecordPtr GetViewRecord(int nRow) const
    {
        return m_bReverse != 0 ? m_arrView[static_cast<std::size_t>(m_nViewCount - 1 - nRow)]
                               : m_arrView[static_cast<std::size_t>(nRow)];
    }

    // A search start: the store is about to be freed, so no pointer may stay behind.
    void EmptyView();

    // All results published so far, in the order found, shown first to last (state 0). Used at a
    // search's end and by Undo. On kOutOfMemory the view is left empty, in state 0.
    ViewStatus ShowAllResults();
    // All records listed: the store's results, or the records set below, in their order.
    ViewStatus Undo() { return m_pOwnRecords != nullptr ? ShowOwnRecords() : ShowAllResults(); }

    // Lists pRecords in place of the store's results (Undo, and filters from all results, take
    // them), or the store again for null. The owner keeps them alive while they are set here.
    void SetOwnRecords(const std::vector<RecordPtr>* pRecords) { m_pOwnRecords = pRecords; }

    // A click on header nColumn (0 .. 4) with the chosen sort family: sorts, or only flips the
    // direction, and moves to the next state. On kOutOfMemory the view, its order, the state and
    // the direction are unchanged.
    ViewStatus ClickColumn(int nColumn, SortFamily eFamily);
    // The same click in three steps, so that its sort can run on another thread while the view
    // is shown (ClickColumn sorts the view in place, which is faster on one thread): BeginClick
    // decides and either finishes the click at once (job.eKind kNone: a flip, a sort in place for
    // want of scratch, or kOutOfMemory) or prepares job; RunClick sorts into job's scratch, reading
    // the view and the records only; EndClick puts the sorted view in place and moves to the next
    // state. Nothing may change the view or free the records between the three.
    ViewStatus BeginClick(int nColumn, SortFamily eFamily, ClickSort& job);
    static void RunClick(ClickSort& job, WorkControl* pControl);
    ViewStatus EndClick(ClickSort& job);

    // Keep the results holding every (Extract) or none (Exclude) of the data rows whose image
    // indexes are given; bChain filters the view shown, otherwise all results. table is the item
    // table of the search whose results the store holds.
    ViewStatus Extract(const std::vector<int>& arrImages, bool bChain, const ItemTable& table);
    ViewStatus Exclude(const std::vector<int>& arrImages, bool bChain, const ItemTable& table);
    // The same filter, or Undo's copy of all records listed, in three steps as a click's sort, so
    // that a large one runs beside the window: BeginFilter (bExtract: Extract, else Exclude) and
    // BeginUndo make the test and take room for the kept entries (kNoSelection, kOutOfMemory:
    // nothing has changed and job is not run; bInPlace: a chained filter compacts the view itself,
    // which only the thread that shows it may do); RunFilter reads the source and writes the kept
    // entries, and returns early once pControl is cancelled (job is then only dropped); EndFilter
    // puts them in the view's place. Extract and Exclude are the three at once, in place. The view
    // and the records may not change between the three.
    ViewStatus BeginFilter(bool bExtract, const std::vector<int>& arrImages, bool bChain,
                           const ItemTable& table, bool bInPlace, ViewFilter& job);
    ViewStatus BeginUndo(ViewFilter& job);
    static void RunFilter(ViewFilter& job, WorkControl* pControl);
    void EndFilter(ViewFilter& job);

    // The sorts, ascending by key word nKey over entries nLeft .. nRight of m_arrView.
    // QuickSortView orders equal keys as its partitioning leaves them; MergeSortView and
    // BucketSortView (whole view, by nCount) keep equal keys in array order, or in reverse array
    // order when m_bTieReverse is 1. kOutOfMemory: no scratch, the view is unchanged.
    void QuickSortView(int nLeft, int nRight, int nKey);
    ViewStatus MergeSortView(int nLeft, int nRight, int nKey);
    ViewStatus BucketSortView();
    // The whole view by nIndex: what QuickSortView(0, n - 1, 0) gives, found faster for the
    // store's own records.
    void SortFoundOrderView();

    ViewArray m_arrView;    // the results shown, in array order
    int m_nViewCount = 0;   // entries of m_arrView
    int m_bReverse = 0;     // 1: row 0 shows the last entry
    int m_nResultSort = 0;  // the order the array is in, 0 .. 5
    int m_bTieReverse = 0;  // read by the stable sorts only
    ViewArray m_arrWork;    // scratch of one operation, empty between operations
    // 1 while every entry is a record of g_arrResults; 0 once the own records below are listed,
    // or when anyone puts another record in the view.
    int m_bOnlyStore = 1;

    // Largest scratch array, in entries, that a sort may take; a larger need is treated as an
    // allocation failure (the quick sort then sorts in place, the others refuse). Bounds memory,
    // and lets the failure paths be exercised.
    std::size_t m_nMaxScratch = SIZE_MAX;
    // Threads a sort may use: 0 for the cores this process may run on, for lists of a million
    // results or more; any number gives the same order.
    int m_nThreads = 0;

    // The records listed: the store's published prefix, or the own records.
    std::size_t SourceCount() const;

private:
    ViewStatus ShowOwnRecords();
    const std::vector<RecordPtr>* m_pOwnRecords = nullptr;

    ViewStatus FilterHere(bool bExtract, const std::vector<int>& arrImages, bool bChain,
                          const ItemTable& table);
    bool SortByTotal(SortFamily eFamily);
    bool SortByCount(SortFamily eFamily);
};
