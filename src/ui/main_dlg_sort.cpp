// A header click's sort beside the window. The sort reads the shown view and writes a scratch of
// its own on a thread of normal priority, so the list still scrolls and paints and every other
// control answers; the sorted view takes the shown one's place when the sort is done. The wait
// cursor shows meanwhile, and the status field, once the sort has run half a second, how far it
// has come. A click meanwhile stops the sort and is handled once it has stopped, on the view as it
// was shown; Esc only stops it. A filter waits for the sort and works on the sorted view, as the
// clicks came; whatever replaces the view or frees its records stops the sort first.
#include <new>

#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/translated_text.h"
#include "ui/result_list.h"

namespace {
constexpr UiText kTextSorting = BRIMLO_TEXT("CMainDlg", "ソート中");
constexpr int kSortTimerMs = 250;
constexpr int kSortWaitMs = 1000;
}  // namespace

std::size_t CMainDlg::s_nBackgroundSortRows = CBusyCursor::kBusyRows;
int CMainDlg::s_nSortShowMs = 500;
void (*CMainDlg::s_pfnSortStart)() = nullptr;

void CMainDlg::StartSort(std::unique_ptr<ClickSort> pSort)
{
    m_pSort = std::move(pSort);
    ClickSort* pJob = m_pSort.get();
    const int nSerial = ++m_nSortSerial;
    m_strStatusBefore = GetDlgItemText(this, kIdcStatus);
    m_sortCursor.emplace(pJob->n);
    const bool bStarted = m_sortJob.Start([this, pJob, nSerial](WorkControl& control) {
        if (s_pfnSortStart != nullptr)
            s_pfnSortStart();
        ResultView::RunClick(*pJob, &control);
        QMetaObject::invokeMethod(
            this, [this, nSerial] { OnSortEnd(nSerial); }, Qt::QueuedConnection);
    });
    if (!bStarted) {  // no thread to be had: the sort runs here, as a small one does
        ResultView::RunClick(*pJob, nullptr);
        OnSortEnd(nSerial);
        return;
    }
    m_sortTimer.start(s_nSortShowMs);
}

void CMainDlg::OnSortEnd(int nSerial)
{
    if (nSerial != m_nSortSerial || !m_pSort)
        return;  // taken in already, or stopped
    TakeSortEnd();
}

void CMainDlg::FinishSort()
{
    while (m_pSort)
        TakeSortEnd();  // a click that stopped the sort may start the next
}

void CMainDlg::TakeSortEnd()
{
    // The sort's thread queues its end as its last act: once that is queued it ends at once.
    while (!m_sortJob.WaitForEnd(kSortWaitMs)) {
    }
    const std::unique_ptr<ClickSort> pSort = std::move(m_pSort);
    EndSortShown();
    if (m_sortJob.IsCancelled()) {
        SetDlgItemText(this, kIdcStatus, m_strStatusBefore);
        const int nColumn = m_nPendingColumn;
        m_nPendingColumn = -1;
        if (nColumn >= 0)
            ClickResultColumn(nColumn, m_ePendingFamily);
        return;
    }
    const ViewStatus eStatus = m_view.EndClick(*pSort);
    SetDlgItemText(this, kIdcStatus, ElapsedText());
    if (eStatus == ViewStatus::kOutOfMemory)
        ShowOutOfMemory();
    m_listResult->viewport()->update();
}

void CMainDlg::OnSortTimer()
{
    if (!m_pSort)
        return;
    m_sortTimer.setInterval(kSortTimerMs);
    SetDlgItemText(this, kIdcStatus,
                   Tr(kTextSorting) + QStringLiteral(" %1%").arg(m_sortJob.Permille() / 10));
}

void CMainDlg::StopSort()
{
    if (!m_pSort)
        return;
    m_sortJob.Cancel();
    while (!m_sortJob.WaitForEnd(kSortWaitMs)) {
    }
    ++m_nSortSerial;  // its end, already queued, finds nothing to do
    m_pSort.reset();
    m_nPendingColumn = -1;
    EndSortShown();
    SetDlgItemText(this, kIdcStatus, m_strStatusBefore);
}

void CMainDlg::EndSortShown()
{
    m_sortTimer.stop();
    m_sortCursor.reset();
}
