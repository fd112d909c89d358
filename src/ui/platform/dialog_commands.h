// Commands of a dialog by number, as its buttons and popup menus send them. A button's command is
// its click; a command that only a menu offers is a dialog-owned action that the routing table
// connects. A popup menu is built on each use and hands back the number of the chosen item.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QAction;
class QObject;
class QWidget;

struct MenuItem {
    QString strText;  // a tab sets the item's shortcut key apart
    int nId;
    bool bEnabled = true;
};

// The menu-only command nId of the dialog, created on first use.
QAction* CommandAction(QWidget* pDialog, int nId);

// The number of the command that a command action stands for (the sender of its triggered
// signal): a handler of a range of commands reads which one it got.
int CommandIdOf(const QObject* pAction);

// Sends command nId to the dialog: clicks the button of that number, or triggers the action.
void SendCommand(QWidget* pDialog, int nId);

// Shows the items at ptGlobal, owned by the dialog, until one is chosen or the menu is closed;
// then sends the chosen item's command. Returns that number, or 0 when none was chosen.
int TrackPopupMenu(QWidget* pDialog, const QList<MenuItem>& arrItems, const QPoint& ptGlobal);
