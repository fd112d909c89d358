// TEMPORARY, until the data list's drop handler is merged: accepts local files dropped on the
// window and lists them in the details list, so that a drag out can be tried on a real desktop.
// It refuses drops while the window's own drag runs, as the real handler must.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include "ui/drag_files.h"
#include "ui/main_dlg.h"

namespace {
bool HasLocalFiles(const QMimeData* pData)
{
    const QList<QUrl> arrUrls = pData->urls();
    return !arrUrls.isEmpty() && arrUrls.first().isLocalFile();
}
}  // namespace

void CMainDlg::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!m_bDragging && HasLocalFiles(pEvent->mimeData())) pEvent->acceptProposedAction();
}

void CMainDlg::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!m_bDragging && HasLocalFiles(pEvent->mimeData())) pEvent->acceptProposedAction();
}

void CMainDlg::dropEvent(QDropEvent* pEvent)
{
    if (m_bDragging || !HasLocalFiles(pEvent->mimeData())) return;
    m_listDetail->clear();  // as a new result would
    for (const QUrl& url : pEvent->mimeData()->urls()) {
        const QString strPath = url.toLocalFile();
        auto* pItem = new QTreeWidgetItem(m_listDetail);
        pItem->setText(0, QFileInfo(strPath).fileName());
        pItem->setText(kPathColumn, strPath);
    }
    pEvent->acceptProposedAction();
}
