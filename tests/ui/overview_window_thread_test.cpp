// The whole picture of a search in the window: the result count field's tip against a brute
// force on random tables, the best fill put into the details pane (cut away by the limit or a
// filter) or selected in the list, the result list's menu, and the job's progress after the
// search has ended, its stop by the menu or by deleting all data, a new search that replaces it,
// and the window closing while it counts.
#include <QDrag>
#include <QMimeData>
#include <QRegularExpression>

#include <random>

#include "test_main.h"
#include "thread_hold.h"
#include "window_fixture.h"

namespace {

const QString kShowBestFill = QStringLiteral("最良の組み合わせを表示\tCtrl+B");
const QString kStopOverview = QStringLiteral("集計を中止");

// Every combination containing the forced rows, within the target, that takes no further row.
struct Truth {
    std::uint64_t liCount = 0;
    bool bFits = false;
    std::uint32_t dwBest = 0;
};

Truth BruteForce(const std::vector<std::uint32_t>& arrSizes, unsigned nForcedMask,
                 std::uint32_t dwTarget)
{
    Truth truth;
    const unsigned n = static_cast<unsigned>(arrSizes.size());
    for (unsigned m = 1; m < (1u << n); ++m) {
        if ((m & nForcedMask) != nForcedMask)
            continue;
        std::uint64_t liSum = 0;
        for (unsigned i = 0; i < n; ++i)
            if (m & (1u << i))
                liSum += arrSizes[i];
        if (liSum > dwTarget)
            continue;
        bool bMaximal = true;
        for (unsigned i = 0; i < n && bMaximal; ++i)
            if (!(m & (1u << i)) && liSum + arrSizes[i] <= dwTarget)
                bMaximal = false;
        if (!bMaximal)
            continue;
        ++truth.liCount;
        truth.bFits = true;
        truth.dwBest = std::max(truth.dwBest, static_cast<std::uint32_t>(liSum));
    }
    return truth;
}

QString Captured(const QString& strText, const char* pszPattern)
{
    return QRegularExpression(QString::fromUtf8(pszPattern)).match(strText).captured(1);
}

void SearchAndWait(CMainDlg& dlg)
{
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY_WITH_TIMEOUT(AllEnded(dlg), 30000);
}

// Rows "a", "b", ... of the given sizes; each row's MByte text is its name, so that the details
// column names the items.
void AddRows(CMainDlg& dlg, const std::vector<std::uint32_t>& arrSizes)
{
    for (std::size_t i = 0; i < arrSizes.size(); ++i) {
        const QString strName(QChar(u'a' + static_cast<char16_t>(i)));
        AddDataRow(dlg, strName, arrSizes[i], strName);
    }
}

const QDrag* LastDrag(const CMainDlg& dlg)
{
    const QList<QDrag*> arrDrags = dlg.DetailList()->findChildren<QDrag*>();
    return arrDrags.isEmpty() ? nullptr : arrDrags.last();
}

void PressCtrlB(CMainDlg& dlg)
{
    dlg.ResultList()->setFocus();
    QTest::keyClick(dlg.ResultList(), Qt::Key_B, Qt::ControlModifier);
}

QPoint BelowTheRows(const CMainDlg& dlg)
{
    return QPoint(10, dlg.ResultList()->viewport()->height() - 5);
}

}  // namespace

class OverviewWindowThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { ReleaseAndClear(); }
    void NoteAgreesWithABruteForce();
    void BestFillCutAwayGoesToTheDetails();
    void BestFillInTheListIsSelected();
    void NoBestFillNoCommand();
    void StoppedWhileCounting_data();
    void StoppedWhileCounting();
    void NewSearchWhileCounting();
    void ClosingWhileCounting();
};

// One window for every table: each search's note replaces the one before.
void OverviewWindowThreadTest::NoteAgreesWithABruteForce()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    std::mt19937 rng(20261220);
    for (int nCase = 0; nCase < 40; ++nCase) {
        const int n = 1 + static_cast<int>(rng() % 12);
        std::vector<std::uint32_t> arrSizes(static_cast<std::size_t>(n));
        std::uint64_t liTotal = 0;
        for (auto& s : arrSizes)
            liTotal += s = 1 + rng() % 30;
        unsigned nForcedMask = 0;
        std::vector<int> arrForced;
        std::uint64_t liForced = 0;
        if (nCase % 3 == 1)
            for (int i = 0; i < n; ++i)
                if (rng() % 4 == 0) {
                    nForcedMask |= 1u << i;
                    arrForced.push_back(i);
                    liForced += arrSizes[static_cast<std::size_t>(i)];
                }
        const std::uint64_t liLow = std::max<std::uint64_t>(1, liForced);
        const auto dwTarget = static_cast<std::uint32_t>(liLow + rng() % (liTotal - liLow + 1));
        const int nLimit = nCase % 3 == 2 ? 1 + static_cast<int>(rng() % 4) : 0;
        const QString strCase = QStringLiteral("case %1").arg(nCase);

        Click(&dlg, kIdcDeleteAllData);
        AddRows(dlg, arrSizes);
        SetField(&dlg, kIdcSector, QString::number(dwTarget));
        SelectDataRows(dlg, arrForced);
        SetChecked(&dlg, kIdcForceSelected, !arrForced.empty());
        SetChecked(&dlg, kIdcLimit, nLimit != 0);
        SetField(&dlg, kIdcLimitCount, QString::number(nLimit));
        SearchAndWait(dlg);

        const Truth truth = BruteForce(arrSizes, nForcedMask, dwTarget);
        const QString strTip = RunNote(dlg);
        const std::uint64_t liListed =
            nLimit != 0 ? std::min<std::uint64_t>(nLimit, truth.liCount) : truth.liCount;
        QVERIFY2(Captured(strTip, "一覧の組み合わせ: (\\d+) 件") == QString::number(liListed),
                 qPrintable(strCase + u'\n' + strTip));
        QVERIFY2(Captured(strTip, "すべての組み合わせ: (\\d+) 件") ==
                     QString::number(truth.liCount),
                 qPrintable(strCase + u'\n' + strTip));
        QCOMPARE(strTip.contains(QStringLiteral("結果数の制限で一覧を打ち切りました。")),
                 liListed < truth.liCount);
        if (truth.bFits) {
            QVERIFY2(Captured(strTip, "最良の合計: \\d+ MByte（差 (\\d+)、確定）") ==
                         QString::number(dwTarget - truth.dwBest),
                     qPrintable(strCase + u'\n' + strTip));
        } else {
            QVERIFY(strTip.contains(QStringLiteral("目標に収まる組み合わせはありません。")));
        }
        QCOMPARE(GetDlgItem(&dlg, kIdcResultCount)->accessibleDescription(), strTip);
        QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(liListed));  // the count stays
    }
}

// 7, 5 and 5 sectors on 10: the first result found is {a}, the best {b, c}; a limit of 1 cuts
// the best away, and the command shows it as if it were selected, for the details' actions.
void OverviewWindowThreadTest::BestFillCutAwayGoesToTheDetails()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddRows(dlg, {7, 5, 5});
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    SetChecked(&dlg, kIdcLimit, true);
    SetField(&dlg, kIdcLimitCount, QStringLiteral("1"));
    SearchAndWait(dlg);
    QCOMPARE(Column(dlg, 3), QStringList{QStringLiteral("a")});
    QVERIFY(RunNote(dlg).contains(QStringLiteral("結果数の制限で一覧を打ち切りました。")));
    ClickResultRow(dlg, 0);
    QCOMPARE(DetailColumn(dlg, 0), QStringList{QStringLiteral("a")});

    const SeenMenu menu =
        RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg), kShowBestFill);
    QCOMPARE(menu.arrTexts, (QStringList{kShowBestFill, kStopOverview}));
    QCOMPARE(menu.arrEnabled, (QList<bool>{true, false}));
    QCOMPARE(DetailColumn(dlg, 0), Split("b|c"));
    QCOMPARE(DetailColumn(dlg, 4), Split("/data/b|/data/c"));
    QCOMPARE(FieldText(&dlg, kIdcDetailCount), QStringLiteral("2"));
    QCOMPARE(FieldText(&dlg, kIdcDetailByte), QStringLiteral("20480"));
    QVERIFY(dlg.ResultList()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(dlg.DetailShown().eKind, DetailKind::kBestFill);

    // The drag out and the removal from the data work on it as on a result.
    dlg.DetailList()->selectAll();
    Q_EMIT dlg.DetailList()->beginDrag();
    QVERIFY(LastDrag(dlg));
    QCOMPARE(LastDrag(dlg)->mimeData()->text(), QStringLiteral("/data/b\n/data/c"));
    Click(&dlg, kIdcRemoveDetailFromData);
    QCOMPARE(dlg.DataList()->topLevelItemCount(), 1);
    QCOMPARE(dlg.DataList()->topLevelItem(0)->text(0), QStringLiteral("a"));
    QCOMPARE(FieldText(&dlg, kIdcDataByte), QStringLiteral("14336"));
}

// Without a limit the best is listed: the command selects its row, wherever the order put it;
// once a filter has left it out, the command shows it in the details pane alone.
void OverviewWindowThreadTest::BestFillInTheListIsSelected()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddRows(dlg, {7, 5, 4});  // results {a} 7, {b, c} 9
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    SetChecked(&dlg, kIdcLimit, false);
    SearchAndWait(dlg);
    QCOMPARE(Column(dlg, 3), Split("a|b+c"));
    PressCtrlB(dlg);
    QCOMPARE(dlg.ResultList()->selectionModel()->selectedRows().value(0).row(), 1);
    QCOMPARE(DetailColumn(dlg, 0), Split("b|c"));
    QCOMPARE(dlg.DetailShown().eKind, DetailKind::kResult);

    ClickHeader(dlg, 2);  // by count, ascending
    ClickHeader(dlg, 2);  // descending: shown last first
    ClickResultRow(dlg, 0);
    ClickResultRow(dlg, 1);
    QCOMPARE(DetailColumn(dlg, 0), Split("a"));
    PressCtrlB(dlg);
    QCOMPARE(dlg.ResultList()->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(Cell(dlg, 0, 3), QStringLiteral("b+c"));
    QCOMPARE(DetailColumn(dlg, 0), Split("b|c"));

    SelectDataRows(dlg, {1});
    Click(&dlg, kIdcExclude);  // Exclude b
    QCOMPARE(Column(dlg, 3), QStringList{QStringLiteral("a")});
    ClickResultRow(dlg, 0);
    PressCtrlB(dlg);
    QVERIFY(dlg.ResultList()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(DetailColumn(dlg, 0), Split("b|c"));
    QCOMPARE(dlg.DetailShown().eKind, DetailKind::kBestFill);
}

// Before any search, and when no combination fits, there is no best fill: the item is offered
// disabled and the key does nothing.
void OverviewWindowThreadTest::NoBestFillNoCommand()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    SeenMenu menu = RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg), kShowBestFill);
    QCOMPARE(menu.arrEnabled, (QList<bool>{false, false}));

    AddRows(dlg, {20, 30});
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    SearchAndWait(dlg);
    QVERIFY(RunNote(dlg).contains(QStringLiteral("目標に収まる組み合わせはありません。")));
    menu = RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg), kShowBestFill);
    QCOMPARE(menu.arrEnabled, (QList<bool>{false, false}));
    PressCtrlB(dlg);
    QCOMPARE(dlg.DetailList()->topLevelItemCount(), 0);
    QCOMPARE(dlg.DetailShown().eKind, DetailKind::kNone);
}

void OverviewWindowThreadTest::StoppedWhileCounting_data()
{
    QTest::addColumn<bool>("menu");  // stopped by the result list's menu, else by deleting all data
    QTest::newRow("the menu's stop") << true;
    QTest::newRow("delete all data") << false;
}

// The job is held from its start: the search ends and is listed meanwhile, the Search button
// reads "検索" at once, the status field keeps the search's time while the result count field's
// tip shows the job's progress once a second, and the menu's command or deleting all data stops
// it.
void OverviewWindowThreadTest::StoppedWhileCounting()
{
    QFETCH(bool, menu);
    CMainDlg dlg;
    const ReleaseAtEnd release;  // before the window waits for its job at its end
    ShowAndActivate(&dlg);
    AddRows(dlg, {7, 5, 4});
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    SeenMenu seen = RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg));
    QCOMPARE(seen.arrTexts, (QStringList{kShowBestFill, kStopOverview}));
    QCOMPARE(seen.arrEnabled, (QList<bool>{false, false}));  // nothing counts yet
    HoldThreads(1);                                          // the worker runs, the job waits
    Click(&dlg, kIdcSearch);
    QTRY_COMPARE(ResultRows(dlg), 2);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("2"));
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索"));
    QVERIFY(dlg.IsJobRunning());
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));
    QTRY_COMPARE(RunNote(dlg), QStringLiteral("集計中 0%"));
    // Clicks answer meanwhile; a sort's time stays over the ticks and the end.
    ClickHeader(dlg, 0);
    const QString strSortTime = FieldText(&dlg, kIdcStatus);
    QVERIFY(IsElapsedText(strSortTime));
    for (int i = 0; i < 2; ++i) {
        dlg.OnJobTimer();
        QCOMPARE(FieldText(&dlg, kIdcStatus), strSortTime);
        QCOMPARE(RunNote(dlg), QStringLiteral("集計中 0%"));
    }

    if (menu) {
        seen = RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg), kStopOverview);
        QCOMPARE(seen.arrEnabled, (QList<bool>{false, true}));
        seen = RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg));
        QCOMPARE(seen.arrEnabled, (QList<bool>{false, false}));  // told to stop: once
    } else {
        Click(&dlg, kIdcDeleteAllData);
    }
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索"));
    ReleaseHeldThreads();
    QTRY_VERIFY(AllEnded(dlg));
    QVERIFY(
        RunNote(dlg).contains(QStringLiteral("すべての組み合わせ: 中断したため数えていません。")));
    QVERIFY(RunNote(dlg).contains(QStringLiteral("最良の合計: 中断したため求めていません。")));
    QCOMPARE(FieldText(&dlg, kIdcStatus), strSortTime);
    PressCtrlB(dlg);
    QCOMPARE(dlg.DetailShown().eKind, DetailKind::kNone);
    seen = RightClickMenu(dlg.ResultList()->viewport(), BelowTheRows(dlg));
    QCOMPARE(seen.arrEnabled, (QList<bool>{false, false}));
}

// A search started while the last one's job is held: the click drops that job without waiting
// for it, the new search runs and ends, and only the new job's numbers reach the tip, whichever
// of the two jobs ends first once both are let go.
void OverviewWindowThreadTest::NewSearchWhileCounting()
{
    CMainDlg dlg;
    const ReleaseAtEnd release;
    ShowAndActivate(&dlg);
    AddRows(dlg, {7, 5, 4});  // on 10: {a} and {b, c}, the best 9
    SetField(&dlg, kIdcSector, QStringLiteral("10"));
    HoldThreads(1);
    Click(&dlg, kIdcSearch);
    QTRY_COMPARE(ResultRows(dlg), 2);
    QTRY_COMPARE(RunNote(dlg), QStringLiteral("集計中 0%"));

    SetField(&dlg, kIdcSector, QStringLiteral("12"));  // {a, b}, {a, c} and {b, c}, the best 12
    HoldThreads(1);  // the new worker runs; the new job waits beside the old one
    Click(&dlg, kIdcSearch);
    QCOMPARE(RunNote(dlg), QStringLiteral("集計中"));  // the new job's, before its first tick
    QTRY_COMPARE(ResultRows(dlg), 3);
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索"));
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));
    QTRY_COMPARE(RunNote(dlg), QStringLiteral("集計中 0%"));
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));

    ReleaseHeldThreads();
    QTRY_VERIFY(AllEnded(dlg));
    QVERIFY(!dlg.IsJobRunning());
    const QString strTip = RunNote(dlg);
    QVERIFY2(Captured(strTip, "すべての組み合わせ: (\\d+) 件") == QStringLiteral("3"),
             qPrintable(strTip));
    QVERIFY2(Captured(strTip, "最良の合計: \\d+ MByte（差 (\\d+)、確定）") == QStringLiteral("0"),
             qPrintable(strTip));
    QVERIFY(IsElapsedText(FieldText(&dlg, kIdcStatus)));
    PressCtrlB(dlg);
    QCOMPARE(Cell(dlg, dlg.ResultList()->selectionModel()->selectedRows().value(0).row(), 3),
             QStringLiteral("a+b"));
}

// 254 rows near a DVD each: the count takes seconds, so the window closes in the middle of it.
void OverviewWindowThreadTest::ClosingWhileCounting()
{
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    std::uint32_t dwSeed = 4;
    for (int k = 0; k < 254; ++k) {
        dwSeed = dwSeed * 1103515245u + 12345u;
        AddDataRow(*pDlg, QStringLiteral("r%1").arg(k), 4883 + (dwSeed >> 8) % (19531 - 4883 + 1));
    }
    SetField(pDlg, kIdcSector, QStringLiteral("2294922"));
    SetChecked(pDlg, kIdcLimit, true);
    SetField(pDlg, kIdcLimitCount, QStringLiteral("1"));
    Click(pDlg, kIdcSearch);
    QTRY_COMPARE(ResultRows(*pDlg), 1);
    QCOMPARE(FieldText(pDlg, kIdcSearch), QStringLiteral("検索"));
    QVERIFY(pDlg->IsJobRunning());
    QTest::keyClick(pDlg, Qt::Key_Escape);
    QVERIFY(!pDlg->isVisible());
    QVERIFY(!pDlg->IsJobRunning());
    QTest::qWait(50);  // the end it queued finds nothing to do
    QVERIFY(RunNote(*pDlg).isEmpty());
    delete pDlg;
}

BRIMLO_TEST_MAIN(OverviewWindowThreadTest)
#include "overview_window_thread_test.moc"
