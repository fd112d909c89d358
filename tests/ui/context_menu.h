// A context menu as the user meets it: opened by a right click (or the keyboard's menu key) on a
// list, read, and one of its items chosen.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QList>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

// The items of a context menu as the user saw them, and whether each could be chosen.
struct SeenMenu {
    QStringList arrTexts;
    QList<bool> arrEnabled;
};

// A right click at pt on pViewport (a list's rows area), or with eReason Keyboard the menu key in
// the list pViewport then is: the menu it opens is read, then the item with the text strChoose is
// clicked, or the menu is closed when there is none or it is disabled.
inline SeenMenu RightClickMenu(QWidget* pViewport, const QPoint& pt,
                               const QString& strChoose = QString(),
                               QContextMenuEvent::Reason eReason = QContextMenuEvent::Mouse)
{
    SeenMenu seen;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        QAction* pChosen = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            seen.arrTexts << pAction->text();
            seen.arrEnabled << pAction->isEnabled();
            if (pAction->text() == strChoose)
                pChosen = pAction;
        }
        if (pChosen && pChosen->isEnabled())
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pChosen).center());
        else
            pMenu->close();
    });
    QContextMenuEvent event(eReason, pt, pViewport->mapToGlobal(pt));
    QApplication::sendEvent(pViewport, &event);
    return seen;
}
