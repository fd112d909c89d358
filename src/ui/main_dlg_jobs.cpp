// The window's background job: the whole picture of a search, or a plan over several discs. It
// runs at the idle class beside the search; while a plan runs the Search button stops it (a
// search's overview has its own command), and once a second the result count field's tip and
// accessible description say how far it has come: the status field keeps the times of the
// searches and sorts. The job's own ends are in main_dlg_overview.cpp and main_dlg_plan.cpp.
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
    if (m_eJob == JobKind::kNone)
        return false;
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
    if (nSerial != m_nJobSerial)
        return false;  // a stale end: another job has started since
    m_eJob = JobKind::kNone;
    EndJobProgress();
    return true;
}

void CMainDlg::StartJobProgress(const QString& strName)
{
    m_strJobName = strName;
    m_strProgress = strName;
    SetRunNote(m_strProgress);
    m_jobTimer.start(kJobTimerMs);
}

void CMainDlg::OnJobTimer()
{
    if (m_eJob == JobKind::kNone)
        return;
    m_strProgress = m_strJobName + QStringLiteral(" %1%").arg(m_job.Permille() / 10);
    SetRunNote(m_strProgress);
}

// The job's end writes the run's note in the progress's place; a job dropped leaves none.
void CMainDlg::EndJobProgress()
{
    m_jobTimer.stop();
    if (!m_strProgress.isEmpty() && GetDlgItem(this, kIdcResultCount)->toolTip() == m_strProgress)
        SetRunNote(QString());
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
    if (m_eJob == JobKind::kOverview)
        DropJob();
    m_view.SetOwnRecords(nullptr);
    m_planRecords.Clear();
    m_plan = DiscPlan();
    m_bPlanListed = false;
    m_bSearchEnded = false;
    m_bOverviewEnded = false;
    m_overview = SearchOverview();
    SetRunNote(QString());
}
