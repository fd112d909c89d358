#include "ui/platform/list_events.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

CListEvents::CListEvents(QTreeWidget* pList) : QObject(pList), m_pList(pList)
{
    pList->installEventFilter(this);
    pList->viewport()->installEventFilter(this);
    HookHeader();
}

void CListEvents::HookHeader()
{
    QHeaderView* pHeader = m_pList->header();
    if (pHeader == m_pHeader)
        return;
    if (m_pHeader)
        disconnect(m_pHeader, nullptr, this, nullptr);
    m_pHeader = pHeader;
    connect(pHeader, &QHeaderView::sectionClicked, this, &CListEvents::columnClick);
}

bool CListEvents::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pList) {
        switch (pEvent->type()) {
        case QEvent::KeyPress: {
            const auto* pKey = static_cast<QKeyEvent*>(pEvent);
            Q_EMIT keyDown(pKey->key(), pKey->modifiers());
            break;
        }
        // A new header is shown, and so polished, when it is put in.
        case QEvent::ChildPolished:
        case QEvent::Show:
            HookHeader();
            break;
        // The menu key or Shift+F10: the menu a right click gives, so that it is there
        // without a pointing device too, below the current row or at the list's corner.
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent*>(pEvent)->reason() == QContextMenuEvent::Mouse)
                break;
            Q_EMIT rightClick(m_pList->viewport()->mapToGlobal(KeyboardMenuPoint()));
            return true;
        default:
            break;
        }
        return false;
    }
    if (pEvent->type() == QEvent::ContextMenu) {
        const auto* pMenu = static_cast<QContextMenuEvent*>(pEvent);
        if (pMenu->reason() != QContextMenuEvent::Mouse)
            return false;
        Q_EMIT rightClick(pMenu->globalPos());
        return true;
    }
    return false;
}

QPoint CListEvents::KeyboardMenuPoint() const
{
    const QRect rect = m_pList->visualRect(m_pList->currentIndex());
    if (rect.isEmpty() || !m_pList->viewport()->rect().intersects(rect))
        return QPoint(0, 0);
    return QPoint(rect.left(), rect.bottom());
}
