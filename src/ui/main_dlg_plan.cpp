// The plan over several discs: every data row split over as few discs of the target in the Sector
// field as possible, the forced rows (the selection, with 1018 ticked) together on the first; a
// folder that fits no disc is split into its entries, as deep as needed. It is made on the
// background job and then listed in the result list, one row per disc, in place of a search's
// results: the details pane shows a disc's entries, its actions, the sorts and the filters work
// on the discs as on results, and the next search or plan replaces them. Files larger than the
// target are left out and named in one box. The result count field's tip says how far the plan
// has come, then what it proved; the status field keeps the times of the searches and sorts.
#include <QTreeWidget>

#include "data/size_units.h"
#include "plan/folder_source.h"
#include "plan/tree_plan.h"
#include "results/plan_disc_content.h"
#include "search/search_globals.h"
#include "search/search_start.h"
#include "ui/data_rows.h"
#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"
#include "ui/result_model.h"

namespace {

constexpr UiText kTextPlanDiscs = BRIMLO_TEXT("CMainDlg", "複数ディスクに振り分け");
constexpr UiText kTextPlanning = BRIMLO_TEXT("CMainDlg", "振り分け中");
// A thread that cannot be started is the system running out of resources.
constexpr UiText kTextNoPlan = BRIMLO_TEXT("CMainDlg", "振り分けを開始できませんでした。");
constexpr UiText kTextSplitFailed = BRIMLO_TEXT("CMainDlg", "フォルダを分けられませんでした。\n%1");

}  // namespace

// Offered while no search and no other plan runs.
MenuItem CMainDlg::PlanMenuItem() const
{
    return {Tr(kTextPlanDiscs), kIdmPlanDiscs, !m_hWorker.IsHeld() && m_eJob != JobKind::kPlan};
}

void CMainDlg::OnPlanDiscs()
{
    if (!PlanMenuItem().bEnabled)
        return;
    const int nRows = m_listData->topLevelItemCount();
    if (nRows == 0)
        return;
    if (nRows > kMaxItems) {
        ShowMessageBox(Tr(kTextTooManyRows), kMbOk);
        return;
    }
    const std::uint32_t dwField = ReadUnsignedInt(m_sizeFields.pSector->text().toStdString());
    const ListingSizes sizes = ListingSizesOf(dwField);
    const std::uint32_t dwTarget = sizes.dwTarget;
    if (dwTarget == 0) {
        if (dwField != 0)
            ShowTargetBelowImage();
        return;
    }

    // As a search start, but a plan takes any data total: the check against the target is left
    // out.
    const BuildResult build = StartListing(ListedKind::kPlan, sizes);
    if (build.eStatus != BuildStatus::kOk)
        return;

    // Each item with what it is: a folder may be split, through its path.
    m_arrPlanItems.clear();
    m_arrPlanPaths.clear();
    for (int nPos = 0; nPos < static_cast<int>(g_dwSize[0]); ++nPos) {
        const QTreeWidgetItem* pRow = m_listData->topLevelItem(m_itemTable.RowOf(nPos));
        const bool bFolder =
            !m_itemTable.m_pOrder[nPos]->strPath.empty() && DataRowImageSize(pRow).bFolder;
        m_arrPlanItems.push_back({g_dwSize[nPos + 1], bFolder ? 0u : DataRowSector(pRow), bFolder});
        m_arrPlanPaths.push_back(m_itemTable.m_pOrder[nPos]->strPath);
    }
    m_bPlanImage = sizes.bFilesystem;
    const int nSerial = ++m_nJobSerial;
    const bool bStarted =
        StartTreePlan(m_job, m_arrPlanItems, build.nForced, dwTarget, NewPlanSource(),
                      m_planSlot.EndFor(this, &CMainDlg::OnPlanEnd, nSerial));
    if (!bStarted) {
        ShowMessageBox(Tr(kTextNoPlan), kMbOk | kMbIconError);
        return;
    }
    m_eJob = JobKind::kPlan;
    ShowSearchButton();
    StartJobProgress(Tr(kTextPlanning));
}

void CMainDlg::OnPlanEnd(int nSerial)
{
    if (!TakeJobEnd(nSerial))
        return;
    std::optional<DiscPlan> plan = m_planSlot.Take(nSerial);
    if (!plan)
        return;
    ShowSearchButton();
    // A folder could not be listed, or the plan was cancelled: nothing is listed (the forced rows
    // were checked before).
    if (plan->eStatus == PlanStatus::kSplitFailed) {
        const QString strFailed = Tr(kTextSplitFailed).arg(QString::fromStdString(plan->strError));
        SetRunNote(strFailed);
        ShowMessageBox(strFailed, kMbOk | kMbIconError);
        return;
    }
    if (plan->eStatus != PlanStatus::kOk) {
        SetRunNote(Tr(kTextPlanCancelled));
        return;
    }

    // A disc's record lists every row with anything on it, so that the filters find split rows.
    StopSort();
    m_plan = std::move(*plan);
    std::vector<std::vector<int>> arrRows;
    for (const PlanDisc& disc : m_plan.arrDiscs)
        arrRows.push_back(PlanDiscRows(disc));
    std::vector<OwnedRecords::Entry> arrEntries;
    for (std::size_t d = 0; d < m_plan.arrDiscs.size(); ++d)
        arrEntries.push_back({static_cast<std::int32_t>(d),
                              static_cast<std::uint32_t>(m_plan.arrDiscs[d].liTotal), &arrRows[d]});
    m_pResultModel->BeginViewChange();
    const bool bListed = m_planRecords.Assign(arrEntries);
    if (bListed)
        m_view.SetOwnRecords(&m_planRecords.Records());
    const bool bShown = bListed && m_view.Undo() == ViewStatus::kOk;
    SetDlgItemInt(this, kIdcResultCount, m_view.m_nViewCount);
    m_pResultModel->EndViewChange();
    m_bPlanListed = bShown;
    SetRunNote(QString::fromStdString(PlanNote(m_plan, TrUtf8)));
    if (!bShown)
        ShowOutOfMemory();
    // One box for everything left out: the first named, every one in its detail.
    const std::string strLeftOut = LeftOutMessage(m_plan, m_itemTable, TrUtf8);
    if (!strLeftOut.empty())
        ShowMessageBox(QString::fromStdString(strLeftOut), kMbOk,
                       QString::fromStdString(LeftOutList(m_plan, m_itemTable, TrUtf8)));
}

std::shared_ptr<TreeSource> CMainDlg::NewPlanSource() const
{
    return std::make_shared<FolderSource>(m_arrPlanPaths, m_bPlanImage);
}

bool CMainDlg::HasListedPlan() const
{
    return m_eListed == ListedKind::kPlan && m_bPlanListed && !m_plan.arrDiscs.empty();
}

DetailContent CMainDlg::PlanDiscDetails(int nDisc) const
{
    if (!m_bPlanListed || nDisc < 0 || nDisc >= static_cast<int>(m_plan.arrDiscs.size()))
        return DetailContent();
    return MakePlanDiscContent(m_plan, nDisc, m_itemTable, m_nSnapshotGeneration);
}
