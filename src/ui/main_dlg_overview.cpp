// The whole picture of the listed search: the number of all combinations and the best fill,
// computed on the background job from the search's start on, for the same item table, forced
// rows and target. It may go on after the search has ended, and the result list's menu stops it;
// the next search's start drops it. Once both the search and the job have ended, the result count
// field's tip says how many were listed and how many there are, whether the list was cut, and the
// best total. The best fill can be put into the details pane, listed or not.
#include <algorithm>
#include <utility>

#include <QItemSelectionModel>

#include "search/search_globals.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/translated_text.h"
#include "ui/result_list.h"
#include "ui/result_model.h"

namespace {

constexpr UiText kTextCounting = BRIMLO_TEXT("CMainDlg", "集計中");
constexpr UiText kTextShowBestFill = BRIMLO_TEXT("CMainDlg", "最良の組み合わせを表示\tCtrl+B");
constexpr UiText kTextStopOverview = BRIMLO_TEXT("CMainDlg", "集計を中止");

// How the search that just ended stopped, from what it left in the shared state.
SearchEnd EndOfSearch()
{
    if (g_arrResults.OutOfMemory())
        return SearchEnd::kOutOfMemory;
    if (g_bAbort.load() != 0)
        return SearchEnd::kAborted;
    if (g_nFound.load(std::memory_order_acquire) >= g_nLimit)
        return SearchEnd::kLimit;
    return SearchEnd::kComplete;
}

bool SamePositions(const ResultRecord& r, const std::vector<int>& arrPos)
{
    if (r.nCount != static_cast<int>(arrPos.size()))
        return false;
    return std::equal(arrPos.begin(), arrPos.end(), r.byItem());
}

}  // namespace

void CMainDlg::StartSearchOverview(int nForced)
{
    m_searchFacts.dwTarget = g_dwTarget;
    std::vector<std::uint32_t> arrSizes(g_dwSize + 1, g_dwSize + 1 + g_dwSize[0]);
    const int nSerial = ++m_nJobSerial;
    const bool bStarted =
        StartOverview(m_job, std::move(arrSizes), nForced, g_dwTarget,
                      m_overviewSlot.EndFor(this, &CMainDlg::OnOverviewEnd, nSerial));
    // Without a thread the search still runs; its tip then stays empty.
    if (!bStarted)
        return;
    m_eJob = JobKind::kOverview;
    StartJobProgress(Tr(kTextCounting));
}

void CMainDlg::OnOverviewEnd(int nSerial)
{
    if (!TakeJobEnd(nSerial))
        return;
    std::optional<SearchOverview> overview = m_overviewSlot.Take(nSerial);
    if (!overview)
        return;
    m_overview = std::move(*overview);
    m_bOverviewEnded = true;
    ShowSearchNote();
}

void CMainDlg::OnListedSearchEnd()
{
    m_searchFacts.nListed = g_nFound.load(std::memory_order_acquire);
    m_searchFacts.eEnd = EndOfSearch();
    m_bSearchEnded = true;
    ShowSearchNote();
}

void CMainDlg::ShowSearchNote()
{
    if (m_eListed != ListedKind::kSearch || !m_bSearchEnded || !m_bOverviewEnded)
        return;
    SetRunNote(QString::fromStdString(SearchNote(m_searchFacts, m_overview, TrUtf8)));
}

bool CMainDlg::HasBestFill() const
{
    return m_eListed == ListedKind::kSearch && m_bOverviewEnded && m_overview.best.bFound &&
           !m_overview.best.bCancelled;
}

void CMainDlg::OnRClickResult(const QPoint& ptPos)
{
    TrackPopupMenu(this,
                   {{Tr(kTextShowBestFill), kIdmShowBestFill, HasBestFill()},
                    {Tr(kTextStopOverview), kIdmStopOverview, CanStopOverview()}},
                   m_listResult->viewport()->mapToGlobal(ptPos));
}

// While the overview counts and has not been told to stop.
bool CMainDlg::CanStopOverview() const
{
    return m_eJob == JobKind::kOverview && !m_job.IsCancelled();
}

// The end still comes, soon: the note then says what was not counted.
void CMainDlg::OnStopOverview()
{
    if (CanStopOverview())
        m_job.Cancel();
}

void CMainDlg::OnShowBestFill()
{
    if (!HasBestFill())
        return;
    const BestFillResult& best = m_overview.best;
    // It is one of the results when the list holds it: then its row is selected instead.
    for (int k = 0; k < m_view.m_nViewCount; ++k) {
        const ResultRecord& r = *m_view.m_arrView[static_cast<std::size_t>(k)];
        if (r.dwTotal != best.liTotal || !SamePositions(r, best.arrPos))
            continue;
        const int nRow = m_view.m_bReverse != 0 ? m_view.m_nViewCount - 1 - k : k;
        const QModelIndex index = m_pResultModel->index(nRow, 0);
        m_listResult->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
        m_listResult->scrollTo(index);
        OnItemChangedResult();  // also when the row was selected already
        return;
    }
    // Cut away by the limit or a filter: shown as if it were a selected result.
    m_listResult->clearSelection();
    std::vector<std::uint8_t> arrItems(best.arrPos.begin(), best.arrPos.end());
    ShowDetails(MakeDetailContent(
        DetailKind::kBestFill, -1, static_cast<std::uint32_t>(best.liTotal), arrItems.data(),
        static_cast<int>(arrItems.size()), m_itemTable, m_nSnapshotGeneration));
}
