// Extract and Exclude: narrow the view to the results that hold all, or none, of the selected
// data rows. Results name their items by position in the search's item order, so the selected
// image indexes are first turned into a count per position; each result is then tested with
// one look-up per item instead of one comparison per item and selected row.
#include <new>

#include "results/result_view.h"
#include "search/item_table.h"

namespace {

// How many selected entries match the item at each position of the item order.
struct PositionMatches {
    int anMatch[256] = {};
};

void CountMatches(const std::vector<int>& arrImages, const ItemTable& table, PositionMatches& m)
{
    for (int p = 0; p < 256; ++p) {
        const DataRecord* pRecord = table.m_pOrder[p];
        if (pRecord == nullptr)
            continue;
        for (int nImage : arrImages)
            if (nImage == pRecord->nImage)
                ++m.anMatch[p];
    }
}

// Extract: the matching (item, selected row) pairs number exactly the selected rows.
bool HoldsAll(const ResultRecord* r, const PositionMatches& m, int nSelected)
{
    const std::uint8_t* pbyItem = r->byItem();
    int nPairs = 0;
    for (int k = 0; k < r->nCount; ++k)
        nPairs += m.anMatch[pbyItem[k]];
    return nPairs == nSelected;
}

// Exclude: no item matches; the scan stops at the first that does.
bool HoldsNone(const ResultRecord* r, const PositionMatches& m)
{
    const std::uint8_t* pbyItem = r->byItem();
    for (int k = 0; k < r->nCount; ++k)
        if (m.anMatch[pbyItem[k]] != 0)
            return false;
    return true;
}

}  // namespace

ViewStatus ResultView::Extract(const std::vector<int>& arrImages, bool bChain,
                               const ItemTable& table)
{
    return Filter(FilterKind::kExtract, arrImages, bChain, table);
}

ViewStatus ResultView::Exclude(const std::vector<int>& arrImages, bool bChain,
                               const ItemTable& table)
{
    return Filter(FilterKind::kExclude, arrImages, bChain, table);
}

ViewStatus ResultView::Filter(FilterKind eKind, const std::vector<int>& arrImages, bool bChain,
                              const ItemTable& table)
{
    if (arrImages.empty())
        return ViewStatus::kNoSelection;
    PositionMatches m;
    CountMatches(arrImages, table, m);
    const int nSelected = static_cast<int>(arrImages.size());
    auto passes = [&](const ResultRecord* r) {
        return eKind == FilterKind::kExtract ? HoldsAll(r, m, nSelected) : HoldsNone(r, m);
    };

    if (bChain) {
        // The kept entries are a subsequence of the view in its order, so they are compacted in
        // place: no copy of the view is needed, and the sort state and direction stay right.
        std::size_t nKept = 0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(m_nViewCount); ++k)
            if (passes(m_arrView[k]))
                m_arrView[nKept++] = m_arrView[k];
        m_arrView.resize(nKept);
        m_nViewCount = static_cast<int>(nKept);
        return ViewStatus::kOk;
    }

    // From all results: while a search runs only the published prefix is complete.
    const std::size_t nFound = SourceCount();
    try {
        m_arrView.reserve(nFound);
    } catch (const std::bad_alloc&) {
        return ViewStatus::kOutOfMemory;
    }
    m_arrView.clear();
    for (std::size_t k = 0; k < nFound; ++k) {
        const ResultRecord* r = SourceAt(k);
        if (passes(r))
            m_arrView.push_back(r);
    }
    m_nViewCount = static_cast<int>(m_arrView.size());
    m_bOnlyStore = m_pOwnRecords == nullptr ? 1 : 0;
    m_nResultSort = 0;
    m_bReverse = 0;
    return ViewStatus::kOk;
}
