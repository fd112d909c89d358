// Searches that count the filesystem of an ISO image, through the window: the rows take their
// charges (measured with the drop; dummies as files of their size), the target loses the image's
// fixed part, the list shows the images' sizes as the charges bound them, and the details pane
// shows the exact size that xorriso finds on a thread, with what the target leaves beside it.
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "data/image_charge.h"
#include "data/path_image.h"
#include "image/image_writer.h"
#include "test_main.h"
#include "ui/main_dlg.h"
#include "window_fixture.h"
#include "xorriso_fixture.h"

class ImageSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ChargesDecide_data();
    void ChargesDecide();
    void DummyRows();
    void TargetBelowTheFixedPart();
    void NoXorriso();
};

namespace {

QLabel* Label(const CMainDlg& dlg, int nId)
{
    return qobject_cast<QLabel*>(GetDlgItem(&dlg, nId));
}

// Runs a search with the Search button and waits for its end.
void Search(CMainDlg& dlg, std::uint32_t dwTarget)
{
    SetField(&dlg, kIdcSector, QString::number(dwTarget));
    Click(&dlg, kIdcSearch);
    QTRY_COMPARE(FieldText(&dlg, kIdcSearch), u"検索"_qs);
}

std::uint32_t Charge(const QString& strPath)
{
    return MeasurePathForImage(QFile::encodeName(strPath).toStdString()).dwImage;
}

// Three items: two files and a folder with two files in a subfolder.
struct Items {
    QTemporaryDir dir;
    QStringList arrPaths;
    Items()
    {
        MakeFile(dir.filePath(u"a.bin"_qs), QByteArray(200000, 'a'));
        MakeFile(dir.filePath(u"b.bin"_qs), QByteArray(100000, 'b'));
        MakeFile(dir.filePath(u"フォルダ/sub/c.txt"_qs), QByteArray(50000, 'c'));
        MakeFile(dir.filePath(u"フォルダ/d.txt"_qs), QByteArray(3000, 'd'));
        arrPaths = {dir.filePath(u"a.bin"_qs), dir.filePath(u"b.bin"_qs),
                    dir.filePath(u"フォルダ"_qs)};
    }
};

}  // namespace

void ImageSearchTest::ChargesDecide_data()
{
    QTest::addColumn<bool>("filesystem");
    QTest::addColumn<bool>("sorted");  // the data list sorted by name before the search
    QTest::newRow("data sectors only") << false << false;
    QTest::newRow("the filesystem counted") << true << false;
    QTest::newRow("counted, after a sort of the data list") << true << true;
}

// Counting the filesystem, the target is one sector short of the three items' image as their
// charges bound it, and only the pairs fit; counting data alone, the target is the data's total,
// which the three fill exactly.
void ImageSearchTest::ChargesDecide()
{
    QFETCH(bool, filesystem);
    QFETCH(bool, sorted);
    Items items;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropPaths(&dlg, items.arrPaths);
    QCOMPARE(dlg.DataList()->topLevelItemCount(), 3);
    if (sorted) {
        // By name, then reversed: the rows move, and their charges must move with them.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(dlg.DataList()->header()->viewport(), Qt::LeftButton, {},
                              QPoint(dlg.DataList()->header()->sectionViewportPosition(0) + 5, 5));
        QStringList arrNames;
        for (int i = 0; i < dlg.DataList()->topLevelItemCount(); ++i)
            arrNames << dlg.DataList()->topLevelItem(i)->text(0);
        QCOMPARE(arrNames, (QStringList{u"フォルダ"_qs, u"b.bin"_qs, u"a.bin"_qs}));
    }
    std::uint32_t dwCharges = 0;
    for (const QString& strPath : items.arrPaths)
        dwCharges += Charge(strPath);
    const std::uint32_t dwTarget = filesystem ? kImageFixedSectors + dwCharges - 1
                                              : static_cast<std::uint32_t>(dlg.DataTotal());
    SetChecked(&dlg, kIdcFilesystem, filesystem);
    BoxRecorder boxes;
    Search(dlg, dwTarget);
    QCOMPARE(boxes.Texts(), QStringList());

    QCOMPARE(ResultRows(dlg), filesystem ? 3 : 1);
    for (int nRow = 0; nRow < ResultRows(dlg); ++nRow) {
        QCOMPARE(Cell(dlg, nRow, 2), filesystem ? u"2"_qs : u"3"_qs);
        if (!filesystem)
            continue;
        // The total is the pair's image as the charges bound it, the fixed part included; the
        // difference is what the target leaves at least.
        ClickResultRow(dlg, nRow);
        QStringList arrPaths = DetailColumn(dlg, 4);
        std::uint32_t dwBound = kImageFixedSectors;
        for (const QString& strPath : arrPaths)
            dwBound += Charge(strPath);
        QCOMPARE(Cell(dlg, nRow, 1), QString::number(dwTarget - dwBound));
        QCOMPARE(FieldText(&dlg, kIdcDetailByte), QString::number(std::uint64_t{dwBound} * 2048));

        // The exact size comes from xorriso on a thread; the window goes on meanwhile.
        std::vector<std::string> arrItems;
        for (const QString& strPath : arrPaths)
            arrItems.push_back(QFile::encodeName(strPath).toStdString());
        const ImageResult exact = MeasureImage(ImageItemsOfPaths(arrItems));
        QCOMPARE(exact.eStatus, ImageStatus::kOk);
        QTRY_COMPARE(Label(dlg, kIdcImageSize)->text(), QString::number(exact.liSectors));
        QCOMPARE(Label(dlg, kIdcImageRoom)->text(), QString::number(dwTarget - exact.liSectors));
        QVERIFY(exact.liSectors <= dwBound);
    }
    if (!filesystem) {
        QCOMPARE(Cell(dlg, 0, 1), u"0"_qs);
        ClickResultRow(dlg, 0);
        // Shown only for a search that counts it.
        QCOMPARE(Label(dlg, kIdcImageSize)->text(), QString());
    }
}

// Dummy and test rows stand for files of their size under their name: they are charged so, and
// the pane says that their image cannot be measured.
void ImageSearchTest::DummyRows()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    QTest::keyClick(dlg.DataList(), Qt::Key_Return);  // the eight test rows, 10 to 3 sectors
    std::uint32_t dwCharges = 0;
    for (std::uint32_t dw = 10; dw >= 3; --dw)
        dwCharges += ImageSizeOfFile("ダミーデータ", dw).dwImage;
    SetChecked(&dlg, kIdcFilesystem, true);
    Search(dlg, kImageFixedSectors + dwCharges);
    QCOMPARE(ResultRows(dlg), 1);
    QCOMPARE(Cell(dlg, 0, 1), u"0"_qs);
    ClickResultRow(dlg, 0);
    QCOMPARE(Label(dlg, kIdcImageSize)->text(), u"-"_qs);
    QVERIFY(Label(dlg, kIdcImageSize)->toolTip().contains(u"ダミーデータなど"_qs));

    Search(dlg, kImageFixedSectors + dwCharges - 1);
    QCOMPARE(ResultRows(dlg), 8);  // every set of seven
}

void ImageSearchTest::TargetBelowTheFixedPart()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QTest::keyClick(dlg.DataList(), Qt::Key_Return);
    SetChecked(&dlg, kIdcFilesystem, true);
    BoxRecorder boxes;
    SetField(&dlg, kIdcSector, QString::number(kImageFixedSectors));
    Click(&dlg, kIdcSearch);
    QCOMPARE(boxes.Texts(), QStringList{u"目標がイメージの固定部分（181 セクタ）以下です。"_qs});
    QCOMPARE(FieldText(&dlg, kIdcSearch), u"検索(&F)"_qs);
}

// Without xorriso the search still counts the filesystem (the charges need no xorriso); the pane
// says why it has no exact size.
void ImageSearchTest::NoXorriso()
{
    Items items;
    XorrisoPath xorriso(true);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    DropPaths(&dlg, items.arrPaths);
    SetChecked(&dlg, kIdcFilesystem, true);
    std::uint32_t dwCharges = 0;
    for (const QString& strPath : items.arrPaths)
        dwCharges += Charge(strPath);
    Search(dlg, kImageFixedSectors + dwCharges);
    QCOMPARE(boxes.Texts(), QStringList());
    QCOMPARE(ResultRows(dlg), 1);
    ClickResultRow(dlg, 0);
    QTRY_COMPARE(Label(dlg, kIdcImageSize)->text(), u"-"_qs);
    QVERIFY(Label(dlg, kIdcImageSize)->toolTip().contains(u"xorriso が見つかりません。"_qs));
    QCOMPARE(Label(dlg, kIdcImageRoom)->text(), QString());
}

BRIMLO_TEST_MAIN(ImageSearchTest)
#include "image_search_thread_test.moc"
