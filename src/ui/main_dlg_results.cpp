// The result list's handlers: the details pane of the selected result, the header clicks that
// sort the view, and Extract, Exclude and Undo. The view itself decides; these read and write the
// controls.
#include <algorithm>
#include <new>
#include <utility>

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "results/result_cells.h"
#include "search/search_globals.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/busy_cursor.h"
#include "ui/data_rows.h"
#include "ui/main_dlg.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/message_box.h"
#include "ui/platform/path_icon.h"
#include "ui/result_list.h"
#include "ui/result_model.h"

void CMainDlg::OnItemChangedResult()
{
    const QModelIndexList arrSelected = m_listResult->selectionModel()->selectedRows();
    if (arrSelected.isEmpty())
        return;  // the pane keeps what it shows
    int nRow = arrSelected.first().row();
    for (const QModelIndex& index : arrSelected)
        nRow = std::min(nRow, index.row());
    if (nRow >= m_view.m_nViewCount)
        return;
    const ResultRecord* r = m_view.GetViewRecord(nRow);
    if (m_eListed == ListedKind::kPlan) {
        ShowDetails(PlanDiscDetails(r->nIndex));
        return;
    }
    ShowDetails(MakeDetailContent(DetailKind::kResult, r->nIndex, r->dwTotal, r->byItem(),
                                  r->nCount, m_itemTable, m_nSnapshotGeneration));
}

// The pane's rows are copies of the items' texts, so they stay as they are when the snapshot
// they came from is replaced.
void CMainDlg::ShowDetails(DetailContent content)
{
    m_detailShown = std::move(content);
    m_nDetailRun = m_nListedRun;
    m_dwDetailTarget = m_dwListedTarget;
    m_bDetailFilesystem = m_bListedFilesystem;
    const DetailContent& shown = m_detailShown;
    m_listDetail->clear();
    const std::uint32_t dwTotal = shown.dwTotal + ListedTotalShift();
    SetDlgItemText(this, kIdcDetailMByte, QString::fromStdString(TotalMByteText(dwTotal)));
    SetDlgItemText(this, kIdcDetailByte, QString::fromStdString(TotalByteText(dwTotal)));
    const int nCount = static_cast<int>(shown.arrItems.size());
    QList<QTreeWidgetItem*> arrItems;
    arrItems.reserve(nCount);
    const QIcon iconFile = shown.arrPieceFiles.empty() ? QIcon() : FileIcon();
    for (int i = 0; i < nCount; ++i) {
        const DataRecord* d = &shown.arrItems[static_cast<std::size_t>(i)];
        auto* pItem = new QTreeWidgetItem(
            QStringList{QString::fromStdString(d->strName), QString::fromStdString(d->strMByte),
                        QString::fromStdString(d->strByte), QString::fromStdString(d->strSector),
                        QString::fromStdString(d->strPath)});
        const bool bPieceFile = static_cast<std::size_t>(i) < shown.arrPieceFiles.size() &&
                                shown.arrPieceFiles[static_cast<std::size_t>(i)];
        pItem->setIcon(0, bPieceFile ? iconFile : m_imageList.At(d->nImage));
        pItem->setData(0, kRoleImage, d->nImage);
        pItem->setData(0, kRoleSector, d->dwSector);
        SetDataRowPath(pItem, QByteArray::fromStdString(d->strPath));
        for (int c = 1; c <= 3; ++c)
            pItem->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        arrItems.append(pItem);
    }
    m_listDetail->addTopLevelItems(arrItems);
    SetDlgItemInt(this, kIdcDetailCount, nCount);
    ShowImageSize();
    ShowDetailMark();
}

void CMainDlg::OnColumnClickResult(int nColumn)
{
    ViewStep step;
    step.nColumn = nColumn;
    step.eFamily = IsDlgButtonChecked(this, kIdcSortMergeBucket) ? SortFamily::kMergeBucket
                                                                 : SortFamily::kQuick;
    PressViewStep(std::move(step));
}

void CMainDlg::ClickResultColumn(int nColumn, SortFamily eFamily)
{
    ViewStatus eStatus;
    {
        const CBusyCursor busy(static_cast<std::size_t>(m_view.m_nViewCount));
        m_liStart = std::chrono::steady_clock::now();
        std::unique_ptr<ClickSort> pSort(new (std::nothrow) ClickSort);
        if (!pSort) {
            ShowOutOfMemory();
            return;
        }
        if (static_cast<std::size_t>(m_view.m_nViewCount) < s_nBackgroundSortRows) {
            eStatus = m_view.ClickColumn(nColumn, eFamily);
        } else {
            eStatus = m_view.BeginClick(nColumn, eFamily, *pSort);
            if (eStatus == ViewStatus::kOk && pSort->eKind != ClickSort::Kind::kNone) {
                const std::size_t nRows = pSort->n;
                StartViewJob(std::move(pSort), nullptr, nRows);
                return;
            }
        }
        SetDlgItemText(this, kIdcStatus, ElapsedText());
    }
    if (eStatus == ViewStatus::kOutOfMemory)
        ShowOutOfMemory();
    // Only the order or the direction changed: the rows are drawn again, the count stays.
    m_listResult->viewport()->repaint();
}

void CMainDlg::FilterResults(bool bExtract)
{
    const std::vector<int> arrRows = SelectedDataRows(m_listData);
    if (arrRows.empty())
        return;
    ViewStep step;
    step.eKind = bExtract ? ViewStep::Kind::kExtract : ViewStep::Kind::kExclude;
    try {
        step.arrImages.reserve(arrRows.size());
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return;
    }
    // Deleting all data rows restarts the numbering: once that has happened since the listed
    // search started, every row is a newer one, whose number an item of that search may carry
    // but which is none of them. Such a row is in no result.
    const bool bListedRows = m_nDataGeneration == m_nSnapshotGeneration;
    for (int nRow : arrRows)
        step.arrImages.push_back(bListedRows ? DataRowImage(m_listData->topLevelItem(nRow))
                                             : kNoImage);
    step.bChain = IsDlgButtonChecked(this, kIdcContinue);
    PressViewStep(std::move(step));
}

void CMainDlg::FilterView(bool bExtract, const std::vector<int>& arrImages, bool bChain)
{
    const std::size_t nSource =
        bChain ? static_cast<std::size_t>(m_view.m_nViewCount) : m_view.SourceCount();
    if (nSource < s_nBackgroundSortRows) {
        const CBusyCursor busy(nSource);
        m_pResultModel->BeginViewChange();
        ShowFilteredView(bExtract ? m_view.Extract(arrImages, bChain, m_itemTable)
                                  : m_view.Exclude(arrImages, bChain, m_itemTable));
        return;
    }
    std::unique_ptr<ViewFilter> pFilter(new (std::nothrow) ViewFilter);
    if (!pFilter || m_view.BeginFilter(bExtract, arrImages, bChain, m_itemTable, false, *pFilter) !=
                        ViewStatus::kOk) {
        ShowOutOfMemory();
        return;
    }
    StartViewJob(nullptr, std::move(pFilter), nSource);
}

void CMainDlg::UndoView()
{
    const std::size_t nSource = m_view.SourceCount();
    std::unique_ptr<ViewFilter> pFilter;
    if (nSource >= s_nBackgroundSortRows) {
        pFilter.reset(new (std::nothrow) ViewFilter);
        if (pFilter && m_view.BeginUndo(*pFilter) == ViewStatus::kOk) {
            StartViewJob(nullptr, std::move(pFilter), nSource);
            return;
        }
        // No room for a second array beside the view: here, the view's memory going first.
    }
    m_pResultModel->BeginViewChange();
    ShowFilteredView(m_view.Undo());
}

void CMainDlg::ShowFilteredView(ViewStatus eStatus)
{
    SetDlgItemInt(this, kIdcResultCount, m_view.m_nViewCount);
    m_pResultModel->EndViewChange();
    if (eStatus == ViewStatus::kOutOfMemory)
        ShowOutOfMemory();
}

void CMainDlg::OnExtract()
{
    FilterResults(true);
}

void CMainDlg::OnExclude()
{
    FilterResults(false);
}

// Undo replaces the view whatever came before it, so a running sort or filter stops at once.
void CMainDlg::OnUndo()
{
    StopSort();
    UndoView();
}
