// Extract and Exclude: narrow the view to the results that hold all, or none, of the selected
// data rows. Results name their items by position in the search's item order, so the selected
// image indexes are first turned into a count per position; each result is then tested with
// one look-up per item instead of one comparison per item and selected row. Undo's copy of all
// records runs in the same steps, so that a large one can run beside the window too.
#include "results/view_filter.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "results/key_sort.h"
#include "search/helper_threads.h"
#include "search/item_table.h"
#include "search/search_globals.h"
#include "search/work_control.h"

namespace {

// Entries between two looks at the stop flag and two progress reports: a few hundred
// microseconds of work.
constexpr std::size_t kStep = std::size_t(1) << 16;

void CountMatches(const std::vector<int>& arrImages, const ItemTable& table, int* anMatch)
{
    for (int p = 0; p < 256; ++p) {
        const DataRecord* pRecord = table.m_pOrder[p];
        if (pRecord == nullptr)
            continue;
        for (int nImage : arrImages)
            if (nImage == pRecord->nImage)
                ++anMatch[p];
    }
}

// Extract: the matching (item, selected row) pairs number exactly the selected rows.
bool HoldsAll(const ResultRecord* r, const int* anMatch, int nSelected)
{
    const std::uint8_t* pbyItem = r->byItem();
    int nPairs = 0;
    for (int k = 0; k < r->nCount; ++k)
        nPairs += anMatch[pbyItem[k]];
    return nPairs == nSelected;
}

// Exclude: no item matches; the scan stops at the first that does.
bool HoldsNone(const ResultRecord* r, const int* anMatch)
{
    const std::uint8_t* pbyItem = r->byItem();
    for (int k = 0; k < r->nCount; ++k)
        if (anMatch[pbyItem[k]] != 0)
            return false;
    return true;
}

// Entries nFirst .. nEnd - 1 of the source that pass, appended at pOut + nKept.
template <class Source, class Test>
std::size_t KeepPassing(Source at, Test passes, std::size_t nFirst, std::size_t nEnd,
                        ResultView::RecordPtr* pOut, std::size_t nKept)
{
    for (std::size_t k = nFirst; k < nEnd; ++k) {
        const ResultRecord* r = at(k);
        if (passes(r))
            pOut[nKept++] = r;
    }
    return nKept;
}

template <class Test>
std::size_t KeepStep(const ViewFilter& job, Test passes, std::size_t nFirst, std::size_t nEnd,
                     ResultView::RecordPtr* pOut, std::size_t nKept)
{
    if (job.pSource == nullptr)
        return KeepPassing([](std::size_t k) { return g_arrResults.At(k); }, passes, nFirst, nEnd,
                           pOut, nKept);
    const ResultView::RecordPtr* pSource = job.pSource;
    return KeepPassing([pSource](std::size_t k) { return pSource[k]; }, passes, nFirst, nEnd, pOut,
                       nKept);
}

// Undo's copy, shared out over the threads as the view's first listing is: most of its time goes
// on the new array's first touch.
void CopyAll(ViewFilter& job, WorkControl* pControl)
{
    const std::size_t n = job.n;
    std::atomic<bool> bStopped{false};
    RunParts(job.nParts, [&](int c) {
        const std::size_t nPartStart = PartStart(n, job.nParts, c);
        const std::size_t nPartEnd = PartStart(n, job.nParts, c + 1);
        for (std::size_t nFirst = nPartStart; nFirst < nPartEnd; nFirst += kStep) {
            if (IsCancelled(pControl)) {
                bStopped.store(true, std::memory_order_relaxed);
                return;
            }
            const std::size_t nEnd = std::min(nPartEnd, nFirst + kStep);
            if (job.pSource == nullptr)
                g_arrResults.CopyOut(nFirst, nEnd - nFirst, job.pOut + nFirst);
            else
                std::copy(job.pSource + nFirst, job.pSource + nEnd, job.pOut + nFirst);
            if (c == 0 && pControl != nullptr)
                pControl->SetProgress(nEnd - nPartStart, nPartEnd - nPartStart);
        }
    });
    if (!bStopped.load(std::memory_order_relaxed))
        job.nKept = n;
}

}  // namespace

ViewStatus ResultView::Extract(const std::vector<int>& arrImages, bool bChain,
                               const ItemTable& table)
{
    return FilterHere(true, arrImages, bChain, table);
}

ViewStatus ResultView::Exclude(const std::vector<int>& arrImages, bool bChain,
                               const ItemTable& table)
{
    return FilterHere(false, arrImages, bChain, table);
}

ViewStatus ResultView::FilterHere(bool bExtract, const std::vector<int>& arrImages, bool bChain,
                                  const ItemTable& table)
{
    ViewFilter job;
    const ViewStatus eStatus = BeginFilter(bExtract, arrImages, bChain, table, true, job);
    if (eStatus != ViewStatus::kOk)
        return eStatus;
    RunFilter(job, nullptr);
    EndFilter(job);
    return ViewStatus::kOk;
}

ViewStatus ResultView::BeginFilter(bool bExtract, const std::vector<int>& arrImages, bool bChain,
                                   const ItemTable& table, bool bInPlace, ViewFilter& job)
{
    job = ViewFilter();
    if (arrImages.empty())
        return ViewStatus::kNoSelection;
    job.eKind = bExtract ? ViewFilter::Kind::kExtract : ViewFilter::Kind::kExclude;
    CountMatches(arrImages, table, job.anMatch);
    job.nSelected = static_cast<int>(arrImages.size());
    job.bChain = bChain;
    if (bChain) {
        // The kept entries are a subsequence of the view in its order, so the sort state and
        // direction stay right; on the interface thread they are compacted in place.
        job.pSource = m_arrView.data();
        job.n = static_cast<std::size_t>(m_nViewCount);
        job.bInPlace = bInPlace;
        job.pOut = m_arrView.data();
    } else {
        // From all results: while a search runs only the published prefix is complete.
        job.pSource = m_pOwnRecords != nullptr ? m_pOwnRecords->data() : nullptr;
        job.n = SourceCount();
        job.bOnlyStore = m_pOwnRecords == nullptr;
    }
    if (!bInPlace || !bChain) {
        try {
            job.arrKept.resize(job.n);  // not touched: the pages come as the kept are written
        } catch (const std::bad_alloc&) {
            return ViewStatus::kOutOfMemory;
        }
        job.pOut = job.arrKept.data();
    }
    return ViewStatus::kOk;
}

ViewStatus ResultView::BeginUndo(ViewFilter& job)
{
    job = ViewFilter();
    job.pSource = m_pOwnRecords != nullptr ? m_pOwnRecords->data() : nullptr;
    job.n = SourceCount();
    job.bOnlyStore = m_pOwnRecords == nullptr;
    job.nParts = SortParts(job.n, m_nThreads);
    try {
        job.arrKept.resize(job.n);
    } catch (const std::bad_alloc&) {
        return ViewStatus::kOutOfMemory;
    }
    job.pOut = job.arrKept.data();
    return ViewStatus::kOk;
}

void ResultView::RunFilter(ViewFilter& job, WorkControl* pControl)
{
    const int* anMatch = job.anMatch;
    const int nSelected = job.nSelected;
    auto holdsAll = [anMatch, nSelected](const ResultRecord* r) {
        return HoldsAll(r, anMatch, nSelected);
    };
    auto holdsNone = [anMatch](const ResultRecord* r) { return HoldsNone(r, anMatch); };
    RecordPtr* pOut = job.pOut;
    if (job.eKind == ViewFilter::Kind::kAll) {
        CopyAll(job, pControl);
        return;
    }
    std::size_t nKept = 0;
    for (std::size_t nFirst = 0; nFirst < job.n; nFirst += kStep) {
        if (IsCancelled(pControl))
            return;  // the owner drops the job
        const std::size_t nEnd = std::min(job.n, nFirst + kStep);
        switch (job.eKind) {
        case ViewFilter::Kind::kExtract:
            nKept = KeepStep(job, holdsAll, nFirst, nEnd, pOut, nKept);
            break;
        case ViewFilter::Kind::kExclude:
            nKept = KeepStep(job, holdsNone, nFirst, nEnd, pOut, nKept);
            break;
        case ViewFilter::Kind::kAll:
            break;
        }
        if (pControl != nullptr)
            pControl->SetProgress(nEnd, job.n);
    }
    job.nKept = nKept;
}

void ResultView::EndFilter(ViewFilter& job)
{
    if (job.bInPlace) {
        m_arrView.resize(job.nKept);
    } else {
        job.arrKept.resize(job.nKept);
        m_arrView.swap(job.arrKept);
        ViewArray().swap(job.arrKept);
    }
    m_nViewCount = static_cast<int>(job.nKept);
    if (job.bChain)
        return;
    m_bOnlyStore = job.bOnlyStore ? 1 : 0;
    m_nResultSort = 0;
    m_bReverse = 0;
}
