// The Search button's refusals, each with its message or none, and a worker that cannot be
// started. No worker runs here.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <QCheckBox>

#include "search/search_start.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

// While set, the next thread that our code tries to start is refused, as when the system has
// no room for another thread. Qt's own pool threads (started while painting) pass.
std::atomic<bool> g_bRefuseThread{false};

// Whether the code at pCaller lies in one of Qt's libraries.
bool IsInQt(void* pCaller)
{
    Dl_info info{};
    return dladdr(pCaller, &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "libQt6") != nullptr;
}

}  // namespace

extern "C" int pthread_create(pthread_t* pThread, const pthread_attr_t* pAttr,
                              void* (*pfnStart)(void*), void* pArg)
{
    using Fn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Fn s_fnReal = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!IsInQt(__builtin_return_address(0)) && g_bRefuseThread.exchange(false))
        return EAGAIN;
    return s_fnReal(pThread, pAttr, pfnStart, pArg);
}

class SearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ClearResults();
        g_nFound.store(0);
    }
    void Refusals_data();
    void Refusals();
    void WorkerThatCannotStart();
};

void SearchTest::Refusals_data()
{
    QTest::addColumn<int>("rows");          // data rows left (2) or added (more)
    QTest::addColumn<QString>("target");    // the Sector field
    QTest::addColumn<bool>("forceFirst");   // the first row selected, kIdcForceSelected ticked
    QTest::addColumn<QString>("limit");     // the limit field, kIdcLimit ticked; null: not ticked
    QTest::addColumn<QString>("message");   // the box shown, or none
    QTest::addColumn<bool>("resultsKept");  // the previous results still shown
    // Rows of 6 and 4 sectors, a data total of 10; the previous search found {6, 4}.
    QTest::newRow("no rows") << 0 << QStringLiteral("10") << false << QString() << QString()
                             << true;
    QTest::newRow("255 rows") << 255 << QStringLiteral("10") << false << QString()
                              << Text(kTextTooManyRows) << true;
    QTest::newRow("target empty") << 2 << QString() << false << QString() << QString() << true;
    QTest::newRow("target 0") << 2 << QStringLiteral("0") << false << QString() << QString()
                              << true;
    QTest::newRow("target not a number")
        << 2 << QStringLiteral("1e3") << false << QString() << QString() << true;
    QTest::newRow("data total below the target")
        << 2 << QStringLiteral("11") << false << QString() << Text(kTextDataBelowTarget) << true;
    QTest::newRow("forced rows above the target")
        << 2 << QStringLiteral("5") << true << QString() << Text(kTextForcedOverTarget) << false;
    QTest::newRow("limit 0") << 2 << QStringLiteral("10") << false << QStringLiteral("0")
                             << QString() << false;
    QTest::newRow("limit negative")
        << 2 << QStringLiteral("10") << false << QStringLiteral("-3") << QString() << false;
    QTest::newRow("limit not a number")
        << 2 << QStringLiteral("10") << false << QStringLiteral("x") << QString() << false;
}

void SearchTest::Refusals()
{
    QFETCH(int, rows);
    QFETCH(QString, target);
    QFETCH(bool, forceFirst);
    QFETCH(QString, limit);
    QFETCH(QString, message);
    QFETCH(bool, resultsKept);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddDataRow(dlg, QStringLiteral("a"), 6);
    AddDataRow(dlg, QStringLiteral("b"), 4);
    SearchHere(dlg, 10);
    QCOMPARE(ResultRows(dlg), 1);

    if (rows == 0) {
        dlg.DataList()->clear();
        dlg.SetDataTotal(0);
    }
    for (int i = 2; i < rows; ++i)
        AddDataRow(dlg, QStringLiteral("r%1").arg(i), 1);
    SetField(&dlg, kIdcSector, target);
    if (forceFirst) {
        SelectDataRows(dlg, {0});
        SetChecked(&dlg, kIdcForceSelected, true);
    }
    SetChecked(&dlg, kIdcLimit, !limit.isNull());
    if (!limit.isNull())
        SetField(&dlg, kIdcLimitCount, limit);

    BoxRecorder boxes;
    Click(&dlg, kIdcSearch);
    if (message.isEmpty()) {
        QVERIFY2(boxes.Boxes().empty(), qPrintable(boxes.Texts().join(u'\n')));
    } else {
        QCOMPARE(boxes.Texts(), QStringList{message});
        QCOMPARE(boxes.Boxes()[0].nType, unsigned(kMbOk | kMbIconWarning));
    }
    QCOMPARE(ResultRows(dlg), resultsKept ? 1 : 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(resultsKept ? 1 : 0));
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索(&F)"));
    QVERIFY(FieldText(&dlg, kIdcStatus).isEmpty());
    QVERIFY(!dlg.Worker().IsHeld());
}

void SearchTest::WorkerThatCannotStart()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddDataRow(dlg, QStringLiteral("a"), 6);
    AddDataRow(dlg, QStringLiteral("b"), 4);
    SearchHere(dlg, 10);
    ClickHeader(dlg, 0);  // a time in the status field
    const QString strTime = FieldText(&dlg, kIdcStatus);

    BoxRecorder boxes;
    g_bRefuseThread = true;
    Click(&dlg, kIdcSearch);
    g_bRefuseThread = false;
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("検索を開始できませんでした。")});
    QCOMPARE(boxes.Boxes()[0].nType, unsigned(kMbOk | kMbIconError));
    // Idle again: no worker, no timer, the texts as before; the previous results are gone.
    QVERIFY(!dlg.Worker().IsHeld());
    QVERIFY(!dlg.IsCounting());
    QCOMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索(&F)"));
    QCOMPARE(FieldText(&dlg, kIdcStatus), strTime);
    QCOMPARE(ResultRows(dlg), 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("0"));
}

BRIMLO_TEST_MAIN(SearchTest)
#include "search_test.moc"
