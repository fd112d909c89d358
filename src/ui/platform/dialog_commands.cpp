/*
 * Finds a dialog's commands by number through object names. A button goes by its bare number, a
 * menu-only action by the number behind a prefix, so the two names differ. TrackPopupMenu passes
 * the chosen number to SendCommand, which looks for a button first and falls back to the action.
 */
#include "ui/platform/dialog_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include "ui/platform/dialog_template.h"

namespace {
QString CommandName(int nId)
{
    return QStringLiteral("command-") + QString::number(nId);
}
}  // namespace

QAction* CommandAction(QWidget* pDialog, int nId)
{
    const QString strName = CommandName(nId);
    auto* pAction = pDialog->findChild<QAction*>(strName, Qt::FindDirectChildrenOnly);
    if (!pAction) {
        pAction = new QAction(pDialog);
        pAction->setObjectName(strName);
    }
    return pAction;
}

int CommandIdOf(const QObject* pAction)
{
    // Chopping the "0" off "command-0" leaves the prefix, so "command-12" gives 12; null or a name
    // without the prefix gives 0.
    const QString strPrefix = CommandName(0).chopped(1);
    const QString strName = pAction != nullptr ? pAction->objectName() : QString();
    return strName.startsWith(strPrefix) ? strName.mid(strPrefix.size()).toInt() : 0;
}

void SendCommand(QWidget* pDialog, int nId)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(GetDlgItem(pDialog, nId)))
        pButton->click();
    else if (auto* pAction =
                 pDialog->findChild<QAction*>(CommandName(nId), Qt::FindDirectChildrenOnly))
        pAction->trigger();
}

int TrackPopupMenu(QWidget* pDialog, const QList<MenuItem>& arrItems, const QPoint& ptGlobal)
{
    QMenu menu(pDialog);
    for (const MenuItem& item : arrItems) {
        QAction* pAction = menu.addAction(item.strText);
        pAction->setData(item.nId);
        pAction->setEnabled(item.bEnabled);
    }
    const QAction* pChosen = menu.exec(ptGlobal);
    // 0 stands for a closed menu, so an item numbered 0 could not be told from it.
    if (!pChosen)
        return 0;
    const int nId = pChosen->data().toInt();
    SendCommand(pDialog, nId);
    return nId;
}
