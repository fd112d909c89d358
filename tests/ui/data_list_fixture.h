// What the data-list tests share: a tree of files of chosen sizes in a temporary folder, drops
// through the window's real drag events, the rows as texts, and the message boxes recorded.
#pragma once

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <cstdint>

#include "ui/data_rows.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/message_box.h"
#include "box_recorder.h"
#include "dialog_fixture.h"

inline QTreeWidget* DataList(const QWidget* pDialog)
{
    return qobject_cast<QTreeWidget*>(GetDlgItem(pDialog, kIdcData));
}

// One column of every row, top to bottom.
inline QStringList Column(const QWidget* pDialog, int nColumn)
{
    QStringList arrTexts;
    const QTreeWidget* pList = DataList(pDialog);
    for (int i = 0; i < pList->topLevelItemCount(); ++i)
        arrTexts << pList->topLevelItem(i)->text(nColumn);
    return arrTexts;
}

// The fields beside the list show the sum of the rows present.
inline void CheckTotals(const CMainDlg& dlg)
{
    std::uint64_t liSum = 0;
    const QTreeWidget* pList = DataList(&dlg);
    for (int i = 0; i < pList->topLevelItemCount(); ++i)
        liSum += DataRowSector(pList->topLevelItem(i));
    QCOMPARE(dlg.DataTotal(), liSum);
    QCOMPARE(FieldText(&dlg, kIdcDataCount), QString::number(pList->topLevelItemCount()));
    QCOMPARE(FieldText(&dlg, kIdcDataByte), QString::number(liSum * 2048));
    QCOMPARE(FieldText(&dlg, kIdcDataMByte), QString::number((liSum * 2048 + 499999) / 1000000));
}

// Files "path:bytes" (folders made on the way) under a temporary folder.
struct FileTree {
    QTemporaryDir dir;
    QString Path(const QString& strEntry) const { return dir.path() + u'/' + strEntry; }
    void Make(const QString& strEntry, std::int64_t liBytes) const
    {
        const QString strPath = Path(strEntry);
        QDir().mkpath(QFileInfo(strPath).path());
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(liBytes));
    }
};

// Drag-enter, drag-move and drop over the middle of pTarget, as a file manager sends them; then
// the window handles the drop, which it does once the drop has been answered.
struct DropResult {
    bool bEnterAccepted = false;
    bool bMoveAccepted = false;
    Qt::DropAction eAction = Qt::IgnoreAction;
};
inline DropResult Drop(QWidget* pTarget, const QList<QUrl>& arrUrls)
{
    QMimeData mime;
    mime.setUrls(arrUrls);
    const QPoint pt = pTarget->rect().center();
    const Qt::DropActions eActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    DropResult result;
    QDragEnterEvent enter(pt, eActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    result.bEnterAccepted = enter.isAccepted();
    QDragMoveEvent move(pt, eActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &move);
    result.bMoveAccepted = move.isAccepted();
    QDropEvent drop(pt, eActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
    result.eAction = drop.dropAction();
    QCoreApplication::processEvents();
    return result;
}
