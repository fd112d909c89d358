#include "results/result_view.h"

#include <new>

#include "results/key_sort.h"
#include "search/helper_threads.h"
#include "search/search_globals.h"

void ResultView::EmptyView()
{
    // Swapping with an empty temporary gives the memory back, which clear() would not do.
    ViewArray().swap(m_arrView);
    m_nViewCount = 0;
    m_bOnlyStore = 1;
}

ViewStatus ResultView::ShowAllResults()
{
    // During a search only the published prefix is complete; after it, this is every result.
    const std::size_t nFound = static_cast<std::size_t>(PublishedResultCount());
    // The view is replaced whole: its memory goes first, so that the two never need room at once.
    if (m_arrView.capacity() < nFound)
        EmptyView();
    try {
        m_arrView.resize(nFound);
    } catch (const std::bad_alloc&) {
        EmptyView();
        m_nResultSort = 0;
        m_bReverse = 0;
        return ViewStatus::kOutOfMemory;
    }
    const int nParts = SortParts(nFound, m_nThreads);
    RecordPtr* pView = m_arrView.data();
    // Each part's range ends where the next begins, so the threads write separate entries and need
    // no lock.
    RunParts(nParts, [&](int c) {
        const std::size_t nFirst = PartStart(nFound, nParts, c);
        g_arrResults.CopyOut(nFirst, PartStart(nFound, nParts, c + 1) - nFirst, pView + nFirst);
    });
    m_nViewCount = static_cast<int>(nFound);
    m_bOnlyStore = 1;
    m_nResultSort = 0;
    m_bReverse = 0;
    return ViewStatus::kOk;
}

ViewStatus ResultView::ShowOwnRecords()
{
    try {
        m_arrView.assign(m_pOwnRecords->begin(), m_pOwnRecords->end());
    } catch (const std::bad_alloc&) {
        return ViewStatus::kOutOfMemory;
    }
    m_nViewCount = static_cast<int>(m_arrView.size());
    m_bOnlyStore = 0;
    m_nResultSort = 0;
    m_bReverse = 0;
    return ViewStatus::kOk;
}

std::size_t ResultView::SourceCount() const
{
    return m_pOwnRecords != nullptr ? m_pOwnRecords->size()
                                    : static_cast<std::size_t>(PublishedResultCount());
}
