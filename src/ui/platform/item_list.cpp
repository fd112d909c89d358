#include "ui/platform/item_list.h"

#include <QKeyEvent>

CItemList::CItemList(QWidget* pParent) : QTreeWidget(pParent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows can be dragged out, nothing can be dropped on the list itself: drops go to the window.
    setDragDropMode(QAbstractItemView::DragOnly);
}

void CItemList::keyPressEvent(QKeyEvent* pEvent)
{
    Q_EMIT keyDown(pEvent);
    QTreeWidget::keyPressEvent(pEvent);
}

void CItemList::startDrag(Qt::DropActions)
{
    Q_EMIT beginDrag();
}
