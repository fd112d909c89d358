// The plan over several discs in the window: the data list's command, the discs listed as results
// (cells, details pane, drag out, removal), the proof in the status field and the tip, rows left
// out with a message, sorts and filters on the discs, the next search replacing them, progress
// and the stop while it runs, and the starts that are refused.
#include <QDrag>
#include <QMimeData>
#include <QRegularExpression>

#include "plan/disc_plan.h"
#include "search/search_start.h"
#include "test_main.h"
#include "thread_hold.h"
#include "ui/platform/dialog_commands.h"
#include "plan_tree_fixture.h"
#include "window_fixture.h"

namespace {

const QString kPlanItem = QStringLiteral("複数ディスクに振り分け");

QString Name(int i)
{
    return QString(QChar(u'a' + static_cast<char16_t>(i)));
}

// Rows "a", "b", ...; each row's MByte text is its name, so that the details column names them.
void AddRows(CMainDlg& dlg, const QList<int>& arrSizes)
{
    for (int i = 0; i < arrSizes.size(); ++i)
        AddDataRow(dlg, Name(i), static_cast<std::uint32_t>(arrSizes[i]), Name(i));
}

SeenMenu PlanFromTheMenu(CMainDlg& dlg)
{
    return RightClickMenu(dlg.DataList()->viewport(), QPoint(5, 5), kPlanItem);
}

// The discs as the engine plans them for the same rows, each as its items' names joined by "+".
QStringList EngineDiscs(const QList<int>& arrSizes, const QList<int>& arrForced,
                        std::uint32_t dwTarget)
{
    std::vector<DataRecord> arrRows(static_cast<std::size_t>(arrSizes.size()));
    for (int i = 0; i < arrSizes.size(); ++i) {
        arrRows[static_cast<std::size_t>(i)].nImage = i;
        arrRows[static_cast<std::size_t>(i)].dwSector = static_cast<std::uint32_t>(arrSizes[i]);
        arrRows[static_cast<std::size_t>(i)].strName = Name(i).toStdString();
    }
    static ItemTable table;
    const BuildResult build =
        table.BuildItemTable(arrRows, std::vector<int>(arrForced.begin(), arrForced.end()),
                             !arrForced.isEmpty(), dwTarget);
    const DiscPlan plan =
        MakeDiscPlan(std::vector<std::uint32_t>(g_dwSize + 1, g_dwSize + 1 + g_dwSize[0]),
                     build.nForced, dwTarget);
    QStringList arrDiscs;
    for (const PlanDisc& disc : plan.arrDiscs) {
        QStringList arrNames;
        for (int nPos : disc.arrPos)
            arrNames << QString::fromStdString(table.m_pOrder[nPos]->strName);
        arrDiscs << arrNames.join(u'+');
    }
    return arrDiscs;
}

}  // namespace

class PlanWindowThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { ReleaseAndClear(); }
    void DiscsListedAsResults_data();
    void DiscsListedAsResults();
    void FolderLargerThanADisc_data();
    void FolderLargerThanADisc();
    void AFolderThatCannotBeSplit();
    void SortsFiltersAndTheNextSearch();
    void ProgressAndStop();
    void NotWhileASearchRuns();
    void RefusedStarts_data();
    void RefusedStarts();
};

void PlanWindowThreadTest::DiscsListedAsResults_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("forced");  // rows selected with kIdcForceSelected ticked
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("bound");        // the least number of discs, in the note
    QTest::addColumn<QString>("leftOut");  // the message, "" for none
    // 30 sectors on discs of 10: the bound is 3.
    QTest::newRow("at the bound") << QList<int>{6, 4, 5, 5, 3, 7} << QList<int>{} << 10 << 3
                                  << QString();
    QTest::newRow("forced rows on the first disc")
        << QList<int>{6, 4, 5, 5, 3, 7} << QList<int>{1, 4} << 10 << 3 << QString();
    QTest::newRow("rows larger than the target")
        << QList<int>{12, 4, 5, 15} << QList<int>{} << 10 << 1
        << QStringLiteral("目標より大きいため、次のデータは振り分けから除きました。\n"
                          "d（d MByte）\na（a MByte）");
    QTest::newRow("data below the target: one disc")
        << QList<int>{3, 4} << QList<int>{} << 100 << 1 << QString();
}

void PlanWindowThreadTest::DiscsListedAsResults()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, forced);
    QFETCH(int, target);
    QFETCH(int, bound);
    QFETCH(QString, leftOut);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddRows(dlg, sizes);
    SetField(&dlg, kIdcSector, QString::number(target));
    SelectDataRows(dlg, std::vector<int>(forced.begin(), forced.end()));
    SetChecked(&dlg, kIdcForceSelected, !forced.isEmpty());
    BoxRecorder boxes;
    const SeenMenu menu = PlanFromTheMenu(dlg);
    QCOMPARE(menu.arrTexts,
             (QStringList{QStringLiteral("削除"), QStringLiteral("ファイルを追加..."),
                          QStringLiteral("フォルダを追加..."), kPlanItem}));
    QCOMPARE(menu.arrEnabled, (QList<bool>{true, true, true, true}));
    QTRY_VERIFY(Idle(dlg));

    const QStringList arrDiscs = EngineDiscs(sizes, forced, static_cast<std::uint32_t>(target));
    QCOMPARE(Column(dlg, 3), arrDiscs);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(arrDiscs.size()));
    // Before any search the status field stays empty and the button keeps its mnemonic.
    QCOMPARE(FieldText(&dlg, kIdcStatus), QString());
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索(&F)"));
    QVERIFY2(RunNote(dlg).startsWith(
                 QStringLiteral("ディスク %1 枚に振り分けました。").arg(arrDiscs.size())),
             qPrintable(RunNote(dlg)));
    QVERIFY2(RunNote(dlg).contains(QStringLiteral("切り上げ）: %1 枚").arg(bound)),
             qPrintable(RunNote(dlg)));
    QCOMPARE(boxes.Texts(), leftOut.isEmpty() ? QStringList{} : QStringList{leftOut});
    QStringList arrAll;  // every row on exactly one disc, but those left out
    for (int nRow = 0; nRow < arrDiscs.size(); ++nRow) {
        QCOMPARE(Cell(dlg, nRow, 4), QString::number(nRow));
        const QStringList arrNames = arrDiscs[nRow].split(u'+');
        int nTotal = 0;
        for (const QString& strName : arrNames)
            nTotal += sizes[strName[0].unicode() - u'a'];
        QCOMPARE(Cell(dlg, nRow, 1), QString::number(target - nTotal));
        QCOMPARE(Cell(dlg, nRow, 2), QString::number(arrNames.size()));
        arrAll << arrNames;
        // The details pane, per disc, as for a result.
        ClickResultRow(dlg, nRow);
        QCOMPARE(DetailColumn(dlg, 0), arrNames);
        QCOMPARE(FieldText(&dlg, kIdcDetailByte), QString::number(nTotal * 2048));
        QCOMPARE(dlg.DetailShown().eKind, DetailKind::kPlanDisc);
        QCOMPARE(dlg.DetailShown().nIndex, nRow);
    }
    for (int nForced : forced)
        QVERIFY(arrDiscs[0].split(u'+').contains(Name(nForced)));
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(arrAll.count(Name(i)), sizes[i] > target ? 0 : 1);

    // The drag out and the removal take the shown disc's files.
    dlg.DetailList()->selectAll();
    Q_EMIT dlg.DetailList()->beginDrag();
    const QList<QDrag*> arrDrags = dlg.DetailList()->findChildren<QDrag*>();
    QVERIFY(!arrDrags.isEmpty());
    QStringList arrPaths;
    for (const QString& strName : arrDiscs.last().split(u'+'))
        arrPaths << QStringLiteral("/data/") + strName;
    QCOMPARE(arrDrags.last()->mimeData()->text(), arrPaths.join(u'\n'));
    const int nRowsBefore = dlg.DataList()->topLevelItemCount();
    Click(&dlg, kIdcRemoveDetailFromData);
    QCOMPARE(dlg.DataList()->topLevelItemCount(), nRowsBefore - arrDiscs.last().split(u'+').size());
}

void PlanWindowThreadTest::FolderLargerThanADisc_data()
{
    QTest::addColumn<bool>("huge");  // with a file larger than a disc in the folder
    QTest::newRow("every file fits") << false;
    QTest::newRow("a file larger than a disc") << true;
}

// One folder of 220 sectors dropped as one row, planned on discs of 100: it is split, every file
// lands on exactly one disc (a folder on a disc standing for all of its files), each disc shows
// its pieces by their path below the row, and the file larger than a disc is named, left out,
// and never counted as planned.
void PlanWindowThreadTest::FolderLargerThanADisc()
{
    QFETCH(bool, huge);
    PhotoTree tree(huge);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg, {tree.strRoot});
    SetField(&dlg, kIdcSector, QString::number(PhotoTree::kDisc));
    BoxRecorder boxes;
    PlanFromTheMenu(dlg);
    QTRY_VERIFY(Idle(dlg));

    const int nDiscs = ResultRows(dlg);
    QVERIFY2(nDiscs >= 3, qPrintable(RunNote(dlg)));
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(nDiscs));
    QMap<QString, int> mapPlaced;  // each file by its path below the folder: the discs it is on
    for (int nRow = 0; nRow < nDiscs; ++nRow) {
        QCOMPARE(Cell(dlg, nRow, 2), QStringLiteral("1"));  // the split row, on every disc
        ClickResultRow(dlg, nRow);
        QVERIFY(dlg.DetailList()->topLevelItemCount() > 0);
        QVERIFY(FieldText(&dlg, kIdcDetailByte).toLongLong() <= PhotoTree::kDisc * 2048);
        const QStringList arrNames = DetailColumn(dlg, 0);
        const QStringList arrPaths = DetailColumn(dlg, 4);
        for (int i = 0; i < arrPaths.size(); ++i) {
            QVERIFY2(arrPaths[i].startsWith(tree.strRoot + u'/'), qPrintable(arrPaths[i]));
            const QString strBelow = arrPaths[i].mid(tree.strRoot.size() + 1);
            QCOMPARE(arrNames[i], QStringLiteral("photos/") + strBelow);
            for (const QString& strFile : FilesOf(arrPaths[i]))
                ++mapPlaced[strFile.mid(tree.strRoot.size() + 1)];
        }
    }
    // Each disc holds only part of the row: removing a disc's items from the data keeps it.
    Click(&dlg, kIdcRemoveDetailFromData);
    QCOMPARE(dlg.DataList()->topLevelItemCount(), 1);
    QMap<QString, int> mapExpected;
    for (auto it = tree.mapSectors.begin(); it != tree.mapSectors.end(); ++it)
        if (it.value() <= PhotoTree::kDisc)
            mapExpected.insert(it.key(), 1);
    QCOMPARE(mapPlaced, mapExpected);
    QVERIFY2(RunNote(dlg).contains(QStringLiteral("分けたフォルダ: ")), qPrintable(RunNote(dlg)));

    if (!huge) {
        QCOMPARE(boxes.Texts(), QStringList{});
        QVERIFY2(!RunNote(dlg).contains(QStringLiteral("除いた")), qPrintable(RunNote(dlg)));
        return;
    }
    QCOMPARE(boxes.Texts(),
             QStringList{QStringLiteral("目標より大きいため、次のデータは振り分けから除きました。\n"
                                        "photos/2020/03/big.mov（0 MByte）")});
    QCOMPARE(boxes.Boxes()[0].strDetail, QStringLiteral("photos/2020/03/big.mov（0 MByte）\n"));
    QVERIFY2(RunNote(dlg).startsWith(
                 QStringLiteral(
                     "ディスク %1 枚に振り分けました。目標より大きいデータ 1 件は含みません。")
                     .arg(nDiscs)),
             qPrintable(RunNote(dlg)));
    QVERIFY2(RunNote(dlg).endsWith(QStringLiteral("\n目標より大きいため除いたデータ: 1 件")),
             qPrintable(RunNote(dlg)));
}

// A folder that must be split but is gone since it was dropped: the plan fails with a box that
// names it, and lists nothing.
void PlanWindowThreadTest::AFolderThatCannotBeSplit()
{
    PhotoTree tree;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropAndWait(dlg, {tree.strRoot});
    QVERIFY(QDir(tree.strRoot).removeRecursively());
    SetField(&dlg, kIdcSector, QString::number(PhotoTree::kDisc));
    BoxRecorder boxes;
    PlanFromTheMenu(dlg);
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(boxes.Texts().size(), 1);
    const QString strBox = boxes.Texts()[0];
    QVERIFY2(strBox.startsWith(QStringLiteral("フォルダを分けられませんでした。\n")) &&
                 strBox.contains(tree.strRoot),
             qPrintable(strBox));
    QCOMPARE(boxes.Boxes()[0].nType, unsigned(kMbOk | kMbIconError));
    QCOMPARE(ResultRows(dlg), 0);
    QCOMPARE(RunNote(dlg), strBox);
    QCOMPARE(FieldText(&dlg, kIdcStatus), QString());  // the status field keeps the searches' times
}

// The discs sort and filter as results do, Undo brings them all back, and the next search
// lists its results in their place.
void PlanWindowThreadTest::SortsFiltersAndTheNextSearch()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddRows(dlg, {6, 4, 5, 5, 3, 2});  // 25 sectors on discs of 10: three discs, the last 5
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    PlanFromTheMenu(dlg);
    QTRY_VERIFY(Idle(dlg));
    const QStringList arrDiscs = Column(dlg, 3);
    QCOMPARE(arrDiscs.size(), 3);
    QCOMPARE(Column(dlg, 4), Split("0|1|2"));

    ClickHeader(dlg, 0);  // by total: ascending in the array, shown last first
    ClickHeader(dlg, 0);  // shown first to last: the smallest total first
    QCOMPARE(Cell(dlg, 0, 4), QStringLiteral("2"));
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));
    ClickHeader(dlg, 3);  // the order planned
    QCOMPARE(Column(dlg, 4), Split("0|1|2"));

    SelectDataRows(dlg, {5});  // f: on one disc only
    Click(&dlg, kIdcExtract);
    QCOMPARE(ResultRows(dlg), 1);
    QVERIFY(Cell(dlg, 0, 3).split(u'+').contains(QStringLiteral("f")));
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("1"));
    Click(&dlg, kIdcExclude);  // Exclude f, from all discs
    QCOMPARE(ResultRows(dlg), 2);
    Click(&dlg, kIdcUndo);
    QCOMPARE(Column(dlg, 3), arrDiscs);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("3"));

    dlg.DataList()->clearSelection();
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(AllEnded(dlg));
    QVERIFY(ResultRows(dlg) > 3);
    Click(&dlg, kIdcUndo);  // Undo lists the search's results, no disc
    QCOMPARE(ResultRows(dlg), g_nFound.load());
    QVERIFY(RunNote(dlg).startsWith(QStringLiteral("一覧の組み合わせ: ")));
    ClickResultRow(dlg, 0);
    QCOMPARE(dlg.DetailShown().eKind, DetailKind::kResult);

    // A plan after a search leaves the search's time and the button as the search left them.
    const QString strTime = FieldText(&dlg, kIdcStatus);
    QVERIFY(IsElapsedText(strTime));
    PlanFromTheMenu(dlg);
    QTRY_VERIFY(AllEnded(dlg));
    QCOMPARE(ResultRows(dlg), 3);
    QCOMPARE(FieldText(&dlg, kIdcStatus), strTime);
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索"));
}

// Held at its start, the plan shows its progress once a second, the window answers, the menu
// item waits for it, and the Search button stops it: nothing is listed.
void PlanWindowThreadTest::ProgressAndStop()
{
    CMainDlg dlg;
    const ReleaseAtEnd release;
    ShowAndActivate(&dlg);
    AddRows(dlg, {6, 4, 5, 5, 3, 2});
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    HoldThreads();
    PlanFromTheMenu(dlg);
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("中断"));
    QCOMPARE(RunNote(dlg), QStringLiteral("振り分け中"));
    QTRY_COMPARE(RunNote(dlg), QStringLiteral("振り分け中 0%"));
    QCOMPARE(FieldText(&dlg, kIdcStatus), QString());
    QCOMPARE(PlanFromTheMenu(dlg).arrEnabled, (QList<bool>{true, true, true, false}));
    ClickHeader(dlg, 0);  // the window answers
    const QString strSortTime = FieldText(&dlg, kIdcStatus);
    QVERIFY(IsElapsedText(strSortTime));
    dlg.OnJobTimer();
    QCOMPARE(FieldText(&dlg, kIdcStatus), strSortTime);

    Click(&dlg, kIdcSearch);
    ReleaseHeldThreads();
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索(&F)"));
    QCOMPARE(ResultRows(dlg), 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("0"));
    QCOMPARE(RunNote(dlg), Text(kTextPlanCancelled));
    QCOMPARE(FieldText(&dlg, kIdcStatus), strSortTime);
    QCOMPARE(PlanFromTheMenu(dlg).arrEnabled, (QList<bool>{true, true, true, true}));
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(ResultRows(dlg), 3);  // the item planned again
}

// While the worker is held the search runs: the plan is offered disabled and does nothing.
void PlanWindowThreadTest::NotWhileASearchRuns()
{
    CMainDlg dlg;
    const ReleaseAtEnd release;
    ShowAndActivate(&dlg);
    AddRows(dlg, {6, 4, 5, 5});
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    HoldThreads();
    Click(&dlg, kIdcSearch);
    QCOMPARE(PlanFromTheMenu(dlg).arrEnabled, (QList<bool>{true, true, true, false}));
    SendCommand(&dlg, kIdmPlanDiscs);
    QCOMPARE(dlg.Listed(), CMainDlg::ListedKind::kSearch);
    ReleaseHeldThreads();
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(ResultRows(dlg), 4);
}

void PlanWindowThreadTest::RefusedStarts_data()
{
    QTest::addColumn<int>("rows");  // rows of 5 sectors
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("force");   // rows 0 and 1 forced
    QTest::addColumn<QString>("box");  // "" for none
    QTest::newRow("no rows") << 0 << "10" << false << "";
    QTest::newRow("no target") << 3 << "" << false << "";
    QTest::newRow("255 rows") << 255 << "10" << false << Text(kTextTooManyRows);
    QTest::newRow("forced rows over the target") << 3 << "9" << true << Text(kTextForcedOverTarget);
}

// Refused as a search is refused; nothing runs and nothing is listed.
void PlanWindowThreadTest::RefusedStarts()
{
    QFETCH(int, rows);
    QFETCH(QString, target);
    QFETCH(bool, force);
    QFETCH(QString, box);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    for (int i = 0; i < rows; ++i)
        AddDataRow(dlg, QString::number(i), 5);
    SetField(&dlg, kIdcSector, target);
    if (force)
        SelectDataRows(dlg, {0, 1});
    SetChecked(&dlg, kIdcForceSelected, force);
    BoxRecorder boxes;
    SendCommand(&dlg, kIdmPlanDiscs);
    QCOMPARE(boxes.Texts(), box.isEmpty() ? QStringList{} : QStringList{box});
    QVERIFY(!dlg.IsJobRunning());
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索(&F)"));
    QCOMPARE(ResultRows(dlg), 0);
}

BRIMLO_TEST_MAIN(PlanWindowThreadTest)
#include "plan_window_thread_test.moc"
