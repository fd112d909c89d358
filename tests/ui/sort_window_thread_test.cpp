// A header click's sort, a filter or Undo beside the window: while the job's thread is held the
// window goes on handling events (a timer, a check box clicked, the list still showing the rows
// it had, the status field telling of the job), and once released the list shows exactly the
// rows, in the order, that the same press gives on the interface thread. A click during a sort
// stops it and sorts the view as it was; Esc only stops it.
#include "test_main.h"
#include "view_job_fixture.h"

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
    // Presses in turn, each held and then let go, as the fixture writes them: header clicks
    // (repeats only turn the direction and start no sort), filters and Undo.
    QTest::addColumn<QString>("presses");
    QTest::newRow("merge family") << QStringLiteral("TTCCSSDT");
    QTest::newRow("quick family") << QStringLiteral("ttccsSdt");
    QTest::newRow("mixed, ties from either direction") << QStringLiteral("SCtTsCcDS");
    QTest::newRow("filters from all results") << QStringLiteral("exTe");
    QTest::newRow("chained filters keep the sort") << QStringLiteral("TEcXtE");
    QTest::newRow("undo after chained filters") << QStringLiteral("dEXUC");
}

void SortWindowThreadTest::HeldSortLeavesTheWindowAnswering()
{
    QFETCH(QString, presses);
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 3000);
    ResultView reference;  // the same presses on the interface thread
    QCOMPARE(reference.ShowAllResults(), ViewStatus::kOk);
    for (const QChar ch : presses) {
        const std::vector<const ResultRecord*> arrBefore = Shown(dlg.View());
        const QString strStatus = FieldText(&dlg, kIdcStatus);
        HoldSorts();
        PressInWindow(dlg, ch);
        QCOMPARE(PressHere(dlg, reference, ch), ViewStatus::kOk);
        if (dlg.IsSorting()) {
            QCOMPARE(Shown(dlg.View()), arrBefore);
            QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(arrBefore.size()));
            const Press eKind = KindOf(ch);
            QTRY_COMPARE(FieldText(&dlg, kIdcStatus), eKind == Press::kClick    ? kSorting0
                                                      : eKind == Press::kFilter ? kFiltering0
                                                                                : strStatus);
            bool bFired = false;
            QTimer::singleShot(0, &dlg, [&bFired] { bFired = true; });
            QTRY_VERIFY(bFired);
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
        if (KindOf(ch) == Press::kClick)
            QVERIFY2(IsElapsedText(FieldText(&dlg, kIdcStatus)),
                     qPrintable(FieldText(&dlg, kIdcStatus)));
        else
            QCOMPARE(FieldText(&dlg, kIdcStatus), strStatus);
        QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(reference.m_nViewCount));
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
