// The data list driven as a user would: drops through the window's drag events, Enter, the
// buttons, the Delete key, the list's menu and the dummy dialog; the progress dialog of a long
// drop and its cancel.
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <condition_variable>
#include <mutex>

#include "data/size_units.h"
#include "data_list_fixture.h"
#include "test_main.h"
#include "ui/data_rows.h"
#include "ui/drop_sizer.h"
#include "ui/size_dlg.h"
#include "ui/sizing_progress_dlg.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFailed = QStringLiteral("リストへの登録に失敗しました。");

enum class Target { kDialog, kDataList, kSizeField };

QWidget* TargetWidget(const QWidget* pDialog, Target eTarget)
{
    switch (eTarget) {
        case Target::kDataList: return DataList(pDialog)->viewport();
        case Target::kSizeField: return GetDlgItem(pDialog, 1027);
        default: return const_cast<QWidget*>(pDialog);
    }
}

QList<int> Images(const QWidget* pDialog)
{
    QList<int> arrImages;
    const QTreeWidget* pList = DataList(pDialog);
    for (int i = 0; i < pList->topLevelItemCount(); ++i)
        arrImages << DataRowImage(pList->topLevelItem(i));
    return arrImages;
}

// The fields beside the list show the sum of the rows present.
void CheckTotals(const CMainDlg& dlg)
{
    std::uint64_t liSum = 0;
    const QTreeWidget* pList = DataList(&dlg);
    for (int i = 0; i < pList->topLevelItemCount(); ++i)
        liSum += DataRowSector(pList->topLevelItem(i));
    QCOMPARE(dlg.m_dwDataTotal, liSum);
    QCOMPARE(FieldText(&dlg, 1011), QString::number(pList->topLevelItemCount()));
    QCOMPARE(FieldText(&dlg, 1031), QString::number(liSum * 2048));
    QCOMPARE(FieldText(&dlg, 1023), QString::number((liSum * 2048 + 499999) / 1000000));
}

void RightClickAndDelete(CMainDlg* pDlg, QStringList* pItems)
{
    QTimer::singleShot(0, [pItems] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu) return;
        for (const QAction* pAction : pMenu->actions()) *pItems << pAction->text();
        pMenu->setActiveAction(pMenu->actions().first());
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    QWidget* pViewport = DataList(pDlg)->viewport();
    const QPoint pt(5, pViewport->height() - 5);  // below the rows
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, pViewport->mapToGlobal(pt));
    QApplication::sendEvent(pViewport, &event);
}

// A measurement that the test lets go: it counts files, then waits for the gate or a cancel.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool bOpen = false;
    bool bWaiting = false;    // B has counted its files and waits
    QStringList arrMeasured;  // the paths the measurement was asked for, in order
    bool Waiting()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bWaiting;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        bOpen = true;
        cv.notify_all();
    }
    std::uint32_t Measure(const std::string& strPath, SizingProgress* pProgress)
    {
        std::unique_lock<std::mutex> lock(mutex);
        arrMeasured << QString::fromStdString(strPath);
        if (strPath != "/gate/B") return 4;
        pProgress->liFiles.fetch_add(7);
        bWaiting = true;
        while (!bOpen && !pProgress->bCancel.load())
            cv.wait_for(lock, std::chrono::milliseconds(1));
        return 5;
    }
};

enum class During { kCancelInDialog, kNothingBeforeDelay, kWindowCloses };

}  // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(During)

class DataListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void Drops_data();
    void Drops();
    void IdentityAcrossDeletes();
    void Dummy_data();
    void Dummy();
    void LongDrop_data();
    void LongDrop();
};

void DataListTest::Drops_data()
{
    QTest::addColumn<QStringList>("dropped");  // entries of the tree, or whole URLs
    QTest::addColumn<Target>("target");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sectors");
    QTest::addColumn<int>("failures");
    // one: 1 byte; dir: 1 + 2049 bytes = 1 + 2 sectors; データ.txt: 1000000 bytes = 489
    // sectors, 1001472 bytes, 1 MByte; empty and emptydir: nothing to count.
    QTest::newRow("a 1-byte file on the list")
        << QStringList{u"one"_s} << Target::kDataList << QStringList{u"one"_s} << QStringList{u"1"_s} << 0;
    QTest::newRow("the second of three cannot be measured")
        << QStringList{u"one"_s, u"missing"_s, u"dir"_s} << Target::kDialog << QStringList{u"one"_s, u"dir"_s}
        << QStringList{u"1"_s, u"3"_s} << 1;
    QTest::newRow("URLs of no local file among good ones")
        << QStringList{u"dir"_s, u"http://example.com/one"_s, u"file://elsewhere/tmp/one"_s, u"one"_s}
        << Target::kSizeField << QStringList{u"dir"_s, u"one"_s} << QStringList{u"3"_s, u"1"_s} << 2;
    QTest::newRow("a dangling link fails") << QStringList{u"dangling"_s, u"one"_s} << Target::kDialog
                                           << QStringList{u"one"_s} << QStringList{u"1"_s} << 1;
    QTest::newRow("empty file and empty folder: no row, no message")
        << QStringList{u"empty"_s, u"emptydir"_s} << Target::kDataList << QStringList{}
        << QStringList{} << 0;
    QTest::newRow("the same file twice")
        << QStringList{u"one"_s, u"one"_s} << Target::kDialog << QStringList{u"one"_s, u"one"_s}
        << QStringList{u"1"_s, u"1"_s} << 0;
    QTest::newRow("a Japanese name") << QStringList{u"データ.txt"_s} << Target::kDialog
                                     << QStringList{u"データ.txt"_s} << QStringList{u"489"_s} << 0;
    QTest::newRow("a folder URL with a trailing slash")
        << QStringList{u"dir/"_s} << Target::kDialog << QStringList{u"dir"_s} << QStringList{u"3"_s} << 0;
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
    QVERIFY(QFile::link(tree.Path(QStringLiteral("nowhere")), tree.Path(QStringLiteral("dangling"))));
    QList<QUrl> arrUrls;
    for (const QString& strEntry : dropped) {
        if (strEntry.contains(u':'))
            arrUrls << QUrl(strEntry);
        else
            arrUrls << QUrl::fromLocalFile(tree.Path(strEntry));
    }

    CMainDlg dlg;
    ShowAndActivate(&dlg);
    dlg.m_nDataSort = 3;
    const QString strSizeField = qobject_cast<QLineEdit*>(GetDlgItem(&dlg, 1027))->text();
    BoxRecorder boxes;
    const DropResult result = Drop(TargetWidget(&dlg, target), arrUrls);
    QVERIFY(result.bEnterAccepted);
    QVERIFY(result.bMoveAccepted);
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
        arrMByte << QString::number((qwBytes + 499999) / 1000000);
    }
    QCOMPARE(Column(&dlg, 4), arrPaths);
    QCOMPARE(Column(&dlg, 2), arrBytes);
    QCOMPARE(Column(&dlg, 1), arrMByte);
    // One image per row, numbered in order, each row showing its own.
    QList<int> arrExpected;
    for (int i = 0; i < names.size(); ++i) arrExpected << i;
    QCOMPARE(Images(&dlg), arrExpected);
    QCOMPARE(dlg.m_imageList.Count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QIcon icon = DataList(&dlg)->topLevelItem(i)->icon(0);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.cacheKey(), dlg.m_imageList.At(i).cacheKey());
    }

    QTEST(int(boxes.arrTexts.size()), "failures");
    for (int i = 0; i < boxes.arrTexts.size(); ++i) {
        QCOMPARE(boxes.arrTexts[i], kFailed);
        QCOMPARE(boxes.arrTypes[i], unsigned(kMbOk | kMbIconWarning));
    }
    QCOMPARE(dlg.m_nDataSort, 0);
    CheckTotals(dlg);
    QCOMPARE(qobject_cast<QLineEdit*>(GetDlgItem(&dlg, 1027))->text(), strSizeField);
}

void DataListTest::IdentityAcrossDeletes()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QTreeWidget* pList = DataList(&dlg);
    QCOMPARE(FieldText(&dlg, 1011), QString());  // blank until rows come or go

    // Enter in the data list: the eight test rows.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(Column(&dlg, 0), QStringList(8, QStringLiteral("ダミーデータ")));
    QCOMPARE(Column(&dlg, 3),
             (QStringList{u"10"_s, u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s}));
    QCOMPARE(Column(&dlg, 2), (QStringList{u"20480"_s, u"18432"_s, u"16384"_s, u"14336"_s, u"12288"_s,
                                           u"10240"_s, u"8192"_s, u"6144"_s}));
    QCOMPARE(Column(&dlg, 1), QStringList(8, QStringLiteral("0")));
    QCOMPARE(Column(&dlg, 4), QStringList(8, QString()));
    QCOMPARE(Images(&dlg), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(dlg.m_dwDataTotal, std::uint64_t{52});
    CheckTotals(dlg);

    // The Delete key: the rows go, their images stay.
    pList->topLevelItem(1)->setSelected(true);
    pList->topLevelItem(3)->setSelected(true);
    QTest::keyClick(pList, Qt::Key_Delete);
    QCOMPARE(Images(&dlg), (QList<int>{0, 2, 4, 5, 6, 7}));
    QCOMPARE(dlg.m_imageList.Count(), 8);
    CheckTotals(dlg);

    // Nothing selected: the button deletes nothing.
    pList->clearSelection();
    QTest::mouseClick(GetDlgItem(&dlg, 1010), Qt::LeftButton);
    QCOMPARE(pList->topLevelItemCount(), 6);

    // New rows take the numbers after every row inserted so far.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(Images(&dlg).mid(6), (QList<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    CheckTotals(dlg);

    // The list's menu deletes every row; the numbers still go on.
    pList->selectAll();
    QStringList arrItems;
    RightClickAndDelete(&dlg, &arrItems);
    QCOMPARE(arrItems, QStringList{u"削除"_s});
    QCOMPARE(pList->topLevelItemCount(), 0);
    CheckTotals(dlg);
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(Images(&dlg).first(), 16);

    // The menu also comes on empty space with nothing selected, and then deletes nothing.
    pList->clearSelection();
    arrItems.clear();
    RightClickAndDelete(&dlg, &arrItems);
    QCOMPARE(arrItems.size(), 1);
    QCOMPARE(pList->topLevelItemCount(), 8);

    // Delete all: the numbering starts again.
    QTest::mouseClick(GetDlgItem(&dlg, 1009), Qt::LeftButton);
    QCOMPARE(pList->topLevelItemCount(), 0);
    QCOMPARE(dlg.m_imageList.Count(), 0);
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
    QTest::newRow("OK with a size") << QStringLiteral("x") << QStringLiteral("5") << 1 << true;
    QTest::newRow("the empty name is taken") << QString() << QStringLiteral("3") << 1 << true;
    QTest::newRow("size 0") << QStringLiteral("x") << QStringLiteral("0") << 1 << false;
    QTest::newRow("Cancel") << QStringLiteral("x") << QStringLiteral("5") << 2 << false;
}

void DataListTest::Dummy()
{
    QFETCH(QString, name);
    QFETCH(QString, sector);
    QFETCH(int, button);
    QFETCH(bool, added);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    dlg.m_nDataSort = 1;
    QString strTitle;
    QString strStartName;
    QTimer::singleShot(0, [&] {
        auto* pSize = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget());
        if (!pSize) return;
        strTitle = pSize->windowTitle();
        strStartName = qobject_cast<QLineEdit*>(GetDlgItem(pSize, 1026))->text();
        qobject_cast<QLineEdit*>(GetDlgItem(pSize, 1026))->setText(name);
        qobject_cast<QLineEdit*>(GetDlgItem(pSize, 1025))->setText(sector);
        QTest::mouseClick(GetDlgItem(pSize, button), Qt::LeftButton);
    });
    QTest::mouseClick(GetDlgItem(&dlg, 1019), Qt::LeftButton);
    QCOMPARE(strTitle, QStringLiteral("ダミーファイル入力"));
    QCOMPARE(strStartName, QStringLiteral("ダミーデータ"));
    if (!added) {
        QCOMPARE(DataList(&dlg)->topLevelItemCount(), 0);
        QCOMPARE(dlg.m_imageList.Count(), 0);
        QCOMPARE(FieldText(&dlg, 1011), QString());  // nothing is shown
        QCOMPARE(dlg.m_nDataSort, 1);
        return;
    }
    QCOMPARE(Column(&dlg, 0), QStringList{name});
    QCOMPARE(Column(&dlg, 3), QStringList{sector});
    QCOMPARE(Column(&dlg, 2), QStringList{QString::number(sector.toULongLong() * 2048)});
    QCOMPARE(Column(&dlg, 4), QStringList{QString()});
    QCOMPARE(DataList(&dlg)->topLevelItem(0)->icon(0).cacheKey(),
             dlg.m_imageList.At(0).cacheKey());
    QCOMPARE(dlg.m_nDataSort, 0);
    CheckTotals(dlg);
}

void DataListTest::LongDrop_data()
{
    QTest::addColumn<During>("during");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("measured");
    // A is measured at once, B waits (7 files counted), C would be next.
    QTest::newRow("cancel in the dialog keeps A, measures no C")
        << During::kCancelInDialog << QStringList{u"A"_s} << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("no dialog before the delay")
        << During::kNothingBeforeDelay << QStringList{u"A"_s, u"B"_s, u"C"_s}
        << QStringList{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("the window closing ends the drop")
        << During::kWindowCloses << QStringList{u"A"_s} << QStringList{u"A"_s, u"B"_s};
}

void DataListTest::LongDrop()
{
    QFETCH(During, during);
    QFETCH(QStringList, names);
    Gate gate;
    DropSizer::SetMeasureHook([&gate](const std::string& strPath, SizingProgress* pProgress) {
        return gate.Measure(strPath, pProgress);
    });
    DropSizer::SetProgressDelay(during == During::kCancelInDialog ? std::chrono::hours(0)
                                                                  : std::chrono::hours(1));
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;

    QStringList arrShown;  // what the progress dialog showed
    bool bModal = false;
    bool bDialogBeforeDelay = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!gate.Waiting()) return;
        auto* pProgress = qobject_cast<CSizingProgressDlg*>(QApplication::activeModalWidget());
        switch (during) {
            case During::kCancelInDialog: {
                if (!pProgress) return;
                pProgress->ShowCount();
                for (const QLabel* pLabel : pProgress->findChildren<QLabel*>())
                    arrShown << pLabel->text();
                const auto* pCancel = pProgress->findChild<QPushButton*>();
                arrShown << pCancel->text();
                bModal = pProgress->windowModality() == Qt::ApplicationModal;
                QTest::mouseClick(const_cast<QPushButton*>(pCancel), Qt::LeftButton);
                break;
            }
            case During::kNothingBeforeDelay:
                bDialogBeforeDelay = pProgress != nullptr;
                gate.Open();
                break;
            case During::kWindowCloses: dlg.close(); break;
        }
        watch.stop();
    });
    watch.start();
    Drop(&dlg, {QUrl::fromLocalFile(QStringLiteral("/gate/A")),
                QUrl::fromLocalFile(QStringLiteral("/gate/B")),
                QUrl::fromLocalFile(QStringLiteral("/gate/C"))});
    DropSizer::SetMeasureHook(nullptr);
    DropSizer::SetProgressDelay(std::chrono::milliseconds(500));

    QCOMPARE(Column(&dlg, 0), names);
    QStringList arrMeasured;
    for (const QString& strName : QStringList(gate.arrMeasured))
        arrMeasured << strName.mid(6);
    QTEST(arrMeasured, "measured");
    QVERIFY(boxes.arrTexts.isEmpty());  // a cancel is no failure
    QVERIFY(dlg.findChildren<CSizingProgressDlg*>().isEmpty());
    CheckTotals(dlg);
    if (during == During::kCancelInDialog) {
        QCOMPARE(arrShown, (QStringList{u"ファイルのサイズを調べています。"_s,
                                        u"調べたファイル: 7 個"_s,
                                        u"キャンセル"_s}));
        QVERIFY(bModal);
    }
    QVERIFY(!bDialogBeforeDelay);
}

BRIMLO_TEST_MAIN(DataListTest)
#include "data_list_test.moc"
