// A header click's sort beside the window: while the sort's thread is held the window goes on
// handling events (a check box clicked, the list still showing the order it had, the status
// field telling of the sort), and once released the list shows exactly the order the same click
// gives on the interface thread. A click during a sort stops it and sorts the view as it was;
// Esc only stops it.
#include <condition_variable>
#include <mutex>
#include <random>

#include "test_main.h"
#include "window_fixture.h"

namespace {

// The sort's thread waits at its start while a test holds it.
std::mutex g_mtxSort;
std::condition_variable g_cvSort;
bool g_bHoldSort = false;

void WaitWhileHeld()
{
    std::unique_lock<std::mutex> lock(g_mtxSort);
    g_cvSort.wait(lock, [] { return !g_bHoldSort; });
}

void HoldSorts()
{
    std::lock_guard<std::mutex> lock(g_mtxSort);
    g_bHoldSort = true;
}

void ReleaseSorts()
{
    std::lock_guard<std::mutex> lock(g_mtxSort);
    g_bHoldSort = false;
    g_cvSort.notify_all();
}

// Lets a window whose sort a failed check left held end.
struct ReleaseSortsAtEnd {
    ~ReleaseSortsAtEnd() { ReleaseSorts(); }
};

const QString kSorting0 = QStringLiteral("ソート中 0%");

// Seeded results with many equal totals and counts, over an item table of three rows, listed by
// the Undo button as the end of a search lists them.
void StoreTies(CMainDlg& dlg, int nResults)
{
    for (int i = 0; i < 3; ++i)
        AddDataRow(dlg, QString(QChar(u'A' + i)), 10);
    SearchHere(dlg, 10);
    dlg.View().EmptyView();
    ClearResults();
    g_nFound.store(0);
    std::mt19937 rng(20270103);
    const std::uint8_t abyItem[3] = {0, 1, 2};
    for (int k = 0; k < nResults; ++k) {
        const auto dwTotal =
            static_cast<std::uint32_t>(std::uniform_int_distribution<int>(1, 9)(rng));
        QVERIFY(g_arrResults.Append(k, dwTotal, abyItem,
                                    std::uniform_int_distribution<int>(1, 3)(rng)));
        g_nFound.fetch_add(1);
    }
    Click(&dlg, kIdcUndo);
}

// The records the list shows, top to bottom.
std::vector<const ResultRecord*> Shown(const ResultView& view)
{
    std::vector<const ResultRecord*> arr;
    for (int nRow = 0; nRow < view.m_nViewCount; ++nRow)
        arr.push_back(view.GetViewRecord(nRow));
    return arr;
}

// Sorts below this many rows stay on the interface thread; the tests send every one beside it.
struct BackgroundSorts {
    BackgroundSorts()
    {
        CMainDlg::s_nBackgroundSortRows = 2;
        CMainDlg::s_nSortShowMs = 0;
        CMainDlg::s_pfnSortStart = WaitWhileHeld;
    }
    ~BackgroundSorts()
    {
        CMainDlg::s_nBackgroundSortRows = CBusyCursor::kBusyRows;
        CMainDlg::s_nSortShowMs = 500;
        CMainDlg::s_pfnSortStart = nullptr;
    }
};

void ChooseFamily(CMainDlg& dlg, SortFamily eFamily)
{
    SetChecked(&dlg, eFamily == SortFamily::kQuick ? kIdcSortQuick : kIdcSortMergeBucket, true);
}

}  // namespace

class SortWindowThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ReleaseSorts();
        ClearResults();
        g_nFound.store(0);
    }
    void HeldSortLeavesTheWindowAnswering_data();
    void HeldSortLeavesTheWindowAnswering();
    void ClickDuringASortTakesItsPlace();
    void EscStopsASort();
};

void SortWindowThreadTest::HeldSortLeavesTheWindowAnswering_data()
{
    // Header clicks in turn: T total, D difference, C count, S details; upper case the merge
    // family, lower case the quick one. Repeats only turn the direction and start no sort.
    QTest::addColumn<QString>("clicks");
    QTest::newRow("merge family") << QStringLiteral("TTCCSSDT");
    QTest::newRow("quick family") << QStringLiteral("ttccsSdt");
    QTest::newRow("mixed, ties from either direction") << QStringLiteral("SCtTsCcDS");
}

void SortWindowThreadTest::HeldSortLeavesTheWindowAnswering()
{
    QFETCH(QString, clicks);
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 3000);
    ResultView reference;  // the same clicks on the interface thread
    QCOMPARE(reference.ShowAllResults(), ViewStatus::kOk);
    for (const QChar ch : clicks) {
        const SortFamily eFamily = ch.isUpper() ? SortFamily::kMergeBucket : SortFamily::kQuick;
        const int nColumn = QStringLiteral("TDCS").indexOf(ch.toUpper());
        const std::vector<const ResultRecord*> arrBefore = Shown(dlg.View());
        ChooseFamily(dlg, eFamily);
        HoldSorts();
        ClickHeader(dlg, nColumn);
        QCOMPARE(reference.ClickColumn(nColumn, eFamily), ViewStatus::kOk);
        if (dlg.IsSorting()) {
            QCOMPARE(Shown(dlg.View()), arrBefore);
            QTRY_COMPARE(FieldText(&dlg, kIdcStatus), kSorting0);
            const bool bWas = IsDlgButtonChecked(&dlg, kIdcContinue);
            Click(&dlg, kIdcContinue);
            QCOMPARE(IsDlgButtonChecked(&dlg, kIdcContinue), !bWas);
            QVERIFY(dlg.IsSorting());
        }
        ReleaseSorts();
        QTRY_VERIFY(!dlg.IsSorting());
        QCOMPARE(Shown(dlg.View()), Shown(reference));
        QCOMPARE(dlg.View().m_nResultSort, reference.m_nResultSort);
        QCOMPARE(dlg.View().m_bReverse, reference.m_bReverse);
        QVERIFY2(IsElapsedText(FieldText(&dlg, kIdcStatus)),
                 qPrintable(FieldText(&dlg, kIdcStatus)));
        QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("3000"));
    }
}

void SortWindowThreadTest::ClickDuringASortTakesItsPlace()
{
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 500);
    ChooseFamily(dlg, SortFamily::kMergeBucket);
    ResultView reference;
    QCOMPARE(reference.ShowAllResults(), ViewStatus::kOk);
    QCOMPARE(reference.ClickColumn(2, SortFamily::kMergeBucket), ViewStatus::kOk);
    HoldSorts();
    ClickHeader(dlg, 0);  // by total, held
    QVERIFY(dlg.IsSorting());
    ClickHeader(dlg, 2);  // by count, from the order found
    QVERIFY(dlg.IsSorting());
    ReleaseSorts();
    QTRY_VERIFY(!dlg.IsSorting());
    QCOMPARE(dlg.View().m_nResultSort, 3);
    QCOMPARE(Shown(dlg.View()), Shown(reference));
}

void SortWindowThreadTest::EscStopsASort()
{
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 500);
    const std::vector<const ResultRecord*> arrFound = Shown(dlg.View());
    for (SortFamily eFamily : {SortFamily::kMergeBucket, SortFamily::kQuick}) {
        SetDlgItemText(&dlg, kIdcStatus, QStringLiteral("1.000000"));
        ChooseFamily(dlg, eFamily);
        HoldSorts();
        ClickHeader(dlg, 0);
        QVERIFY(dlg.IsSorting());
        QTest::keyClick(dlg.ResultList(), Qt::Key_Escape);
        ReleaseSorts();
        QTRY_VERIFY(!dlg.IsSorting());
        QVERIFY(dlg.isVisible());
        QCOMPARE(Shown(dlg.View()), arrFound);
        QCOMPARE(dlg.View().m_nResultSort, 0);
        QCOMPARE(FieldText(&dlg, kIdcStatus), QStringLiteral("1.000000"));
        // The next click sorts as ever.
        ClickHeader(dlg, 0);
        QTRY_VERIFY(!dlg.IsSorting());
        QCOMPARE(dlg.View().m_nResultSort, 1);
        ClickHeader(dlg, 3);
        QTRY_VERIFY(!dlg.IsSorting());
        QCOMPARE(Shown(dlg.View()), arrFound);
    }
}

BRIMLO_TEST_MAIN(SortWindowThreadTest)
#include "sort_window_thread_test.moc"
