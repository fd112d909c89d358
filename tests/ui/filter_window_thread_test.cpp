// What is pressed while a sort, a filter or Undo runs beside the window: it waits and takes
// effect in press order (a click during a sort with only clicks waiting takes the sort's place;
// Undo stops what runs), Esc drops it with the running job, and whatever replaces the view or
// frees the records leaves no job behind.
#include "test_main.h"
#include "view_job_fixture.h"

class FilterWindowThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ReleaseSorts();
        ClearResults();
        g_nFound.store(0);
    }
    void PressesTakeEffectInOrder_data();
    void PressesTakeEffectInOrder();
    void EscDropsWhatWaits_data();
    void EscDropsWhatWaits();
    void ReplacingTheViewStopsEverything_data();
    void ReplacingTheViewStopsEverything();
};

void FilterWindowThreadTest::PressesTakeEffectInOrder_data()
{
    // All presses made while the first job is held (the fixture's letters), and the presses that
    // take effect, in their order, on the interface thread.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("effect");
    QTest::newRow("a filter during a sort works on the sorted view") << u"TE"_qs << u"TE"_qs;
    QTest::newRow("a click during a filter waits for it") << u"eT"_qs << u"eT"_qs;
    QTest::newRow("clicks and filters alternating") << u"TEcxS"_qs << u"TEcxS"_qs;
    QTest::newRow("a repeated click behind a filter turns the direction") << u"XCC"_qs << u"XCC"_qs;
    QTest::newRow("a click during a sort takes its place") << u"TC"_qs << u"C"_qs;
    QTest::newRow("the last click during a sort takes its place") << u"TCs"_qs << u"s"_qs;
    QTest::newRow("undo stops what runs and waits") << u"TEU"_qs << u"U"_qs;
    QTest::newRow("a click waits behind undo") << u"eUT"_qs << u"UT"_qs;
    QTest::newRow("filters wait behind undo") << u"dUeC"_qs << u"UeC"_qs;
}

void FilterWindowThreadTest::PressesTakeEffectInOrder()
{
    QFETCH(QString, presses);
    QFETCH(QString, effect);
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 2000);
    ResultView reference;
    QCOMPARE(reference.ShowAllResults(), ViewStatus::kOk);
    for (const QChar ch : effect)
        QCOMPARE(PressHere(dlg, reference, ch), ViewStatus::kOk);
    const std::vector<const ResultRecord*> arrBefore = Shown(dlg.View());
    HoldSorts();
    for (const QChar ch : presses) {
        PressInWindow(dlg, ch);
        QVERIFY(dlg.IsSorting());
    }
    QCOMPARE(Shown(dlg.View()), arrBefore);
    ReleaseSorts();
    QTRY_VERIFY(!dlg.IsSorting());
    QCOMPARE(Shown(dlg.View()), Shown(reference));
    QCOMPARE(dlg.View().m_nResultSort, reference.m_nResultSort);
    QCOMPARE(dlg.View().m_bReverse, reference.m_bReverse);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(reference.m_nViewCount));
}

void FilterWindowThreadTest::EscDropsWhatWaits_data()
{
    // Presses made after a chained Extract and a sort by total, held; then Esc.
    QTest::addColumn<QString>("presses");
    QTest::newRow("a filter") << u"X"_qs;
    QTest::newRow("a filter from all, a click waiting") << u"xC"_qs;
    QTest::newRow("a sort, a filter waiting") << u"cE"_qs;
    QTest::newRow("undo, a filter waiting") << u"Ue"_qs;
}

void FilterWindowThreadTest::EscDropsWhatWaits()
{
    QFETCH(QString, presses);
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 500);
    for (const QChar ch : u"ET"_qs) {
        PressInWindow(dlg, ch);
        QTRY_VERIFY(!dlg.IsSorting());
    }
    const std::vector<const ResultRecord*> arrBefore = Shown(dlg.View());
    const QString strCount = FieldText(&dlg, kIdcResultCount);
    SetDlgItemText(&dlg, kIdcStatus, QStringLiteral("1.000000"));
    HoldSorts();
    for (const QChar ch : presses)
        PressInWindow(dlg, ch);
    QVERIFY(dlg.IsSorting());
    QTest::keyClick(dlg.ResultList(), Qt::Key_Escape);
    QTRY_VERIFY(!dlg.IsSorting());
    ReleaseSorts();
    QVERIFY(dlg.isVisible());
    QCOMPARE(Shown(dlg.View()), arrBefore);
    QCOMPARE(dlg.View().m_nResultSort, 1);
    QCOMPARE(dlg.View().m_bReverse, 1);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), strCount);
    QCOMPARE(FieldText(&dlg, kIdcStatus), QStringLiteral("1.000000"));
}

void FilterWindowThreadTest::ReplacingTheViewStopsEverything_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("a search starts") << false;
    QTest::newRow("the window closes") << true;
}

// The held filter reads the records the search start frees; the sanitizer sees any read after.
void FilterWindowThreadTest::ReplacingTheViewStopsEverything()
{
    QFETCH(bool, close);
    const BackgroundSorts background;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const ReleaseSortsAtEnd release;
    StoreTies(dlg, 500);
    HoldSorts();
    PressInWindow(dlg, u'x');
    PressInWindow(dlg, u'T');
    QVERIFY(dlg.IsSorting());
    if (close) {
        dlg.close();
        QVERIFY(!dlg.IsSorting());
        return;
    }
    Click(&dlg, kIdcSearch);
    QVERIFY(!dlg.IsSorting());
    ReleaseSorts();
    QTRY_VERIFY(Idle(dlg));
    QTRY_VERIFY(!dlg.IsSorting());
    QCOMPARE(ResultRows(dlg), g_nFound.load());
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(g_nFound.load()));
}

BRIMLO_TEST_MAIN(FilterWindowThreadTest)
#include "filter_window_thread_test.moc"
