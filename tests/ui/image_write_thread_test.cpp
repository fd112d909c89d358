// Writing the details pane's combination through the window: into an image file (extracted again
// with osirrox and compared byte for byte), onto a "drive" that is xorriso's pseudo-drive on a
// file (the way a real burner takes), a cancel in the middle of 4 GB that leaves no image behind,
// and the refusals: nothing shown, rows without a file, two items of one name, no xorriso.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "data/image_charge.h"
#include "data/path_image.h"
#include "test_main.h"
#include "ui/platform/dialog_commands.h"
#include "ui/drive_dlg.h"
#include "ui/main_dlg.h"
#include "ui/platform/file_dialog.h"
#include "ui/control_ids.h"
#include "ui/work_progress_dlg.h"
#include "window_fixture.h"
#include "write_fixture.h"

class ImageWriteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ImageFile();
    void ImageFileNamesWhatJolietLacks();
    void DiscThroughThePseudoDrive();
    void CancelLeavesNoImage_data();
    void CancelLeavesNoImage();
    void BestFillAndPlanDisc();
    void Refused_data();
    void Refused();
    void EarlierCombinationIsMarked_data();
    void EarlierCombinationIsMarked();
    void ImageOverTheTargetShownIsRefused();
    void ComparingIsAStageOfItsOwn();
    void BadOutputIsTold_data();
    void BadOutputIsTold();
};

namespace {

// The user's files: a file with a name of its own, and a folder with a subfolder.
struct UserFiles {
    QTemporaryDir dir;
    QStringList arrPaths;
    UserFiles()
    {
        MakeFile(dir.filePath(u"src/写真 1.jpg"_qs), QByteArray(300000, 'p'));
        MakeFile(dir.filePath(u"src/docs/a.txt"_qs), QByteArray("alpha\n"));
        MakeFile(dir.filePath(u"src/docs/deep/b=c.txt"_qs), QByteArray(70000, 'b'));
        MakeFile(dir.filePath(u"src/docs/empty"_qs), QByteArray());
        arrPaths = {dir.filePath(u"src/写真 1.jpg"_qs), dir.filePath(u"src/docs"_qs)};
    }
};

// Drops the paths and shows their one combination in the details pane, then chooses a target
// that its image fits (the search's, the data's total, leaves no room for the filesystem).
void ShowCombination(CMainDlg& dlg, const QStringList& arrPaths)
{
    DropPaths(&dlg, arrPaths);
    SearchHere(dlg, static_cast<std::uint32_t>(dlg.DataTotal()));
    QCOMPARE(ResultRows(dlg), 1);
    ClickResultRow(dlg, 0);
    QCOMPARE(dlg.DetailList()->topLevelItemCount(), arrPaths.size());
    SetField(&dlg, kIdcSector, QString::number(dlg.DataTotal() + 10000));
}

}  // namespace

void ImageWriteTest::ImageFile()
{
    UserFiles files;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    ShowCombination(dlg, files.arrPaths);
    const QString strImage = files.dir.filePath(u"out/disc.iso"_qs);
    QDir().mkpath(files.dir.filePath(u"out"_qs));
    SaveAnswer save(strImage);
    Write(dlg, Qt::Key_I);
    QVERIFY(save.strAsked.endsWith(u".iso"_qs));
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY2(boxes.Texts().value(0).startsWith(u"ISOイメージファイルを作成しました（"_qs),
             qPrintable(boxes.Texts().value(0)));
    QVERIFY(boxes.Texts().value(0).contains(u"違いはありませんでした。"_qs));
    QCOMPARE(Extracted(strImage, files.dir.filePath(u"x"_qs)), ExpectedImage(files.arrPaths));
    QCOMPARE(QDir(files.dir.filePath(u"out"_qs)).entryList(QDir::Files),
             QStringList{u"disc.iso"_qs});
}

// A FIFO only Rock Ridge can hold: the outcome names it after the size.
void ImageWriteTest::ImageFileNamesWhatJolietLacks()
{
    UserFiles files;
    QVERIFY(mkfifo(QFile::encodeName(files.dir.filePath(u"src/docs/fifo"_qs)).constData(), 0644) ==
            0);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    ShowCombination(dlg, files.arrPaths);
    QDir().mkpath(files.dir.filePath(u"out"_qs));
    SaveAnswer save(files.dir.filePath(u"out/disc.iso"_qs));
    Write(dlg, Qt::Key_I);
    QCOMPARE(boxes.Texts().size(), 1);
    const QString strText = boxes.Texts().value(0);
    QVERIFY2(strText.startsWith(u"ISOイメージファイルを作成しました（"_qs), qPrintable(strText));
    QVERIFY2(
        strText.endsWith(
            u"ファイルでもフォルダでもない次の 1 項目が入っていません（Rock Ridgeにはあります）。\n/docs/fifo"_qs),
        qPrintable(strText));
}

// The drive list and the medium come through the stand-in; the write itself is xorriso's, to its
// pseudo-drive on a file.
void ImageWriteTest::DiscThroughThePseudoDrive()
{
    UserFiles files;
    XorrisoPath xorriso;
    const QString strDisc = files.dir.filePath(u"disc"_qs);
    xorriso.Report(u"devices"_qs, "0  -dev 'stdio:" + QFile::encodeName(strDisc) +
                                      "' rwrw-- :  'Brimlo' 'Pseudo' \n");
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    ShowCombination(dlg, files.arrPaths);

    QString strMedium;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* pDrive = qobject_cast<CDriveDlg*>(QApplication::activeModalWidget());
        if (!pDrive)
            return;
        watch.stop();
        strMedium = qobject_cast<QLabel*>(GetDlgItem(pDrive, kIdcDriveMedium))->text();
        QTest::mouseClick(GetDlgItem(pDrive, 1), Qt::LeftButton);
    });
    watch.start(10);
    Write(dlg, Qt::Key_D);
    QVERIFY2(strMedium.startsWith(u"空のディスク: stdio file"_qs), qPrintable(strMedium));
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY2(boxes.Texts().value(0).startsWith(u"ディスクに書き込みました（"_qs),
             qPrintable(boxes.Texts().value(0)));
    QCOMPARE(Extracted(strDisc, files.dir.filePath(u"x"_qs)), ExpectedImage(files.arrPaths));
}

void ImageWriteTest::CancelLeavesNoImage_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << u"button"_qs;
    QTest::newRow("close box") << u"close"_qs;
    // The program asked to end: the write is cancelled first, then the window closes.
    QTest::newRow("SIGTERM") << u"signal"_qs;
}

// 4 GB of sparse files: the dialog shows xorriso's progress, and a cancel at its first report
// (its button, the dialog's close box, or an end signal) leaves neither the image nor a part of it.
void ImageWriteTest::CancelLeavesNoImage()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QStringList arrPaths;
    for (int i = 0; i < 2; ++i) {
        const QString strPath = dir.filePath(u"big%1.bin"_qs.arg(i));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(std::int64_t{2} << 30));
        arrPaths << strPath;
    }
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    ShowCombination(dlg, arrPaths);
    QDir().mkpath(dir.filePath(u"out"_qs));
    const QString strImage = dir.filePath(u"out/big.iso"_qs);
    SaveAnswer save(strImage);

    int nPercent = -1;
    QString strRate;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* pProgress = qobject_cast<CWorkProgressDlg*>(QApplication::activeModalWidget());
        if (!pProgress || pProgress->ProgressCount() == 0)
            return;
        watch.stop();
        nPercent = pProgress->Percent();
        strRate = pProgress->RateText();
        if (how == u"close"_qs)
            pProgress->close();
        else if (how == u"signal"_qs)
            raise(SIGTERM);
        else
            QTest::mouseClick(pProgress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    watch.start(5);
    Write(dlg, Qt::Key_I);
    QVERIFY(nPercent >= 0 && nPercent < 100);
    QVERIFY2(strRate.contains(u"MB/s"_qs) || strRate.isEmpty(), qPrintable(strRate));
    QCOMPARE(boxes.Texts(),
             QStringList{u"書き込みを中止しました。ISOイメージファイルは作成されていません。"_qs});
    QCOMPARE(QDir(dir.filePath(u"out"_qs)).entryList(QDir::Files | QDir::Hidden), QStringList());
    if (how == u"signal"_qs) {
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(GetMainApp()->ExitStatus(), 128 + SIGTERM);
        GetMainApp()->SetExitStatus(0);
    }
}

// Whatever the details pane shows is written: the best fill that the result limit cut away, and
// a disc of a plan over several discs; both made with the filesystem counted, so each fits the
// target as an image.
void ImageWriteTest::BestFillAndPlanDisc()
{
    QTemporaryDir dir;
    const QStringList arrPaths = {dir.filePath(u"a"_qs), dir.filePath(u"b"_qs),
                                  dir.filePath(u"c"_qs)};
    MakeFile(arrPaths[0], QByteArray(700 * 2048, 'a'));
    MakeFile(arrPaths[1], QByteArray(500 * 2048 - 7, 'b'));
    MakeFile(arrPaths[2], QByteArray(500 * 2048, 'c'));
    std::uint32_t dwTarget = kImageFixedSectors;
    for (int i : {1, 2})
        dwTarget += MeasurePathForImage(QFile::encodeName(arrPaths[i]).toStdString()).dwImage;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    DropPaths(&dlg, arrPaths);
    SetChecked(&dlg, kIdcFilesystem, true);
    SetChecked(&dlg, kIdcLimit, true);
    SetField(&dlg, kIdcLimitCount, u"1"_qs);
    SetField(&dlg, kIdcSector, QString::number(dwTarget));
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(AllEnded(dlg));
    QCOMPARE(Column(dlg, 2), QStringList{u"1"_qs});  // a alone: the limit cut the best away

    struct Case {
        const char* pszFile;
        QStringList arrItems;
    };
    const Case cases[] = {{"best.iso", {arrPaths[1], arrPaths[2]}}, {"disc.iso", {arrPaths[0]}}};
    for (const Case& c : cases) {
        if (c.arrItems.size() == 2) {
            dlg.ResultList()->setFocus();
            QTest::keyClick(dlg.ResultList(), Qt::Key_B, Qt::ControlModifier);
            QCOMPARE(dlg.DetailShown().eKind, DetailKind::kBestFill);
        } else {
            SendCommand(&dlg, kIdmPlanDiscs);
            QTRY_VERIFY(Idle(dlg));
            QCOMPARE(ResultRows(dlg), 2);
            for (int nRow = 0; nRow < 2; ++nRow)
                if (Cell(dlg, nRow, 2) == u"1"_qs)
                    ClickResultRow(dlg, nRow);
            QCOMPARE(dlg.DetailShown().eKind, DetailKind::kPlanDisc);
        }
        QCOMPARE(DetailColumn(dlg, 4), c.arrItems);
        QTRY_VERIFY(FieldText(&dlg, kIdcImageSize).toUInt() > 0);
        QVERIFY(FieldText(&dlg, kIdcImageSize).toUInt() <= dwTarget);
        const QString strImage = dir.filePath(QString::fromUtf8(c.pszFile));
        SaveAnswer save(strImage);
        Write(dlg, Qt::Key_I);
        QCOMPARE(Extracted(strImage, dir.filePath(u"x-"_qs + QString::fromUtf8(c.pszFile))),
                 ExpectedImage(c.arrItems));
    }
    QCOMPARE(boxes.Texts().size(), 2);
}

void ImageWriteTest::Refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("box");
    QTest::newRow("nothing shown")
        << u"empty"_qs << Qt::Key_I
        << u"書き込む組み合わせがありません。結果を選んで詳細に表示してください。"_qs;
    QTest::newRow("dummy rows")
        << u"dummy"_qs << Qt::Key_D
        << u"ファイルのない項目（ダミーデータなど）を含むため、イメージにできません。"_qs;
    QTest::newRow("two of one name")
        << u"twice"_qs << Qt::Key_I
        << u"同じ名前の項目が複数あるため、イメージの最上位に並べられません。"_qs;
    QTest::newRow("no xorriso, image file")
        << u"missing"_qs << Qt::Key_I
        << u"xorriso が見つかりません。\r\nイメージの作成とディスクへの書き込みには xorriso が必要です。"_qs;
    QTest::newRow("no xorriso, disc")
        << u"missing"_qs << Qt::Key_D
        << u"xorriso が見つかりません。\r\nイメージの作成とディスクへの書き込みには xorriso が必要です。"_qs;
}

void ImageWriteTest::Refused()
{
    QFETCH(QString, kind);
    QFETCH(Qt::Key, key);
    QTemporaryDir dir;
    MakeFile(dir.filePath(u"one/x"_qs), "1");
    MakeFile(dir.filePath(u"two/x"_qs), "22");
    XorrisoPath xorriso(kind == u"missing"_qs);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    if (kind == u"dummy"_qs) {
        QTest::keyClick(dlg.DataList(), Qt::Key_Return);
        SearchHere(dlg, 52);
        ClickResultRow(dlg, 0);
    } else if (kind != u"empty"_qs) {
        ShowCombination(dlg, kind == u"twice"_qs
                                 ? QStringList{dir.filePath(u"one/x"_qs), dir.filePath(u"two/x"_qs)}
                                 : QStringList{dir.filePath(u"one/x"_qs)});
    }
    SaveAnswer save(dir.filePath(u"out.iso"_qs));
    Write(dlg, key);
    QTEST(boxes.Texts().value(0), "box");
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY(!QFile::exists(dir.filePath(u"out.iso"_qs)));
}

namespace {

// Two files searched for with the filesystem counted, for the target their charges fill exactly,
// beside a third that fits no target; the one result is shown with its exact image size.
struct CountedSearch {
    QTemporaryDir dir;
    QStringList arrPaths;
    std::uint32_t dwTarget = 0;
    std::uint32_t dwImage = 0;
    void Run(CMainDlg& dlg)
    {
        arrPaths = {dir.filePath(u"a"_qs), dir.filePath(u"b"_qs)};
        MakeFile(arrPaths[0], QByteArray(300 * 2048, 'a'));
        MakeFile(arrPaths[1], QByteArray(200 * 2048, 'b'));
        MakeFile(dir.filePath(u"c"_qs), QByteArray(700 * 2048, 'c'));
        DropPaths(&dlg, arrPaths + QStringList{dir.filePath(u"c"_qs)});
        SetChecked(&dlg, kIdcFilesystem, true);
        dwTarget = kImageFixedSectors;
        for (const QString& strPath : arrPaths)
            dwTarget += MeasurePathForImage(QFile::encodeName(strPath).toStdString()).dwImage;
        SetField(&dlg, kIdcSector, QString::number(dwTarget));
        Click(&dlg, kIdcSearch);
        QTRY_VERIFY(AllEnded(dlg));
        QCOMPARE(ResultRows(dlg), 1);
        ClickResultRow(dlg, 0);
        QTRY_VERIFY(FieldText(&dlg, kIdcImageSize).toUInt() > 0);
        dwImage = FieldText(&dlg, kIdcImageSize).toUInt();
    }
};

}  // namespace

void ImageWriteTest::EarlierCombinationIsMarked_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("new search") << u"search"_qs;
    QTest::newRow("plan") << u"plan"_qs;
    QTest::newRow("target changed") << u"target"_qs;
    QTest::newRow("all data deleted") << u"delete all"_qs;
}

// The pane keeps its combination whatever happens after, but marks it once the window's search,
// data or target is another; the room beside its image is what the target shown now leaves.
void ImageWriteTest::EarlierCombinationIsMarked()
{
    QFETCH(QString, change);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    CountedSearch search;
    search.Run(dlg);
    QCOMPARE(FieldText(&dlg, kIdcDetailEarlier), QString());
    QCOMPARE(FieldText(&dlg, kIdcImageRoom), QString::number(search.dwTarget - search.dwImage));

    std::uint32_t dwShown = search.dwTarget;
    if (change == u"search"_qs) {
        Click(&dlg, kIdcSearch);
        QTRY_VERIFY(AllEnded(dlg));
    } else if (change == u"plan"_qs) {
        SendCommand(&dlg, kIdmPlanDiscs);
        QTRY_VERIFY(Idle(dlg));
    } else if (change == u"target"_qs) {
        dwShown = search.dwImage + 5;
        SetField(&dlg, kIdcSector, QString::number(dwShown));
    } else {
        Click(&dlg, kIdcDeleteAllData);
    }
    QCOMPARE(DetailColumn(dlg, 4), search.arrPaths);
    QCOMPARE(FieldText(&dlg, kIdcDetailEarlier), u"以前の結果"_qs);
    QCOMPARE(GetDlgItem(&dlg, kIdcDetailEarlier)->toolTip(),
             u"この組み合わせは以前の検索・プラン・目標で求めたものです（目標 %1 セクタ）。"_qs.arg(
                 search.dwTarget));
    QCOMPARE(FieldText(&dlg, kIdcImageRoom), QString::number(dwShown - search.dwImage));
    if (change == u"target"_qs) {
        SetField(&dlg, kIdcSector, QString::number(search.dwTarget));
        QCOMPARE(FieldText(&dlg, kIdcDetailEarlier), QString());
    } else if (change != u"delete all"_qs) {
        ClickResultRow(dlg, 0);  // a combination of the run listed now
        QCOMPARE(FieldText(&dlg, kIdcDetailEarlier), QString());
    }
    // Only the plan speaks: of c, which no disc holds.
    QCOMPARE(boxes.Texts().size(), change == u"plan"_qs ? 1 : 0);
}

// 書き込み measures the image again and refuses one larger than the target shown now, naming
// the target the combination was found for; nothing is written.
void ImageWriteTest::ImageOverTheTargetShownIsRefused()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    CountedSearch search;
    search.Run(dlg);
    SetField(&dlg, kIdcSector, QString::number(search.dwImage - 1));  // one sector short
    const QString strImage = search.dir.filePath(u"out.iso"_qs);
    SaveAnswer save(strImage);
    Write(dlg, Qt::Key_I);
    QCOMPARE(boxes.Texts(),
             QStringList{
                 u"イメージは %1 セクタで、目標の %2 セクタより大きいため、書き込みませんでした。\n"
                 "この組み合わせは目標 %3 セクタで求めたものです。"_qs.arg(search.dwImage)
                     .arg(search.dwImage - 1)
                     .arg(search.dwTarget)});
    QVERIFY(!QFile::exists(strImage));
    QCOMPARE(QDir(search.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // The target it was found for holds it: written.
    SetField(&dlg, kIdcSector, QString::number(search.dwTarget));
    Write(dlg, Qt::Key_I);
    QVERIFY(QFile::exists(strImage));
}

// After writing, the dialog shows the comparison as 「照合中」 with its own share, from 0, and
// without the write's speed and time left standing still beside it.
void ImageWriteTest::ComparingIsAStageOfItsOwn()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(u"big.bin"_qs);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(600000000));
    file.close();
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    ShowCombination(dlg, {strPath});
    SaveAnswer save(dir.filePath(u"big.iso"_qs));
    QStringList arrStages;
    int nFirstComparePercent = -1;
    QString strCompareRate;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* pProgress = qobject_cast<CWorkProgressDlg*>(QApplication::activeModalWidget());
        if (!pProgress)
            return;
        const QString strStage = pProgress->StageText();
        if (arrStages.isEmpty() || arrStages.last() != strStage) {
            arrStages << strStage;
            if (strStage == u"照合中"_qs) {
                nFirstComparePercent = pProgress->Percent();
                strCompareRate = pProgress->RateText();
            }
        }
    });
    watch.start(5);
    Write(dlg, Qt::Key_I);
    watch.stop();
    arrStages.removeAll(QString());  // before the first report
    QCOMPARE(arrStages.value(arrStages.size() - 1), u"照合中"_qs);
    QVERIFY2(arrStages.size() == 1 || arrStages.first() == u"書き込み中"_qs,
             qPrintable(arrStages.join(u',')));
    QVERIFY(nFirstComparePercent >= 0 && nFirstComparePercent < 50);
    QCOMPARE(strCompareRate, QString());
    QVERIFY2(boxes.Texts().value(0).startsWith(u"ISOイメージファイルを作成しました（"_qs),
             qPrintable(boxes.Texts().value(0)));
}

void ImageWriteTest::BadOutputIsTold_data()
{
    QTest::addColumn<QString>("output");  // below the test's folder, or an absolute path
    QTest::addColumn<QString>("box");
    const QString strNothing = u"\n何も書き込んでいません。"_qs;
    QTest::newRow("device")
        << u"/dev/null"_qs
        << u"書き込み先はデバイスです。イメージはファイルにだけ書き込めます。"_qs + strNothing;
    QTest::newRow("folder") << u"folder"_qs
                            << u"書き込み先はフォルダーです。ファイル名を指定してください。"_qs +
                                   strNothing;
    QTest::newRow("read-only file")
        << u"readonly.iso"_qs
        << u"書き込み先のファイルは読み取り専用です。\n"_qs +
               QString::fromLocal8Bit(std::strerror(EACCES)) + strNothing;
    QTest::newRow("no such folder")
        << u"none/x.iso"_qs
        << u"書き込み先のフォルダーを使えません。\n"_qs +
               QString::fromLocal8Bit(std::strerror(ENOENT)) + strNothing;
}

// An output that cannot take the image is told with its reason, and stays as it was.
void ImageWriteTest::BadOutputIsTold()
{
    QFETCH(QString, output);
    UserFiles files;
    QDir().mkpath(files.dir.filePath(u"folder"_qs));
    MakeFile(files.dir.filePath(u"readonly.iso"_qs), "old");
    QFile::setPermissions(files.dir.filePath(u"readonly.iso"_qs),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    ShowCombination(dlg, files.arrPaths);
    SaveAnswer save(output.startsWith(u'/') ? output : files.dir.filePath(output));
    Write(dlg, Qt::Key_I);
    QTEST(boxes.Texts().value(0), "box");
    QFile readonly(files.dir.filePath(u"readonly.iso"_qs));
    QVERIFY(readonly.open(QIODevice::ReadOnly));
    QCOMPARE(readonly.readAll(), QByteArray("old"));
    QVERIFY(QFileInfo(files.dir.filePath(u"folder"_qs)).isDir());
    QCOMPARE(QDir(files.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"readonly.iso"_qs});
}

BRIMLO_TEST_MAIN(ImageWriteTest)
#include "image_write_thread_test.moc"
