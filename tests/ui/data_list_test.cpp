// The data list driven as a user would: drops through the window's drag events, Enter, the
// buttons, the Delete key, the list's menu and the dummy dialog.
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "data/size_units.h"
#include "data_list_fixture.h"
#include "test_main.h"
#include "ui/data_rows.h"
#include "ui/size_dlg.h"

using namespace Qt::StringLiterals;

namespace {

// Drops also compares a shown box with this text to decide which icon to expect: a warning for it,
// information for kLeftOut.
const QString kFailed = QStringLiteral("リストへの登録に失敗しました。");
const QString kLeftOut =
    QStringLiteral("データのない項目（空のファイルや空のフォルダ）は登録しませんでした。");

enum class Target { kDialog, kDataList, kSizeField };

// The list is represented by its viewport, since a scroll area receives mouse and drag events
// there and not on its frame. The dialog comes in as const only because the lookup helpers take it
// so; Drop needs it writable.
QWidget* TargetWidget(const QWidget* pDialog, Target eTarget)
{
    switch (eTarget) {
    case Target::kDataList:
        return DataList(pDialog)->viewport();
    case Target::kSizeField:
        return GetDlgItem(pDialog, kIdcSector);
    default:
        return const_cast<QWidget*>(pDialog);
    }
}

// The image number of each row, top to bottom. Numbers stay with their rows, so a gap in the
// result shows which rows were deleted.
QList<int> Images(const QWidget* pDialog)
{
    QList<int> arrImages;
    const QTreeWidget* pList = DataList(pDialog);
    for (int i = 0; i < pList->topLevelItemCount(); ++i)
        arrImages << DataRowImage(pList->topLevelItem(i));
    return arrImages;
}

// The menu holds sendEvent until it is closed, so the timer has to be queued first; its function
// then runs while the menu is open, notes the texts and picks the first entry. Texts are appended
// to pItems, so a caller that reuses its list must clear it.
void RightClickAndDelete(CMainDlg* pDlg, QStringList* pItems)
{
    QTimer::singleShot(0, [pItems] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open pItems gets nothing, and the caller's comparison of the entries fails
        // instead of this crashing.
        if (!pMenu)
            return;
        for (const QAction* pAction : pMenu->actions())
            *pItems << pAction->text();
        // The first entry is the delete command, which IdentityAcrossDeletes confirms from the
        // collected texts. Return on the active entry triggers it and closes the menu, which lets
        // sendEvent come back.
        pMenu->setActiveAction(pMenu->actions().first());
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    QWidget* pViewport = DataList(pDlg)->viewport();
    const QPoint pt(5, pViewport->height() - 5);  // below the rows
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, pViewport->mapToGlobal(pt));
    QApplication::sendEvent(pViewport, &event);
}

// The dummy button, with the name and the sector count typed into its dialog, which is closed
// with button 1 (OK) or 2 (Cancel).
struct DummyRun {
    QString strTitle;
    QString strStartName;
};
// The click on the dummy button returns only after the modal dialog has closed, so the code that
// fills the dialog is queued before it. For the same reason the lambda may capture the locals by
// reference: they outlive its run.
DummyRun AddDummy(CMainDlg* pDlg, const QString& strName, const QString& strSector, int nButton)
{
    DummyRun run;
    QTimer::singleShot(0, [&] {
        auto* pSize = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget());
        // If the dialog did not open, run keeps its empty strings and the title check in Dummy
        // fails.
        if (!pSize)
            return;
        run.strTitle = pSize->windowTitle();
        // Read before the next line overwrites it, as this is the name the dialog proposed by
        // itself.
        run.strStartName = Field(pSize, kIdcSizeName)->text();
        Field(pSize, kIdcSizeName)->setText(strName);
        Field(pSize, kIdcSizeSector)->setText(strSector);
        QTest::mouseClick(GetDlgItem(pSize, nButton), Qt::LeftButton);
    });
    QTest::mouseClick(GetDlgItem(pDlg, kIdcDummy), Qt::LeftButton);
    return run;
}

}  // namespace

// QTest can hold a Target in a data column only if it is a known metatype. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Target)

class DataListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void Drops_data();
    void Drops();
    void IdentityAcrossDeletes();
    void Dummy_data();
    void Dummy();
    void TotalAbove32Bits();
};

// names and sectors run in parallel, one entry for each row expected in the list; a dropped item
// that fails or is empty appears in neither.
void DataListTest::Drops_data()
{
    QTest::addColumn<QStringList>("dropped");  // entries of the tree, or whole URLs
    QTest::addColumn<Target>("target");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sectors");
    QTest::addColumn<QStringList>("boxes");  // one for a drop's failures, one for its empties
    // one: 1 byte; dir: 1 + 2049 bytes = 1 + 2 sectors; データ.txt: 1000000 bytes = 489
    // sectors, 1001472 bytes, 1 MByte; empty and emptydir: nothing to count.
    QTest::newRow("a 1-byte file on the list")
        << QStringList{u"one"_s} << Target::kDataList << QStringList{u"one"_s}
        << QStringList{u"1"_s} << QStringList{};
    // A failure in the middle does not end the drop: dir, which comes after the missing path,
    // still gets its row.
    QTest::newRow("the second of three cannot be measured")
        << QStringList{u"one"_s, u"missing"_s, u"dir"_s} << Target::kDialog
        << QStringList{u"one"_s, u"dir"_s} << QStringList{u"1"_s, u"3"_s} << QStringList{kFailed};
    QTest::newRow("URLs of no local file among good ones: one box")
        << QStringList{u"dir"_s, u"http://example.com/one"_s, u"file://elsewhere/tmp/one"_s,
                       u"one"_s}
        << Target::kSizeField << QStringList{u"dir"_s, u"one"_s} << QStringList{u"3"_s, u"1"_s}
        << QStringList{kFailed};
    QTest::newRow("a dangling link fails")
        << QStringList{u"dangling"_s, u"one"_s} << Target::kDialog << QStringList{u"one"_s}
        << QStringList{u"1"_s} << QStringList{kFailed};
    QTest::newRow("empty file and empty folder: no row, one box saying so")
        << QStringList{u"empty"_s, u"emptydir"_s} << Target::kDataList << QStringList{}
        << QStringList{} << QStringList{kLeftOut};
    // The first item dropped is an empty one, so the order of the boxes is seen not to follow the
    // order of the items.
    QTest::newRow("failures and empties: a box for each, failures first")
        << QStringList{u"empty"_s, u"missing"_s, u"one"_s, u"dangling"_s, u"emptydir"_s}
        << Target::kDialog << QStringList{u"one"_s} << QStringList{u"1"_s}
        << QStringList{kFailed, kLeftOut};
    QTest::newRow("the same file twice")
        << QStringList{u"one"_s, u"one"_s} << Target::kDialog << QStringList{u"one"_s, u"one"_s}
        << QStringList{u"1"_s, u"1"_s} << QStringList{};
    QTest::newRow("a Japanese name")
        << QStringList{u"データ.txt"_s} << Target::kDialog << QStringList{u"データ.txt"_s}
        << QStringList{u"489"_s} << QStringList{};
    // The row's name and path are both expected without the slash, because Drops builds the
    // expected path from "dir".
    QTest::newRow("a folder URL with a trailing slash")
        << QStringList{u"dir/"_s} << Target::kDialog << QStringList{u"dir"_s} << QStringList{u"3"_s}
        << QStringList{};
}

void DataListTest::Drops()
{
    QFETCH(QStringList, dropped);
    QFETCH(Target, target);
    QFETCH(QStringList, names);
    QFETCH(QStringList, sectors);
    FileTree tree;
    tree.Make(QStringLiteral("one"), 1);
    tree.Make(QStringLiteral("dir/a"), 1);
    tree.Make(QStringLiteral("dir/b"), 2049);
    tree.Make(QStringLiteral("empty"), 0);
    tree.Make(QStringLiteral("データ.txt"), 1000000);
    QVERIFY(QDir().mkpath(tree.Path(QStringLiteral("emptydir"))));
    QVERIFY(
        QFile::link(tree.Path(QStringLiteral("nowhere")), tree.Path(QStringLiteral("dangling"))));
    QList<QUrl> arrUrls;
    for (const QString& strEntry : dropped) {
        // A colon marks a whole URL; the tree's own entries contain none.
        if (strEntry.contains(u':'))
            arrUrls << QUrl(strEntry);
        else
            arrUrls << QUrl::fromLocalFile(tree.Path(strEntry));
    }

    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // Any state but 0 will do here: the check for 0 at the end then proves that the drop reset it,
    // even for a drop that adds no row.
    dlg.SetDataSort(3);
    // A text field could take dropped URLs as text, so its content is kept to show that a drop
    // over it reaches the list instead.
    const QString strSizeField = Field(&dlg, kIdcSector)->text();
    BoxRecorder boxes;
    const DropResult result = Drop(TargetWidget(&dlg, target), arrUrls);
    QVERIFY(result.bEnterAccepted);
    QVERIFY(result.bMoveAccepted);
    // Copy, move and link were all offered; the answer must be copy, which leaves the source files
    // in place.
    QCOMPARE(result.eAction, Qt::CopyAction);

    QCOMPARE(Column(&dlg, 0), names);
    QCOMPARE(Column(&dlg, 3), sectors);
    QStringList arrPaths;
    QStringList arrBytes;
    QStringList arrMByte;
    for (int i = 0; i < names.size(); ++i) {
        arrPaths << tree.Path(names[i]);
        const std::uint64_t qwBytes = sectors[i].toULongLong() * 2048;
        arrBytes << QString::number(qwBytes);
        // Rounds to the nearest million, an exact half going down: 1001472 + 499999 = 1501471
        // gives 1, while one sector, 2048 + 499999 = 502047, gives 0.
        arrMByte << QString::number((qwBytes + 499999) / 1000000);
    }
    QCOMPARE(Column(&dlg, 4), arrPaths);
    QCOMPARE(Column(&dlg, 2), arrBytes);
    QCOMPARE(Column(&dlg, 1), arrMByte);
    // One image per row, numbered in order, each row showing its own.
    QList<int> arrExpected;
    // Items that get no row use up no number: with one, missing and dir dropped, dir has image 1,
    // not 2.
    for (int i = 0; i < names.size(); ++i)
        arrExpected << i;
    QCOMPARE(Images(&dlg), arrExpected);
    QCOMPARE(dlg.Images().Count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QIcon icon = DataList(&dlg)->topLevelItem(i)->icon(0);
        QVERIFY(!icon.isNull());
        // Equal cache keys mean that the row shows the very icon stored under its number, not
        // merely one that looks alike.
        QCOMPARE(icon.cacheKey(), dlg.Images().At(i).cacheKey());
    }

    // QTEST fetches the expected value from the named column itself, so boxes has no QFETCH above.
    QTEST(boxes.Texts(), "boxes");
    for (const ShownBox& box : boxes.Boxes())
        QCOMPARE(box.nType,
                 unsigned(kMbOk | (box.strText == kFailed ? kMbIconWarning : kMbIconInformation)));
    QCOMPARE(dlg.DataSort(), 0);
    CheckTotals(dlg);
    QCOMPARE(Field(&dlg, kIdcSector)->text(), strSizeField);
}

// One dialog goes through all the steps, and each expected number depends on the rows inserted
// before it: 0 to 7, then 8 to 15, then from 16, and from 0 again only after Delete all.
void DataListTest::IdentityAcrossDeletes()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QTreeWidget* pList = DataList(&dlg);
    QCOMPARE(FieldText(&dlg, kIdcDataCount), QString());  // blank until rows come or go

    // Enter in the data list: the eight test rows.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(Column(&dlg, 0), QStringList(8, QStringLiteral("ダミーデータ")));
    QCOMPARE(Column(&dlg, 3),
             (QStringList{u"10"_s, u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s}));
    QCOMPARE(Column(&dlg, 2), (QStringList{u"20480"_s, u"18432"_s, u"16384"_s, u"14336"_s,
                                           u"12288"_s, u"10240"_s, u"8192"_s, u"6144"_s}));
    // Even the largest row rounds to zero: (20480 + 499999) / 1000000 = 0.
    QCOMPARE(Column(&dlg, 1), QStringList(8, QStringLiteral("0")));
    QCOMPARE(Column(&dlg, 4), QStringList(8, QString()));
    QCOMPARE(Images(&dlg), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(dlg.DataTotal(), std::uint64_t{52});
    CheckTotals(dlg);

    // The Delete key: the rows go, their images stay.
    pList->topLevelItem(1)->setSelected(true);
    pList->topLevelItem(3)->setSelected(true);
    QTest::keyClick(pList, Qt::Key_Delete);
    // The rows at places 1 and 3 are gone and the others moved up, yet kept their numbers. Place 1
    // now holds image 2, so the images must not be renumbered or removed along with the rows.
    QCOMPARE(Images(&dlg), (QList<int>{0, 2, 4, 5, 6, 7}));
    QCOMPARE(dlg.Images().Count(), 8);
    CheckTotals(dlg);

    // Nothing selected: the button deletes nothing.
    pList->clearSelection();
    QTest::mouseClick(GetDlgItem(&dlg, kIdcDeleteData), Qt::LeftButton);
    QCOMPARE(pList->topLevelItemCount(), 6);

    // New rows take the numbers after every row inserted so far.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    // Skips the six rows left over. The new ones start at 8, the count of images, and not at 6,
    // the count of rows; starting at 6 would repeat numbers still in use.
    QCOMPARE(Images(&dlg).mid(6), (QList<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    CheckTotals(dlg);

    // The list's menu deletes every row; the numbers still go on.
    pList->selectAll();
    QStringList arrItems;
    RightClickAndDelete(&dlg, &arrItems);
    QCOMPARE(arrItems, (QStringList{u"削除"_s, u"ファイルを追加..."_s, u"フォルダを追加..."_s,
                                    u"複数ディスクに振り分け"_s}));
    QCOMPARE(pList->topLevelItemCount(), 0);
    CheckTotals(dlg);
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    // Two rounds of eight insertions came before, so the next number is 16 although the list was
    // empty.
    QCOMPARE(Images(&dlg).first(), 16);

    // The menu also comes on empty space with nothing selected, and then deletes nothing.
    pList->clearSelection();
    arrItems.clear();
    RightClickAndDelete(&dlg, &arrItems);
    QCOMPARE(arrItems.size(), 4);
    QCOMPARE(pList->topLevelItemCount(), 8);

    // Delete all: the numbering starts again.
    QTest::mouseClick(GetDlgItem(&dlg, kIdcDeleteAllData), Qt::LeftButton);
    QCOMPARE(pList->topLevelItemCount(), 0);
    // Unlike deleting every row through the menu, this button also drops the images, which is why
    // the numbers can restart without clashing.
    QCOMPARE(dlg.Images().Count(), 0);
    CheckTotals(dlg);
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(Images(&dlg), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    CheckTotals(dlg);
}

void DataListTest::Dummy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sector");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("added");
    QTest::newRow("OK with a size")
        << QStringLiteral("x") << QStringLiteral("5") << int(kIdcOk) << true;
    // An emptied name field is kept as the row's name; the proposed name does not come back.
    QTest::newRow("the empty name is taken")
        << QString() << QStringLiteral("3") << int(kIdcOk) << true;
    QTest::newRow("size 0") << QStringLiteral("x") << QStringLiteral("0") << int(kIdcOk) << false;
    QTest::newRow("Cancel") << QStringLiteral("x") << QStringLiteral("5") << int(kIdcCancel)
                            << false;
}

void DataListTest::Dummy()
{
    QFETCH(QString, name);
    QFETCH(QString, sector);
    QFETCH(int, button);
    QFETCH(bool, added);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // A starting state other than 0 tells the two outcomes apart: an added row resets it to 0, a
    // refused or cancelled one leaves it at 1.
    dlg.SetDataSort(1);
    const DummyRun run = AddDummy(&dlg, name, sector, button);
    QCOMPARE(run.strTitle, QStringLiteral("ダミーファイル入力"));
    QCOMPARE(run.strStartName, QStringLiteral("ダミーデータ"));
    if (!added) {
        QCOMPARE(DataList(&dlg)->topLevelItemCount(), 0);
        QCOMPARE(dlg.Images().Count(), 0);
        // The field stays blank rather than showing "0", so CheckTotals, which expects a number,
        // cannot be used on this path.
        QCOMPARE(FieldText(&dlg, kIdcDataCount), QString());  // nothing is shown
        QCOMPARE(dlg.DataSort(), 1);
        return;
    }
    QCOMPARE(Column(&dlg, 0), QStringList{name});
    QCOMPARE(Column(&dlg, 3), QStringList{sector});
    QCOMPARE(Column(&dlg, 2), QStringList{QString::number(sector.toULongLong() * 2048)});
    // A dummy stands for no file, so its path column is empty.
    QCOMPARE(Column(&dlg, 4), QStringList{QString()});
    QCOMPARE(DataList(&dlg)->topLevelItem(0)->icon(0).cacheKey(), dlg.Images().At(0).cacheKey());
    QCOMPARE(dlg.DataSort(), 0);
    CheckTotals(dlg);
}

// Each size is two below 2^32 and fits in 32 bits by itself; only the sum needs more.
void DataListTest::TotalAbove32Bits()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    for (int i = 0; i < 2; ++i)
        AddDummy(&dlg, QStringLiteral("big"), QStringLiteral("4294967294"), kIdcOk);
    // 2 * 4294967294 = 8589934588 sectors = 17592186036224 bytes; a 32-bit total would have
    // wrapped to 4294967292.
    QCOMPARE(dlg.DataTotal(), std::uint64_t{8589934588});
    QCOMPARE(FieldText(&dlg, kIdcDataByte), QStringLiteral("17592186036224"));
    QCOMPARE(FieldText(&dlg, kIdcDataMByte), QStringLiteral("17592186"));
    DataList(&dlg)->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(GetDlgItem(&dlg, kIdcDeleteData), Qt::LeftButton);
    // The subtraction on delete has to be as wide as the addition: 8589934588 - 4294967294 leaves
    // exactly the one remaining row.
    QCOMPARE(dlg.DataTotal(), std::uint64_t{4294967294});
    CheckTotals(dlg);
}

BRIMLO_TEST_MAIN(DataListTest)
#include "data_list_test.moc"
