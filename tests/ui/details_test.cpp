// The details list's own actions, driven as a user would: the context menu and the commands its
// items send, Ctrl+A, the data a drag out carries, and the window refusing drops while it drags.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "dialog_fixture.h"
#include "test_main.h"
#include "ui/data_rows.h"
#include "ui/drag_files.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/drop_target.h"

namespace {

struct Row {
    const char* pszName;
    const char* pszPath;  // empty for a dummy item
};

// Details rows as the result list fills them: the image index in Qt::UserRole of column 0,
// the full path in column 4.
void FillDetails(QTreeWidget* pList, const QList<Row>& arrRows)
{
    pList->clear();
    int nImage = 0;
    for (const Row& row : arrRows) {
        auto* pItem = new QTreeWidgetItem(pList);
        pItem->setText(0, QString::fromUtf8(row.pszName));
        pItem->setText(kPathColumn, QString::fromUtf8(row.pszPath));
        pItem->setData(0, Qt::UserRole, nImage++);
    }
}

void Select(QTreeWidget* pList, const QList<int>& arrRows)
{
    pList->clearSelection();
    for (int nRow : arrRows)
        pList->topLevelItem(nRow)->setSelected(true);
}

QList<int> SelectedRows(const QTreeWidget* pList)
{
    QList<int> arrRows;
    for (int nRow = 0; nRow < pList->topLevelItemCount(); ++nRow)
        if (pList->topLevelItem(nRow)->isSelected())
            arrRows << nRow;
    return arrRows;
}

// The drag that the last drag start created; it lives until the event loop deletes it.
const QDrag* LastDrag(const QTreeWidget* pList)
{
    const QList<QDrag*> arrDrags = pList->findChildren<QDrag*>();
    return arrDrags.isEmpty() ? nullptr : arrDrags.last();
}

// A drag of local files entering the window, and its drop; true when the window took each.
QPair<bool, bool> OfferDrop(QWidget* pDialog, const QString& strPath)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(strPath)});
    const QPoint pt(5, 5);
    QDragEnterEvent enter(pt, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(pDialog, &enter);
    QDropEvent drop(QPointF(pt), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(pDialog, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

const QList<Row> kThreeFiles = {
    {"a.txt", "/data/a.txt"}, {"b.dat", "/data/b.dat"}, {"c.iso", "/data/c.iso"}};

}  // namespace

class DetailsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ContextMenu_data();
    void ContextMenu();
    void SelectAllKeys_data();
    void SelectAllKeys();
    void DropFilesData_data();
    void DropFilesData();
    void DragOfSelection_data();
    void DragOfSelection();
    void DropsRefusedWhileDragging();
};

void DetailsTest::ContextMenu_data()
{
    QTest::addColumn<int>("nItem");
    QTest::addColumn<int>("nButton");  // the button whose command the item sends, or 0
    QTest::addColumn<QList<int>>("arrSelected");
    QTest::newRow("select all") << 0 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("remove from the data") << 1 << int(kIdcRemoveDetailFromData) << QList<int>{1};
    QTest::newRow("select in the data") << 2 << int(kIdcSelectDetailInData) << QList<int>{1};
}

void DetailsTest::ContextMenu()
{
    QFETCH(int, nItem);
    QFETCH(int, nButton);
    QFETCH(QList<int>, arrSelected);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    FillDetails(dlg.DetailList(), kThreeFiles);
    Select(dlg.DetailList(), {1});
    QSignalSpy spyRemove(qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcRemoveDetailFromData)),
                         &QPushButton::clicked);
    QSignalSpy spySelect(qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcSelectDetailInData)),
                         &QPushButton::clicked);

    QStringList arrTexts;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        const QList<QAction*> arrActions = pMenu->actions();
        for (const QAction* pAction : arrActions)
            arrTexts << pAction->text();
        QTest::mouseClick(pMenu, Qt::LeftButton, {},
                          pMenu->actionGeometry(arrActions.value(nItem)).center());
    });
    // Below the last row: the menu comes wherever the click falls.
    const QPoint pt(10, dlg.DetailList()->viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt,
                            dlg.DetailList()->viewport()->mapToGlobal(pt));
    QApplication::sendEvent(dlg.DetailList()->viewport(), &event);

    QCOMPARE(arrTexts,
             (QStringList{QStringLiteral("全選択"), QStringLiteral("詳細をデータから削除"),
                          QStringLiteral("詳細をデータで選択")}));
    QCOMPARE(spyRemove.count(), nButton == kIdcRemoveDetailFromData ? 1 : 0);
    QCOMPARE(spySelect.count(), nButton == kIdcSelectDetailInData ? 1 : 0);
    QCOMPARE(SelectedRows(dlg.DetailList()), arrSelected);
}

void DetailsTest::SelectAllKeys_data()
{
    QTest::addColumn<int>("nModifiers");
    QTest::addColumn<QList<int>>("arrSelected");
    QTest::newRow("Ctrl+A") << int(Qt::ControlModifier) << QList<int>{0, 1, 2};
    QTest::newRow("A alone") << int(Qt::NoModifier) << QList<int>{1};
}

void DetailsTest::SelectAllKeys()
{
    QFETCH(int, nModifiers);
    QFETCH(QList<int>, arrSelected);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // No name starts with A, so the list's own type-ahead moves nothing.
    FillDetails(dlg.DetailList(), {{"x.txt", "/x.txt"}, {"ダミーデータ", ""}, {"y.txt", "/y.txt"}});
    Select(dlg.DetailList(), {1});
    dlg.DetailList()->setFocus();
    QTest::keyClick(dlg.DetailList(), Qt::Key_A, Qt::KeyboardModifiers(nModifiers));
    QCOMPARE(SelectedRows(dlg.DetailList()), arrSelected);
}

void DetailsTest::DropFilesData_data()
{
    QTest::addColumn<QByteArrayList>("arrPaths");
    QTest::addColumn<QByteArray>("uriList");
    QTest::newRow("two files") << QByteArrayList{"/home/u/a.txt", "/home/u/b/c.dat"}
                               << QByteArray("file:///home/u/a.txt\r\nfile:///home/u/b/c.dat\r\n");
    QTest::newRow("blanks, percent, hash")
        << QByteArrayList{"/tmp/my disc/100% #1.iso"}
        << QByteArray("file:///tmp/my%20disc/100%25%20%231.iso\r\n");
    // UTF-8 bytes of 日本 and ディスク, percent-encoded.
    QTest::newRow("Japanese") << QByteArrayList{QStringLiteral("/tmp/日本/ディスク.txt").toUtf8()}
                              << QByteArray("file:///tmp/%E6%97%A5%E6%9C%AC/"
                                            "%E3%83%87%E3%82%A3%E3%82%B9%E3%82%AF.txt\r\n");
    // A Shift-JIS name from an old archive (表, whose second byte is the backslash): not UTF-8.
    QTest::newRow("not UTF-8") << QByteArrayList{"/tmp/\x95\x5c.txt"}
                               << QByteArray("file:///tmp/%95%5C.txt\r\n");
}

void DetailsTest::DropFilesData()
{
    QFETCH(QByteArrayList, arrPaths);
    QFETCH(QByteArray, uriList);
    const std::unique_ptr<QMimeData> pData(BuildDropFiles(arrPaths));
    QCOMPARE(pData->data(QStringLiteral("text/uri-list")), uriList);
    QCOMPARE(pData->data(QStringLiteral("text/plain")), arrPaths.join('\n'));
    // What a file manager reads back: the same local paths, byte for byte, in order.
    QByteArrayList arrBack;
    for (const QUrl& url : pData->urls())
        arrBack << CDropTarget::LocalPathOf(url);
    QCOMPARE(arrBack, arrPaths);
}

void DetailsTest::DragOfSelection_data()
{
    QTest::addColumn<QList<int>>("arrSelected");
    QTest::addColumn<QStringList>("arrDragged");  // empty: no drag at all
    const QList<Row> rows = {{"a.txt", "/d/a.txt"},
                             {"ダミーデータ", ""},
                             {"b c.txt", "/d/b c.txt"},
                             {"ダミーデータ", ""}};
    QTest::newRow("files in row order")
        << QList<int>{2, 0}
        << QStringList{QStringLiteral("/d/a.txt"), QStringLiteral("/d/b c.txt")};
    QTest::newRow("a file and a dummy")
        << QList<int>{1, 2} << QStringList{QStringLiteral("/d/b c.txt")};
    QTest::newRow("dummies only") << QList<int>{1, 3} << QStringList{};
    QTest::newRow("nothing selected") << QList<int>{} << QStringList{};
}

void DetailsTest::DragOfSelection()
{
    QFETCH(QList<int>, arrSelected);
    QFETCH(QStringList, arrDragged);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    FillDetails(dlg.DetailList(), {{"a.txt", "/d/a.txt"},
                                   {"ダミーデータ", ""},
                                   {"b c.txt", "/d/b c.txt"},
                                   {"ダミーデータ", ""}});
    Select(dlg.DetailList(), arrSelected);
    // Selecting rows in this order must not change the order of the drag.
    Q_EMIT dlg.DetailList()->beginDrag();
    const QDrag* pDrag = LastDrag(dlg.DetailList());
    if (arrDragged.isEmpty()) {
        QVERIFY(!pDrag);
    } else {
        QVERIFY(pDrag);
        QStringList arrPaths;
        for (const QUrl& url : pDrag->mimeData()->urls())
            arrPaths << url.toLocalFile();
        QCOMPARE(arrPaths, arrDragged);
        QCOMPARE(pDrag->mimeData()->text(), arrDragged.join(u'\n'));
        QCOMPARE(pDrag->supportedActions(), Qt::CopyAction | Qt::MoveAction);
    }
    // The drag leaves the list as it was.
    QCOMPARE(dlg.DetailList()->topLevelItemCount(), 4);
    QList<int> arrSorted = arrSelected;
    std::sort(arrSorted.begin(), arrSorted.end());
    QCOMPARE(SelectedRows(dlg.DetailList()), arrSorted);
}

void DetailsTest::DropsRefusedWhileDragging()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const QString strPath = QStringLiteral("/tmp/x.txt");
    dlg.DropTarget()->SetAccepting(false);  // as while the drag out runs
    QCOMPARE(OfferDrop(&dlg, strPath), qMakePair(false, false));

    // A real drag start with a file row clears it again when the drag returns.
    FillDetails(dlg.DetailList(), {{"a.txt", "/d/a.txt"}});
    Select(dlg.DetailList(), {0});
    Q_EMIT dlg.DetailList()->beginDrag();
    QVERIFY(LastDrag(dlg.DetailList()));
    QVERIFY(dlg.DropTarget()->IsAccepting());
    QCOMPARE(OfferDrop(&dlg, strPath), qMakePair(true, true));
}

BRIMLO_TEST_MAIN(DetailsTest)
#include "details_test.moc"
