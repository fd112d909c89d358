// The Search button with the worker running: searches that run to their end or to the limit,
// an abort, the count and the end arriving while another dialog is open, a store that runs out
// of memory, filters while the worker appends, and closing the window in the middle of it all.
#include <QRegularExpression>

#include <algorithm>

#include "search/search_start.h"
#include "test_main.h"
#include "thread_hold.h"
#include "ui/size_dlg.h"
#include "window_fixture.h"

class SearchWindowThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ClearResults();
        g_nFound.store(0);
        g_cbBudgetLimit = static_cast<std::size_t>(-1);
    }
    void RunsToItsEnd_data();
    void RunsToItsEnd();
    void Abort();
    void AbortOfAWorkerThatDoesNotEnd();
    void CountAndEndWhileAnotherDialogIsOpen();
    void StoreOutOfMemory();
    void FiltersWhileSearching();
    void ClosingDuringASearch_data();
    void ClosingDuringASearch();
};

void SearchWindowThreadTest::RunsToItsEnd_data()
{
    QTest::addColumn<QString>("sizes");  // the rows; each row's MByte text is its position
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("forced");  // rows selected with kIdcForceSelected ticked
    QTest::addColumn<int>("limit");       // 0: kIdcLimit not ticked
    QTest::addColumn<QString>("shown");   // the details column of every result
    // 6, 4, 5, 5 and 10 find r0+r1, r2+r3, r2+r1, r3+r1 in that order.
    QTest::newRow("no limit") << "6 4 5 5" << 10 << "" << 0 << "0+1 2+3 2+1 3+1";
    QTest::newRow("limit 1: the first found") << "6 4 5 5" << 10 << "" << 1 << "0+1";
    QTest::newRow("limit above the count") << "6 4 5 5" << 10 << "" << 1000000 << "0+1 2+3 2+1 3+1";
    QTest::newRow("data total equal to the target") << "6 4" << 10 << "" << 0 << "0+1";
    QTest::newRow("forced rows equal to the target") << "6 4 5 5" << 10 << "0 1" << 0 << "0+1";
    QTest::newRow("forced row") << "6 4 5 5" << 10 << "2" << 0 << "2+3 2+1";
    QTest::newRow("nothing fits") << "20 30" << 10 << "" << 0 << "";
    QTest::newRow("254 rows") << "254x1" << 254 << "" << 0 << "-";
}

void SearchWindowThreadTest::RunsToItsEnd()
{
    QFETCH(QString, sizes);
    QFETCH(int, target);
    QFETCH(QString, forced);
    QFETCH(int, limit);
    QFETCH(QString, shown);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    if (sizes == QStringLiteral("254x1")) {
        for (int i = 0; i < 254; ++i)
            AddDataRow(dlg, QString::number(i), 1);
    } else {
        const QStringList arrSizes = sizes.split(u' ');
        for (int i = 0; i < arrSizes.size(); ++i)
            AddDataRow(dlg, QString::number(i), arrSizes[i].toUInt(), QString::number(i));
    }
    SetField(&dlg, kIdcSector, QString::number(target));
    std::vector<int> arrForced;
    for (const QString& str : forced.split(u' ', Qt::SkipEmptyParts))
        arrForced.push_back(str.toInt());
    SelectDataRows(dlg, arrForced);
    SetChecked(&dlg, kIdcForceSelected, !arrForced.empty());
    SetChecked(&dlg, kIdcLimit, limit != 0);
    SetField(&dlg, kIdcLimitCount, QString::number(limit));
    BoxRecorder boxes;

    Click(&dlg, kIdcSearch);
    // Running until the end is taken in: the list stays empty meanwhile.
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("中断"));
    QCOMPARE(FieldText(&dlg, kIdcStatus), QStringLiteral("検索中"));
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("0"));
    QCOMPARE(ResultRows(dlg), 0);
    QVERIFY(dlg.Worker().IsHeld());
    QTRY_VERIFY(Idle(dlg));

    QVERIFY(boxes.Boxes().empty());
    QVERIFY(!dlg.Worker().IsHeld());
    QVERIFY(!dlg.IsCounting());
    if (shown == QStringLiteral("-")) {
        QCOMPARE(Column(dlg, 2), QStringList{QStringLiteral("254")});
    } else {
        QCOMPARE(Column(dlg, 3).join(u' '), shown);
    }
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(ResultRows(dlg)));
    QVERIFY2(IsElapsedText(FieldText(&dlg, kIdcStatus)), qPrintable(FieldText(&dlg, kIdcStatus)));
}

void SearchWindowThreadTest::Abort()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddLongSearch(dlg);
    BoxRecorder boxes;
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(g_nFound.load() > 1000);
    QCOMPARE(ResultRows(dlg), 0);

    Click(&dlg, kIdcSearch);  // abort: the worker has ended when the click returns
    QVERIFY(!dlg.IsCounting());
    QVERIFY(!dlg.Worker().IsRunning());
    QVERIFY(boxes.Boxes().empty());
    const int nFound = g_nFound.load();
    QTRY_VERIFY(Idle(dlg));
    // The leading part found up to the abort, in the order found.
    QCOMPARE(ResultRows(dlg), nFound);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(nFound));
    QCOMPARE(Cell(dlg, 0, 4), QStringLiteral("0"));
    QCOMPARE(Cell(dlg, nFound - 1, 4), QString::number(nFound - 1));
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));

    // A new search after it starts from an empty store.
    SetChecked(&dlg, kIdcLimit, true);
    SetField(&dlg, kIdcLimitCount, QStringLiteral("5"));
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(Column(dlg, 4), Split("0|1|2|3|4"));
}

namespace {

// One of the window's delays shortened for a test, and restored after it.
class ShortDelay {
public:
    ShortDelay(int* pnMs, int nMs) : m_pnMs(pnMs), m_nWas(*pnMs) { *pnMs = nMs; }
    ~ShortDelay() { *m_pnMs = m_nWas; }
    ShortDelay(const ShortDelay&) = delete;
    ShortDelay& operator=(const ShortDelay&) = delete;

private:
    int* m_pnMs;
    int m_nWas;
};

}  // namespace

void SearchWindowThreadTest::AbortOfAWorkerThatDoesNotEnd()
{
    const ShortDelay wait(&CMainDlg::s_nAbortWaitMs, 50);  // the worker is held: any wait is vain
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddLongSearch(dlg);
    HoldThreads();
    Click(&dlg, kIdcSearch);
    BoxRecorder boxes;
    Click(&dlg, kIdcSearch);  // waits for the worker, in vain
    QCOMPARE(boxes.Texts(),
             QStringList{QStringLiteral("ワーカースレッドの終了を確認できませんでした。\r\n"
                                        "このソフトの再起動を推奨します。")});
    QCOMPARE(boxes.Boxes()[0].nType, unsigned(kMbOk | kMbIconError));
    // Still aborting: the worker is held, the count no longer moves, the button still aborts.
    QVERIFY(dlg.Worker().IsRunning());
    QVERIFY(!dlg.IsCounting());
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("中断"));

    ReleaseHeldThreads();  // it sees the abort at its first candidate and ends
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(ResultRows(dlg), 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("0"));
    // The search's count, held with it, was stopped by the abort too.
    QTRY_VERIFY(AllEnded(dlg));
    QVERIFY2(
        RunNote(dlg).contains(QStringLiteral("すべての組み合わせ: 中断したため数えていません。")),
        qPrintable(RunNote(dlg)));
}

void SearchWindowThreadTest::CountAndEndWhileAnotherDialogIsOpen()
{
    const ShortDelay tick(&CMainDlg::s_nCountTimerMs, 20);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddLongSearch(dlg);
    Click(&dlg, kIdcSearch);
    bool bTicked = false, bEnded = false;
    int nRowsAtEnd = -1;
    QTimer::singleShot(0, [&] {
        auto* pSize = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget());
        if (!pSize)
            return;
        // The count of the first tick reaches the window under the modal dialog.
        bTicked = QTest::qWaitFor(
            [&] { return FieldText(&dlg, kIdcResultCount) != QStringLiteral("0"); }, 10000);
        // Stop the worker as a limit would; its end is taken in under the modal dialog too.
        g_bAbort.store(1);
        bEnded = QTest::qWaitFor([&] { return Idle(dlg); }, 10000);
        nRowsAtEnd = ResultRows(dlg);
        pSize->reject();
    });
    CSizeDlg dlgSize(&dlg);
    dlgSize.exec();
    QVERIFY(bTicked);
    QVERIFY(bEnded);
    QVERIFY(nRowsAtEnd > 0);
    QCOMPARE(nRowsAtEnd, g_nFound.load());
}

void SearchWindowThreadTest::StoreOutOfMemory()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddLongSearch(dlg);
    g_arrResults.Release();  // no blocks kept from earlier searches count against the budget
    g_cbBudgetLimit = 8u << 20;
    BoxRecorder boxes;
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(Idle(dlg));
    // Shown as after a limit: everything stored, in the order found; then the message.
    QVERIFY(g_nFound.load() > 0);
    QCOMPARE(ResultRows(dlg), g_nFound.load());
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(g_nFound.load()));
    QCOMPARE(boxes.Texts(), QStringList{Text(kTextOutOfMemory)});
    QCOMPARE(boxes.Boxes()[0].nType, unsigned(kMbOk | kMbIconError));
}

void SearchWindowThreadTest::FiltersWhileSearching()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddLongSearch(dlg);
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(g_nFound.load() > 1000);

    // Undo shows a prefix of what is found so far, complete in every record.
    Click(&dlg, kIdcUndo);
    QTRY_VERIFY(!dlg.IsSorting());  // a long prefix is copied beside the window
    const int nUndo = ResultRows(dlg);
    QVERIFY(nUndo > 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(nUndo));
    QCOMPARE(Cell(dlg, nUndo - 1, 4), QString::number(nUndo - 1));
    QVERIFY(!Cell(dlg, nUndo - 1, 3).isEmpty());

    // Extract by the largest row from all results found so far, then Exclude it, chained.
    SelectDataRows(dlg, {0});
    Click(&dlg, kIdcExtract);
    QTRY_VERIFY(!dlg.IsSorting());
    const int nExtract = ResultRows(dlg);
    QVERIFY(nExtract > 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(nExtract));
    ClickResultRow(dlg, nExtract - 1);
    QVERIFY(DetailColumn(dlg, 0).contains(QStringLiteral("d0")));
    SetChecked(&dlg, kIdcContinue, true);
    Click(&dlg, kIdcExclude);
    QTRY_VERIFY(!dlg.IsSorting());
    QCOMPARE(ResultRows(dlg), 0);
    ClickHeader(dlg, 0);  // a sort while running: its own time, over "検索中"
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));

    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(Idle(dlg));
    QCOMPARE(ResultRows(dlg), g_nFound.load());  // the end shows all, whatever was filtered
}

void SearchWindowThreadTest::ClosingDuringASearch_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("destroyed without ending") << false;
}

void SearchWindowThreadTest::ClosingDuringASearch()
{
    QFETCH(bool, escape);
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    AddLongSearch(*pDlg);
    Click(pDlg, kIdcSearch);
    QTRY_VERIFY(g_nFound.load() > 1000);
    if (escape) {
        QTest::keyClick(pDlg, Qt::Key_Escape);
        QVERIFY(!pDlg->isVisible());
        QVERIFY(!pDlg->Worker().IsHeld());
        QCOMPARE(g_arrResults.Size(), std::size_t{0});
        // The end the worker queued before it stopped finds nothing to do.
        QTest::qWait(50);
        QCOMPARE(ResultRows(*pDlg), 0);
    }
    delete pDlg;
    QTest::qWait(50);
    QCOMPARE(g_arrResults.Size(), std::size_t{0});
}

BRIMLO_TEST_MAIN(SearchWindowThreadTest)
#include "search_window_thread_test.moc"
