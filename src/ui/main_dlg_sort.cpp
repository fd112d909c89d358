// Header clicks, Extract, Exclude and Undo beside the window. The job reads the shown view (or
// all records listed) and writes an array of its own on a thread of normal priority, so the list
// still scrolls and paints and every other control answers; the new view takes the shown one's
// place when the job is done. The wait cursor shows meanwhile, and the status field, once the
// job has run half a second, how far it has come. What is pressed meanwhile waits and runs in
// press order, each on the view the one before leaves; a click during a sort with nothing but
// clicks waiting stops the sort and runs on the view as it was shown. Esc stops the running job
// and drops the waiting ones; whatever replaces the view or frees its records stops them first.
#include <new>

#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/translated_text.h"
#include "ui/result_list.h"
#include "ui/result_model.h"

namespace {
constexpr UiText kTextSorting = BRIMLO_TEXT("CMainDlg", "ソート中");
constexpr UiText kTextFiltering = BRIMLO_TEXT("CMainDlg", "絞り込み中");
constexpr int kSortTimerMs = 250;
constexpr int kSortWaitMs = 1000;
}  // namespace

// Below this many rows a sort or a filter takes well under 50 ms on one slow core, and runs at
// once on the interface thread.
std::size_t CMainDlg::s_nBackgroundSortRows = CMainDlg::kBackgroundRows;
int CMainDlg::s_nSortShowMs = 500;
void (*CMainDlg::s_pfnSortStart)(const WorkControl& control) = nullptr;

void CMainDlg::PressViewStep(ViewStep step)
{
    if (!IsViewBusy()) {
        DoViewStep(step);
        return;
    }
    bool bOnlyClicks = true;
    for (const ViewStep& waiting : m_arrViewSteps)
        bOnlyClicks = bOnlyClicks && waiting.eKind == ViewStep::Kind::kClick;
    const bool bSupersede = step.eKind == ViewStep::Kind::kClick && m_pSort && bOnlyClicks;
    try {
        if (bSupersede)
            m_arrViewSteps.clear();
        m_arrViewSteps.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return;
    }
    if (bSupersede)
        m_sortJob.Cancel();  // the click runs on the view as it was, once the sort has stopped
}

void CMainDlg::DoViewStep(const ViewStep& step)
{
    switch (step.eKind) {
    case ViewStep::Kind::kClick:
        ClickResultColumn(step.nColumn, step.eFamily);
        break;
    case ViewStep::Kind::kExtract:
    case ViewStep::Kind::kExclude:
        FilterView(step.eKind == ViewStep::Kind::kExtract, step.arrImages, step.bChain);
        break;
    }
}

void CMainDlg::StartViewJob(std::unique_ptr<ClickSort> pSort, std::unique_ptr<ViewFilter> pFilter,
                            std::size_t nRows)
{
    m_pSort = std::move(pSort);
    m_pFilter = std::move(pFilter);
    ClickSort* pSortJob = m_pSort.get();
    ViewFilter* pFilterJob = m_pFilter.get();
    const int nSerial = ++m_nSortSerial;
    m_strStatusBefore = GetDlgItemText(this, kIdcStatus);
    m_sortCursor.emplace(nRows);
    const auto run = [pSortJob, pFilterJob](WorkControl* pControl) {
        if (pSortJob != nullptr)
            ResultView::RunClick(*pSortJob, pControl);
        else
            ResultView::RunFilter(*pFilterJob, pControl);
    };
    const bool bStarted = m_sortJob.Start([this, run, nSerial](WorkControl& control) {
        if (s_pfnSortStart != nullptr)
            s_pfnSortStart(control);
        run(&control);
        QMetaObject::invokeMethod(
            this, [this, nSerial] { OnSortEnd(nSerial); }, Qt::QueuedConnection);
    });
    if (!bStarted) {  // no thread to be had: the job runs here, as a small one does
        run(nullptr);
        OnSortEnd(nSerial);
        return;
    }
    m_sortTimer.start(s_nSortShowMs);
}

void CMainDlg::OnSortEnd(int nSerial)
{
    if (nSerial != m_nSortSerial || (!m_pSort && !m_pFilter))
        return;  // taken in already, or stopped
    TakeSortEnd();
}

void CMainDlg::TakeSortEnd()
{
    // The job's thread queues its end as its last act: once that is queued it ends at once.
    while (!m_sortJob.WaitForEnd(kSortWaitMs)) {
    }
    const std::unique_ptr<ClickSort> pSort = std::move(m_pSort);
    const std::unique_ptr<ViewFilter> pFilter = std::move(m_pFilter);
    EndSortShown();
    if (m_sortJob.IsCancelled()) {
        SetDlgItemText(this, kIdcStatus, m_strStatusBefore);
    } else if (pSort) {
        const ViewStatus eStatus = m_view.EndClick(*pSort);
        SetDlgItemText(this, kIdcStatus, ElapsedText());
        m_listResult->viewport()->update();
        if (eStatus == ViewStatus::kOutOfMemory)
            ShowOutOfMemory();
    } else {
        SetDlgItemText(this, kIdcStatus, m_strStatusBefore);
        m_pResultModel->BeginViewChange();
        m_view.EndFilter(*pFilter);
        ShowFilteredView(ViewStatus::kOk);
    }
    // What was pressed meanwhile, in order, until one runs beside the window again. A box shown
    // by one of them lets more be pressed; those wait behind the rest.
    while (!m_pSort && !m_pFilter && !m_arrViewSteps.empty()) {
        const ViewStep step = std::move(m_arrViewSteps.front());
        m_arrViewSteps.pop_front();
        DoViewStep(step);
    }
}

void CMainDlg::OnSortTimer()
{
    if (!m_pSort && !m_pFilter)
        return;
    m_sortTimer.setInterval(kSortTimerMs);
    if (m_pFilter && m_pFilter->eKind == ViewFilter::Kind::kAll)
        return;  // Undo's copy has no text of its own
    SetDlgItemText(this, kIdcStatus,
                   Tr(m_pSort ? kTextSorting : kTextFiltering) +
                       QStringLiteral(" %1%").arg(m_sortJob.Permille() / 10));
}

void CMainDlg::CancelViewSteps()
{
    m_arrViewSteps.clear();
    if (m_pSort || m_pFilter)
        m_sortJob.Cancel();
}

void CMainDlg::StopSort()
{
    m_arrViewSteps.clear();
    if (!m_pSort && !m_pFilter)
        return;
    m_sortJob.Cancel();
    while (!m_sortJob.WaitForEnd(kSortWaitMs)) {
    }
    ++m_nSortSerial;  // its end, already queued, finds nothing to do
    m_pSort.reset();
    m_pFilter.reset();
    EndSortShown();
    SetDlgItemText(this, kIdcStatus, m_strStatusBefore);
}

void CMainDlg::EndSortShown()
{
    m_sortTimer.stop();
    m_sortCursor.reset();
}
