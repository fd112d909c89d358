// The details list's own actions: its context menu, selecting all its rows, and dragging the
// selected rows' files out of the window to a file manager; and the mark of a combination that
// the window's data or target has left behind.
#include <QDrag>
#include <QLabel>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>

#include "ui/drag_files.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/drag_selection.h"
#include "ui/platform/drop_target.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/translated_text.h"
#include "data/size_units.h"

namespace {

constexpr UiText kTextEarlier = BRIMLO_TEXT("CMainDlg", "以前の結果");
constexpr UiText kTextEarlierTip = BRIMLO_TEXT(
    "CMainDlg", "この組み合わせは以前の検索・プラン・目標で求めたものです（目標 %1 セクタ）。");

}  // namespace

std::uint32_t CMainDlg::ShownTarget() const
{
    return ReadUnsignedInt(m_sizeFields.pSector->text().toStdString());
}

bool CMainDlg::IsDetailEarlier() const
{
    return m_detailShown.eKind != DetailKind::kNone &&
           (m_nDetailRun != m_nListedRun || m_detailShown.nGeneration != m_nDataGeneration ||
            m_dwDetailTarget != ShownTarget());
}

void CMainDlg::ShowDetailMark()
{
    auto* pMark = qobject_cast<QLabel*>(GetDlgItem(this, kIdcDetailEarlier));
    if (!pMark)
        return;  // the controls are not made yet
    const bool bEarlier = IsDetailEarlier();
    pMark->setText(bEarlier ? Tr(kTextEarlier) : QString());
    // Only a number joins the text: nothing in it reads as rich text.
    pMark->setToolTip(bEarlier ? Tr(kTextEarlierTip).arg(m_dwDetailTarget) : QString());
    // What the target shown now leaves beside the image, whichever run found the combination.
    if (m_liDetailImage != 0)
        SetDlgItemText(this, kIdcImageRoom,
                       QString::number(static_cast<long long>(ShownTarget()) -
                                       static_cast<long long>(m_liDetailImage)));
}

void CMainDlg::OnRClickDetail(const QPoint& ptPos)
{
    // Shown wherever the click falls, with or without selected rows.
    TrackPopupMenu(this,
                   {{tr("全選択"), kIdmSelectAllDetail},
                    {tr("詳細をデータから削除"), kIdcRemoveDetailFromData},
                    {tr("詳細をデータで選択"), kIdcSelectDetailInData}},
                   m_listDetail->viewport()->mapToGlobal(ptPos));
}

void CMainDlg::OnKeyDownDetail(const QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_A && (pEvent->modifiers() & Qt::ControlModifier))
        OnSelectAllDetail();
}

void CMainDlg::OnSelectAllDetail()
{
    m_listDetail->selectAll();
}

void CMainDlg::OnBeginDragDetail()
{
    const QList<QByteArray> arrPaths = SelectedPaths(m_listDetail);
    if (arrPaths.isEmpty())
        return;  // no selection, or dummy rows only: nothing to drag

    auto* pDrag = new QDrag(m_listDetail);
    pDrag->setMimeData(BuildDropFiles(arrPaths));
    // The window must not take its own files back as new data rows while they are dragged.
    m_pDropTarget->SetAccepting(false);
    // Copy unless the user asks the file manager for a move. Whatever the target did, the lists
    // stay as they are: a file manager that moves the files does so itself.
    // Runs inside the drag's loop, once Qt has tried to take the drag selection.
    QTimer::singleShot(0, this, &ReclaimDragSelection);
    pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    m_pDropTarget->SetAccepting(true);
    pDrag->deleteLater();
}
