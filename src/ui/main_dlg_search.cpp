// The Search button: starting a search on the worker thread, showing its count once a second,
// aborting it, and taking in its results when it ends.
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include "data/size_units.h"
#include "search/overview.h"
#include "search/search_globals.h"
#include "search/search_start.h"
#include "ui/data_rows.h"
#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"
#include "ui/result_model.h"

namespace {

constexpr UiText kTextAbort = BRIMLO_TEXT("CMainDlg", "中断");
constexpr UiText kTextSearch = BRIMLO_TEXT("CMainDlg", "検索");
constexpr UiText kTextSearching = BRIMLO_TEXT("CMainDlg", "検索中");
constexpr UiText kTextWorkerNotEnded = BRIMLO_TEXT(
    "CMainDlg",
    "ワーカースレッドの終了を確認できませんでした。\r\nこのソフトの再起動を推奨します。");
// A thread that cannot be started is the system running out of resources.
constexpr UiText kTextNoWorker = BRIMLO_TEXT("CMainDlg", "検索を開始できませんでした。");

}  // namespace

int CMainDlg::s_nAbortWaitMs = 5000;
int CMainDlg::s_nCountTimerMs = 1000;

// The milliseconds since m_liStart, as the time field shows them.
QString CMainDlg::ElapsedText() const
{
    const std::chrono::duration<double, std::milli> ms =
        std::chrono::steady_clock::now() - m_liStart;
    return QString::asprintf("%f", ms.count());
}

void CMainDlg::OnSearch()
{
    if (m_hWorker.IsHeld()) {
        if (m_hWorker.IsRunning()) {
            // Abort. The worker reads the flag before every candidate; its end arrives as usual.
            // The search's overview stops too: the user wants this search's work to end, and the
            // note then says what was not counted.
            m_timer.stop();
            g_bAbort.store(1);
            CancelJob();
            if (!m_hWorker.WaitForEnd(s_nAbortWaitMs))
                ShowMessageBox(Tr(kTextWorkerNotEnded), kMbOk | kMbIconError);
            return;
        }
        // The worker has ended and its end is still queued: it is taken in before this click.
        OnSearchEnd(m_nSearchSerial);
    }
    // While a plan runs the button reads "中断": the click stops it. The overview of the last
    // search may still be counting: the new search's start drops it, and never waits for it.
    if (m_eJob == JobKind::kPlan) {
        CancelJob();
        return;
    }

    const int nRows = m_listData->topLevelItemCount();
    const std::uint32_t dwField = ReadUnsignedInt(m_sizeFields.pSector->text().toStdString());
    const ListingSizes sizes = ListingSizesOf(dwField);
    const std::uint32_t dwTarget = sizes.dwTarget;
    switch (CheckSearchStart(nRows, dwTarget, sizes.liTotal)) {
    case StartCheck::kNoRows:
        return;
    case StartCheck::kTooManyRows:
        ShowMessageBox(Tr(kTextTooManyRows), kMbOk);
        return;
    case StartCheck::kNoTarget:
        g_dwTarget = dwTarget;
        if (dwField != 0)
            ShowTargetBelowImage();
        return;
    case StartCheck::kDataBelowTarget:
        g_dwTarget = dwTarget;
        ShowMessageBox(Tr(kTextDataBelowTarget), kMbOk);
        return;
    case StartCheck::kOk:
        break;
    }
    g_dwTarget = dwTarget;

    const BuildResult build = StartListing(ListedKind::kSearch, sizes);
    if (build.eStatus != BuildStatus::kOk)
        return;

    if (IsDlgButtonChecked(this, kIdcLimit)) {
        g_nLimit = ReadSignedInt(GetDlgItemText(this, kIdcLimitCount));
        if (g_nLimit < 1)
            return;
    } else {
        g_nLimit = kNoLimit;
    }

    const QString strButtonWas = m_btnSearch->text();
    const QString strTimeWas = GetDlgItemText(this, kIdcStatus);
    m_btnSearch->setText(Tr(kTextAbort));
    SetDlgItemText(this, kIdcStatus, Tr(kTextSearching));

    g_bAbort.store(0);
    // The end runs on the worker; it is queued onto this window, which drops it once the window
    // is gone. The serial number tells this search's end from a stale one.
    const int nSerial = ++m_nSearchSerial;
    const bool bStarted = m_hWorker.Start(build.nForced, [this, nSerial](int) {
        QMetaObject::invokeMethod(
            this, [this, nSerial] { OnSearchEnd(nSerial); }, Qt::QueuedConnection);
    });
    if (!bStarted) {
        m_btnSearch->setText(strButtonWas);
        SetDlgItemText(this, kIdcStatus, strTimeWas);
        ShowMessageBox(Tr(kTextNoWorker), kMbOk | kMbIconError);
        return;
    }
    m_timer.start(s_nCountTimerMs);
    if (m_bOverviewRoom)
        StartSearchOverview(build.nForced);
}

// From here on the previous results are gone, even if the start is refused after it.
BuildResult CMainDlg::StartListing(ListedKind eKind, const ListingSizes& sizes)
{
    StopSort();
    m_pResultModel->BeginViewChange();
    m_view.EmptyView();
    ClearResults();
    ForgetListedRun();
    m_eListed = eKind;
    g_nFound.store(0, std::memory_order_relaxed);
    SetDlgItemInt(this, kIdcResultCount, 0);
    m_bListedFilesystem = sizes.bFilesystem;
    m_dwListedTarget = sizes.dwField;
    ++m_nListedRun;  // the details pane's combination is now of an earlier run
    ShowDetailMark();
    m_pResultModel->SetTotalShift(ListedTotalShift());
    m_pResultModel->EndViewChange();
    // The memory the process may take now, with room for the view and a sort of every result,
    // beside the overview a search has computed next to it, when that does not take the most.
    const std::size_t cbOverview =
        eKind == ListedKind::kSearch
            ? OverviewBytes(static_cast<std::size_t>(m_listData->topLevelItemCount()),
                            sizes.dwTarget)
            : 0;
    m_bOverviewRoom = PrepareStoreForSearch(ResultView::kReservePerResult, cbOverview);
    m_liStart = std::chrono::steady_clock::now();

    m_nSnapshotGeneration = m_nDataGeneration;
    const BuildResult build =
        m_itemTable.BuildItemTable(sizes.arrRows, SelectedDataRows(m_listData),
                                   IsDlgButtonChecked(this, kIdcForceSelected), sizes.dwTarget);
    if (build.eStatus == BuildStatus::kForcedOverTarget)
        ShowMessageBox(Tr(kTextForcedOverTarget), kMbOk);
    return build;
}

void CMainDlg::OnTimer()
{
    SetDlgItemInt(this, kIdcResultCount, g_nFound.load(std::memory_order_acquire));
}

void CMainDlg::OnSearchEnd(int nSerial)
{
    if (nSerial != m_nSearchSerial || !m_hWorker.IsHeld())
        return;  // taken in already
    m_timer.stop();
    m_hWorker.Release();

    StopSort();
    m_pResultModel->BeginViewChange();
    const bool bViewed = m_view.ShowAllResults() == ViewStatus::kOk;
    SetDlgItemInt(this, kIdcResultCount, m_view.m_nViewCount);
    m_pResultModel->EndViewChange();

    SetDlgItemText(this, kIdcStatus, ElapsedText());
    OnListedSearchEnd();
    m_bSearchedOnce = true;
    ShowSearchButton();
    // A store that ran out of memory stopped the search as a limit would; the results found
    // are shown, and the user is told why there are no more.
    if (!bViewed || g_arrResults.OutOfMemory())
        ShowOutOfMemory();
}

// The template's text with its mnemonic stays until a search has ended; a plan does not take it.
void CMainDlg::ShowSearchButton()
{
    if (m_hWorker.IsHeld() || m_eJob == JobKind::kPlan)
        m_btnSearch->setText(Tr(kTextAbort));
    else
        m_btnSearch->setText(m_bSearchedOnce ? Tr(kTextSearch) : m_strSearchTemplate);
}
