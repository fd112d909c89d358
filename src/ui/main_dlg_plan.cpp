// The plan over several discs: every data row split over as few discs of the target in the Sector
// field as possible, the forced rows (the selection, with 1018 ticked) together on the first. It
// is made on the background job and then listed in the result list, one row per disc, in place of
// a search's results: the details pane, its actions, the sorts and the filters work on the discs
// as on results, and the next search or plan replaces them. Rows larger than the target are left
// out and named in a message. The result count field's tip says how far the plan has come, then
// what it proved; the status field keeps the times of the searches and sorts.
#include <QTreeWidget>

#include "data/size_units.h"
#include "search/search_globals.h"
#include "search/search_start.h"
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

}  // namespace

// Offered while no search and no other plan runs.
MenuItem CMainDlg::PlanMenuItem() const
{
    return {Tr(kTextPlanDiscs), kIdmPlanDiscs, !m_hWorker.IsHeld() && m_eJob != JobKind::kPlan};
}

void CMainDlg::OnPlanDiscs()
{
    if (!PlanMenuItem().bEnabled) return;
    const int nRows = m_listData->topLevelItemCount();
    if (nRows == 0) return;
    if (nRows > kMaxItems) {
        ShowMessageBox(Tr(kTextTooManyRows), kMbOk);
        return;
    }
    const std::uint32_t dwField = ReadUnsignedInt(m_sizeFields.pSector->text().toStdString());
    const ListingSizes sizes = ListingSizesOf(dwField);
    const std::uint32_t dwTarget = sizes.dwTarget;
    if (dwTarget == 0) {
        if (dwField != 0) ShowTargetBelowImage();
        return;
    }

    // As a search start, but a plan takes any data total: the check against the target is left
    // out.
    const BuildResult build = StartListing(ListedKind::kPlan, sizes);
    if (build.eStatus != BuildStatus::kOk) return;

    std::vector<std::uint32_t> arrSizes(g_dwSize + 1, g_dwSize + 1 + g_dwSize[0]);
    const int nSerial = ++m_nJobSerial;
    const bool bStarted = StartDiscPlan(m_job, std::move(arrSizes), build.nForced, dwTarget,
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
    if (!TakeJobEnd(nSerial)) return;
    std::optional<DiscPlan> plan = m_planSlot.Take(nSerial);
    if (!plan) return;
    ShowSearchButton();
    if (plan->eStatus != PlanStatus::kOk) {  // cancelled: the forced rows were checked before
        SetRunNote(Tr(kTextPlanCancelled));
        return;
    }

    std::vector<OwnedRecords::Entry> arrEntries;
    for (std::size_t d = 0; d < plan->arrDiscs.size(); ++d) {
        const PlanDisc& disc = plan->arrDiscs[d];
        arrEntries.push_back({static_cast<std::int32_t>(d), static_cast<std::uint32_t>(disc.liTotal),
                            &disc.arrPos});
    }
    StopSort();
    m_pResultModel->BeginViewChange();
    const bool bListed = m_planRecords.Assign(arrEntries);
    if (bListed) m_view.SetOwnRecords(&m_planRecords.Records());
    const bool bShown = bListed && m_view.Undo() == ViewStatus::kOk;
    SetDlgItemInt(this, kIdcResultCount, m_view.m_nViewCount);
    m_pResultModel->EndViewChange();
    SetRunNote(QString::fromStdString(PlanNote(*plan, TrUtf8)));
    if (!bShown) ShowOutOfMemory();
    const std::string strLeftOut = LeftOutMessage(*plan, m_itemTable, TrUtf8);
    if (!strLeftOut.empty()) ShowMessageBox(QString::fromStdString(strLeftOut), kMbOk);
}
