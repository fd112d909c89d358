// Writing every disc of a plan through the window: numbered image files in a folder chosen once,
// each holding exactly the files its catalogue lines name (extracted again with osirrox); a
// cancel in the second disc that keeps the first; blank discs in turn through xorriso's
// pseudo-drive, asking for each after the first; the catalogue saved on its own with its names
// escaped; files already there, and the commands refused while no plan is listed.
#include <algorithm>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "data/image_charge.h"
#include "data/path_image.h"
#include "plan_tree_fixture.h"
#include "test_main.h"
#include "ui/drive_dlg.h"
#include "ui/platform/dialog_commands.h"
#include "ui/work_progress_dlg.h"
#include "write_fixture.h"

class PlanWriteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ImageFilesOfEveryDisc_data();
    void ImageFilesOfEveryDisc();
    void CancelInTheSecondDisc();
    void DiscsInTurn_data();
    void DiscsInTurn();
    void CatalogueOnItsOwn();
    void FilesAlreadyThere();
    void NoPlanListed();
};

namespace {

// Plans the data list's rows on discs of nTarget sectors and waits for the discs.
int Plan(CMainDlg& dlg, int nTarget)
{
    SetField(&dlg, kIdcSector, QString::number(nTarget));
    SendCommand(&dlg, kIdmPlanDiscs);
    [&] { QTRY_VERIFY(Idle(dlg)); }();
    return ResultRows(dlg);
}

struct CatalogueLine {
    QString strDisc;
    qint64 liSectors;
    QString strPath;
};

QList<CatalogueLine> ReadCatalogue(const QString& strFile)
{
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<CatalogueLine> arr;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> arrFields = line.split('\t');
        if (arrFields.size() != 3)
            return {};
        arr.append({QString::fromUtf8(arrFields[0]), arrFields[1].toLongLong(),
                    QString::fromUtf8(arrFields[2])});
    }
    return arr;
}

// What disc strDisc's image must hold by its catalogue lines: each file at its path below the
// parent of the dropped path it comes from.
QMap<QString, QByteArray> CataloguedImage(const QList<CatalogueLine>& arrLines,
                                          const QString& strDisc, const QStringList& arrDropped)
{
    QMap<QString, QByteArray> map;
    for (const CatalogueLine& line : arrLines) {
        if (line.strDisc != strDisc)
            continue;
        QFile file(line.strPath);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString& strDropped : arrDropped)
            if (line.strPath == strDropped || line.strPath.startsWith(strDropped + u'/'))
                map.insert(line.strPath.mid(QFileInfo(strDropped).path().size()), file.readAll());
    }
    return map;
}

}  // namespace

void PlanWriteTest::ImageFilesOfEveryDisc_data()
{
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("filesystem");  // kIdcFilesystem: the discs' images must fit the target
    QTest::newRow("whole files") << false << true;
    QTest::newRow("a folder split over the discs") << true << true;
    QTest::newRow("without the filesystem: refused") << true << false;
}

// Every disc to set_01.iso, set_02.iso, ... with set.txt beside them: each image holds exactly
// the files its catalogue lines name, each file of the data once in the catalogue with its own
// sectors, and the box says how many images were made and compared; every image fits the target.
// "書き込み..." then writes the selected disc alone, the same files. Planned without counting the
// filesystem, the first disc's image is larger than the target and nothing is written.
void PlanWriteTest::ImageFilesOfEveryDisc()
{
    QFETCH(bool, split);
    QFETCH(bool, filesystem);
    PhotoTree tree;
    QStringList arrDropped;
    if (split) {
        arrDropped = {tree.strRoot};
    } else {
        for (const char* psz : {"2019/01/a.jpg", "2019/02/c.jpg", "2020/03/g.jpg"})
            arrDropped << tree.strRoot + u'/' + QString::fromUtf8(psz);
    }
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg, arrDropped);
    BoxRecorder boxes;
    SetChecked(&dlg, kIdcFilesystem, filesystem);
    const int nTarget = PhotoTree::kDisc + (filesystem ? static_cast<int>(kImageFixedSectors) : 0);
    const int nDiscs = Plan(dlg, nTarget);
    QVERIFY(nDiscs >= 2);
    const QString strOut = tree.dir.filePath(u"out"_qs);
    QVERIFY(QDir().mkpath(strOut));
    SaveAnswer save(strOut + u"/set.iso"_qs);
    Write(dlg, Qt::Key_A);
    QVERIFY(save.strAsked.endsWith(u".iso"_qs));
    if (!filesystem) {
        QCOMPARE(boxes.Texts().size(), 1);
        QVERIFY2(
            boxes.Texts()[0].startsWith(u"1 / %1 枚目: イメージは "_qs.arg(nDiscs)) &&
                boxes.Texts()[0].contains(u"目標の %1 セクタより大きいため"_qs.arg(nTarget)) &&
                boxes.Texts()[0].endsWith(
                    u"\n「イメージで計算」をオンにして求め直すと、ファイルシステムの分も目標に収まります。"_qs),
            qPrintable(boxes.Texts()[0]));
        QCOMPARE(QDir(strOut).entryList(QDir::Files | QDir::Hidden), QStringList{u"set.txt"_qs});
        return;
    }
    QCOMPARE(
        boxes.Texts(),
        QStringList{
            u"ISOイメージファイル %1 個を作成しました。\nどれもファイルと照合し、違いはありませんでした。\nファイル一覧: %2"_qs
                .arg(nDiscs)
                .arg(strOut + u"/set.txt"_qs)});
    QStringList arrExpected{u"set.txt"_qs};
    for (int k = 1; k <= nDiscs; ++k)
        arrExpected << u"set_%1.iso"_qs.arg(k, 2, 10, QLatin1Char('0'));
    arrExpected.sort();
    QCOMPARE(QDir(strOut).entryList(QDir::Files | QDir::Hidden), arrExpected);

    const QList<CatalogueLine> arrLines = ReadCatalogue(strOut + u"/set.txt"_qs);
    QMap<QString, qint64> mapCatalogued;
    for (const CatalogueLine& line : arrLines)
        mapCatalogued.insert(line.strPath, line.liSectors);
    QMap<QString, qint64> mapFiles;
    for (const QString& strPath : arrDropped)
        for (const QString& strFile : FilesOf(strPath))
            mapFiles.insert(strFile, tree.mapSectors.value(strFile.mid(tree.strRoot.size() + 1)));
    QCOMPARE(mapCatalogued, mapFiles);
    QCOMPARE(arrLines.size(), mapFiles.size());  // no file twice
    for (int k = 0; k < nDiscs; ++k) {
        const QString strImage = strOut + u"/set_%1.iso"_qs.arg(k + 1, 2, 10, QLatin1Char('0'));
        const QMap<QString, QByteArray> mapImage =
            Extracted(strImage, tree.dir.filePath(u"x%1"_qs.arg(k)));
        QVERIFY(!mapImage.isEmpty());
        QCOMPARE(mapImage, CataloguedImage(arrLines, QString::number(k), arrDropped));
        QVERIFY(QFileInfo(strImage).size() <= qint64{nTarget} * 2048);
    }

    ClickResultRow(dlg, nDiscs - 1);
    const QString strDisc = Cell(dlg, nDiscs - 1, 4);
    boxes.Clear();
    SaveAnswer one(strOut + u"/one.iso"_qs);
    Write(dlg, Qt::Key_I);
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY2(boxes.Texts()[0].contains(u"違いはありませんでした。"_qs),
             qPrintable(boxes.Texts()[0]));
    QCOMPARE(Extracted(strOut + u"/one.iso"_qs, tree.dir.filePath(u"one"_qs)),
             CataloguedImage(arrLines, strDisc, arrDropped));
}

// The first disc a small file (forced there), the second 4 GB of a sparse file (the filesystem
// counted, so that each image fits the target): a cancel at the second disc's first report keeps
// the first image, leaves nothing of the second, and says so.
void PlanWriteTest::CancelInTheSecondDisc()
{
    QTemporaryDir dir;
    const QString strSmall = dir.filePath(u"small.txt"_qs);
    MakeFile(strSmall, QByteArray(20 * 2048, 's'));
    const QString strBig = dir.filePath(u"big.bin"_qs);
    {
        QFile file(strBig);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(std::int64_t{4} << 30));
    }
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg, {strSmall, strBig});
    SelectDataRows(dlg, {0});
    SetChecked(&dlg, kIdcForceSelected, true);
    SetChecked(&dlg, kIdcFilesystem, true);
    BoxRecorder boxes;
    // The big file's image fits the target, with the small one's it does not.
    const std::uint32_t dwBig =
        MeasurePathForImage(QFile::encodeName(strBig).toStdString()).dwImage;
    QCOMPARE(Plan(dlg, static_cast<int>(kImageFixedSectors + dwBig + 5)), 2);
    const QString strOut = dir.filePath(u"out"_qs);
    QVERIFY(QDir().mkpath(strOut));
    SaveAnswer save(strOut + u"/set.iso"_qs);

    QString strWhat;
    int nWhole = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* p = qobject_cast<CWorkProgressDlg*>(QApplication::activeModalWidget());
        if (!p || !p->WhatText().contains(u"（2 / 2 枚目）"_qs) || p->ProgressCount() == 0)
            return;
        watch.stop();
        strWhat = p->WhatText();
        nWhole = p->WholePercent();
        QTest::mouseClick(p->findChild<QPushButton*>(), Qt::LeftButton);
    });
    watch.start(5);
    Write(dlg, Qt::Key_A);
    QCOMPARE(strWhat, u"ISOイメージファイルを作成しています（2 / 2 枚目）。\n%1"_qs.arg(
                          strOut + u"/set_02.iso"_qs));
    QVERIFY2(nWhole >= 0 && nWhole < 100, qPrintable(QString::number(nWhole)));
    QCOMPARE(
        boxes.Texts(),
        QStringList{
            u"2 / 2 枚目: 書き込みを中止しました。ISOイメージファイルは作成されていません。\n1 枚目までは書き込み済みです。"_qs});
    QCOMPARE(QDir(strOut).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"set.txt"_qs, u"set_01.iso"_qs}));
    QCOMPARE(Extracted(strOut + u"/set_01.iso"_qs, dir.filePath(u"x"_qs)),
             ExpectedImage({strSmall}));
}

void PlanWriteTest::DiscsInTurn_data()
{
    QTest::addColumn<QString>("answer");  // to the prompt for the second disc
    QTest::newRow("both discs") << u"ok"_qs;
    QTest::newRow("stopped at the second") << u"cancel"_qs;
    QTest::newRow("the progress cancelled meanwhile") << u"progress"_qs;
}

// Onto xorriso's pseudo-drive on a file: the drive is chosen once, before the second disc the
// user is asked for it (and takes the first out: the file is moved aside), and each "disc" holds
// its disc's rows.
void PlanWriteTest::DiscsInTurn()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QStringList arrPaths = {dir.filePath(u"a.bin"_qs), dir.filePath(u"b.bin"_qs)};
    MakeFile(arrPaths[0], QByteArray(60 * 2048, 'a'));
    MakeFile(arrPaths[1], QByteArray(50 * 2048, 'b'));
    XorrisoPath xorriso;
    const QString strDisc = dir.filePath(u"disc"_qs);
    const QString strFirst = dir.filePath(u"first"_qs);
    xorriso.Report(u"devices"_qs, "0  -dev 'stdio:" + QFile::encodeName(strDisc) +
                                      "' rwrw-- :  'Brimlo' 'Pseudo' \n");
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg, arrPaths);
    SetChecked(&dlg, kIdcFilesystem, true);  // so that each disc's image fits the target
    const QString strPrompt =
        u"2 / 2 枚目の空のディスクを stdio:%1 に入れて、OK を押してください。"_qs.arg(strDisc);
    BoxRecorder boxes([&](const QString& strText) {
        if (strText != strPrompt)
            return int(kIdOk);
        if (answer == u"cancel"_qs)
            return int(kIdCancel);
        if (answer == u"progress"_qs) {
            for (QWidget* pWidget : QApplication::topLevelWidgets())
                if (auto* pProgress = qobject_cast<CWorkProgressDlg*>(pWidget))
                    pProgress->reject();
            return int(kIdOk);
        }
        QFile::rename(strDisc, strFirst);
        return int(kIdOk);
    });
    QCOMPARE(Plan(dlg, static_cast<int>(kImageFixedSectors) + 100), 2);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* pDrive = qobject_cast<CDriveDlg*>(QApplication::activeModalWidget()))
            QTest::mouseClick(GetDlgItem(pDrive, 1), Qt::LeftButton);
    });
    watch.start(10);
    Write(dlg, Qt::Key_B);
    watch.stop();
    if (answer != u"ok"_qs) {
        QCOMPARE(boxes.Texts(),
                 (QStringList{strPrompt,
                              u"書き込みを中止しました。\n1 枚目までは書き込み済みです。"_qs}));
        QCOMPARE(Extracted(strDisc, dir.filePath(u"x1"_qs)), ExpectedImage({arrPaths[0]}));
        return;
    }
    QCOMPARE(
        boxes.Texts(),
        (QStringList{
            strPrompt,
            u"ディスク 2 枚に書き込みました。\nどれもファイルと照合し、違いはありませんでした。"_qs}));
    QCOMPARE(Extracted(strFirst, dir.filePath(u"x1"_qs)), ExpectedImage({arrPaths[0]}));
    QCOMPARE(Extracted(strDisc, dir.filePath(u"x2"_qs)), ExpectedImage({arrPaths[1]}));
}

// Saved on its own: a line per file in disc order, the rows left out last with "-", and a tab,
// a newline and a backslash in a name escaped.
void PlanWriteTest::CatalogueOnItsOwn()
{
    QTemporaryDir dir;
    MakeFile(dir.filePath(u"tab\there"_qs), QByteArray(3000, 't'));    // 2 sectors
    MakeFile(dir.filePath(u"f/new\nline"_qs), QByteArray(2048, 'n'));  // 1
    MakeFile(dir.filePath(u"f/back\\slash"_qs), QByteArray(1, 'b'));   // 1
    MakeFile(dir.filePath(u"huge"_qs), QByteArray(9 * 2048, 'h'));     // 9: left out
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg,
                {dir.filePath(u"tab\there"_qs), dir.filePath(u"f"_qs), dir.filePath(u"huge"_qs)});
    BoxRecorder boxes;
    QCOMPARE(Plan(dlg, 3), 2);
    // Each file's disc as the details pane shows it, a folder there standing for its files.
    QMap<QString, QByteArray> mapDisc;
    for (int nRow = 0; nRow < 2; ++nRow) {
        ClickResultRow(dlg, nRow);
        for (const QString& strPath : DetailColumn(dlg, 4))
            for (const QString& strFile : FilesOf(strPath))
                mapDisc.insert(strFile, Cell(dlg, nRow, 4).toUtf8());
    }
    boxes.Clear();
    const QString strFile = dir.filePath(u"list.txt"_qs);
    SaveAnswer save(strFile);
    Write(dlg, Qt::Key_L);
    QVERIFY(save.strAsked.endsWith(u".txt"_qs));
    QCOMPARE(boxes.Texts(), QStringList{u"ファイル一覧を保存しました（4 ファイル）。"_qs});
    const QByteArray strDir = QFile::encodeName(dir.path());
    const auto line = [&](const char* pszFile, const char* pszSectors,
                          const char* pszEscaped) -> QByteArray {
        return mapDisc.value(dir.filePath(QString::fromUtf8(pszFile)), "-") + '\t' + pszSectors +
               '\t' + strDir + '/' + pszEscaped;
    };
    QList<QByteArray> arrExpected = {
        line("tab\there", "2", "tab\\there"), line("f/back\\slash", "1", "f/back\\\\slash"),
        line("f/new\nline", "1", "f/new\\nline"), line("huge", "9", "huge")};
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray strText = file.readAll();
    QVERIFY(strText.endsWith('\n'));
    QList<QByteArray> arrLines = strText.chopped(1).split('\n');
    // In disc order, the rows left out last.
    QByteArrayList arrDiscs;
    for (const QByteArray& str : arrLines)
        arrDiscs << str.left(str.indexOf('\t'));
    QCOMPARE(arrDiscs.last(), QByteArray("-"));
    QVERIFY(std::is_sorted(arrDiscs.begin(), arrDiscs.end() - 1));
    std::sort(arrLines.begin(), arrLines.end());
    std::sort(arrExpected.begin(), arrExpected.end());
    QCOMPARE(arrLines, arrExpected);
}

// Files of the names to write already there: the user is asked once, and No leaves them as
// they were and writes nothing.
void PlanWriteTest::FilesAlreadyThere()
{
    QTemporaryDir dir;
    const QStringList arrPaths = {dir.filePath(u"a"_qs), dir.filePath(u"b"_qs)};
    MakeFile(arrPaths[0], QByteArray(60 * 2048, 'a'));
    MakeFile(arrPaths[1], QByteArray(50 * 2048, 'b'));
    MakeFile(dir.filePath(u"out/set_02.iso"_qs), "old");
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg, arrPaths);
    BoxRecorder boxes([](const QString&) { return int(kIdNo); });
    QCOMPARE(Plan(dlg, 100), 2);
    SaveAnswer save(dir.filePath(u"out/set.iso"_qs));
    Write(dlg, Qt::Key_A);
    QCOMPARE(boxes.Texts(), QStringList{u"次のファイルは既にあります。置き換えますか？\n%1"_qs.arg(
                                dir.filePath(u"out/set_02.iso"_qs))});
    QCOMPARE(QDir(dir.filePath(u"out"_qs)).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"set_02.iso"_qs});
    QCOMPARE(ReadTree(dir.filePath(u"out/set_02.iso"_qs)).value(QString()), QByteArray("old"));
}

// The listed search's results are no plan: the commands for every disc are offered disabled and
// do nothing when sent.
void PlanWriteTest::NoPlanListed()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddDataRow(dlg, u"a"_qs, 5);
    SearchHere(dlg, 10);
    BoxRecorder boxes;
    SaveAnswer save(QStringLiteral("/nonexistent/set.iso"));
    const QWidget* pButton = GetDlgItem(&dlg, kIdcWrite);
    QList<bool> arrEnabled;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        for (const QAction* pAction : pMenu->actions())
            arrEnabled << pAction->isEnabled();
        pMenu->close();
    });
    Click(&dlg, kIdcWrite);
    QCOMPARE(arrEnabled, (QList<bool>{true, true, false, false, false}));
    Q_UNUSED(pButton);
    for (int nId : {kIdmWriteAllImageFiles, kIdmWriteAllDiscs, kIdmSaveCatalogue})
        SendCommand(&dlg, nId);
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(save.strAsked, QString());
}

BRIMLO_TEST_MAIN(PlanWriteTest)
#include "plan_write_thread_test.moc"
