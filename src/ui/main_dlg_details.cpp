// The details list's own actions: its context menu, selecting all its rows, and dragging the
// selected rows' files out of the window to a file manager.
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>

#include "ui/drag_files.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/drag_selection.h"
#include "ui/platform/drop_target.h"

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
    if (arrPaths.isEmpty()) return;  // no selection, or dummy rows only: nothing to drag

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
