// The window's background job: the whole picture of a search, or a plan over several discs. It
// runs at the idle class beside the search; while a plan runs the Search button stops it (a
// search's overview has its own command), and once a second the status field shows how far it
// has come (unless a search is running, which has the field for "検索中"). The job's own ends are
// in main_dlg_overview.cpp and main_dlg_plan.cpp.
#include <QLabel>

#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"

namespace {
constexpr int kJobTimerMs = 1000;
constexpr int kJobWaitMs = 1000;
}  // namespace

JobPriority CMainDlg::s_eJobPriority = JobPriority::kIdle;

bool CMainDlg::CancelJob()
{
    if (m_eJob == JobKind::kNone) return false;
    m_job.Cancel();
    return true;
}

void CMainDlg::DropJob()
{
    ++m_nJobSerial;  // an end already queued finds nothing to do
    m_eJob = JobKind::kNone;
    m_job.Cancel();
    EndJobProgress();
}

void CMainDlg::StopJob()
{
    DropJob();
    while (!m_job.WaitForEnd(kJobWaitMs)) {
    }
}

bool CMainDlg::TakeJobEnd(int nSerial)
{
    if (nSerial != m_nJobSerial) return false;  // a stale end: another job has started since
    m_eJob = JobKind::kNone;
    EndJobProgress();
    return true;
}

void CMainDlg::StartJobProgress(const QString& strName)
{
    m_strJobName = strName;
    m_jobTimer.start(kJobTimerMs);
}

void CMainDlg::OnJobTimer()
{
    if (m_eJob == JobKind::kNone || m_hWorker.IsHeld()) return;
    // Whatever another command wrote over the progress (a sort's time) comes back at the end.
    const QString strNow = GetDlgItemText(this, kIdcStatus);
    if (strNow != m_strProgress) m_strStatusUnder = strNow;
    m_strProgress = m_strJobName + QStringLiteral(" %1%").arg(m_job.Permille() / 10);
    SetDlgItemText(this, kIdcStatus, m_strProgress);
}

void CMainDlg::EndJobProgress()
{
    m_jobTimer.stop();
    if (!m_strProgress.isEmpty() && GetDlgItemText(this, kIdcStatus) == m_strProgress)
        SetDlgItemText(this, kIdcStatus, m_strStatusUnder);
    m_strProgress.clear();
}

void CMainDlg::SetRunNote(const QString& strNote)
{
    QWidget* pCount = GetDlgItem(this, kIdcResultCount);
    pCount->setToolTip(strNote);
    pCount->setAccessibleDescription(strNote);
}

void CMainDlg::ForgetListedRun()
{
    // A count still running belongs to the search whose listing goes; it ends on its own thread.
    if (m_eJob == JobKind::kOverview) DropJob();
    m_view.SetOwnRecords(nullptr);
    m_planRecords.Clear();
    m_plan = DiscPlan();
    m_bPlanListed = false;
    m_bSearchEnded = false;
    m_bOverviewEnded = false;
    m_overview = SearchOverview();
    SetRunNote(QString());
}
