#include "results/result_view.h"

#include <new>

#include "search/search_globals.h"

void ResultView::EmptyView()
{
    std::vector<RecordPtr>().swap(m_arrView);
    m_nViewCount = 0;
}

ViewStatus ResultView::ShowAllResults()
{
    // During a search only the published prefix is complete; after it, this is every result.
    const int nFound = PublishedResultCount();
    try {
        m_arrView.reserve(static_cast<std::size_t>(nFound));
    } catch (const std::bad_alloc&) {
        return ViewStatus::kOutOfMemory;
    }
    m_arrView.clear();
    for (int k = 0; k < nFound; ++k)
        m_arrView.push_back(g_arrResults.At(static_cast<std::size_t>(k)));
    m_nViewCount = nFound;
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
    m_nResultSort = 0;
    m_bReverse = 0;
    return ViewStatus::kOk;
}

std::size_t ResultView::SourceCount() const
{
    return m_pOwnRecords != nullptr ? m_pOwnRecords->size()
                                    : static_cast<std::size_t>(PublishedResultCount());
}

ResultView::RecordPtr ResultView::SourceAt(std::size_t k) const
{
    return m_pOwnRecords != nullptr ? (*m_pOwnRecords)[k] : g_arrResults.At(k);
}
