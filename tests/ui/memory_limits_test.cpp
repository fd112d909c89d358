// The window under memory limits below what a search could take: a limit on the address space,
// a control group with a small memory limit (where the machine allows one), and a view that
// cannot get memory at a search's end. Every time the window lists every result it kept, can
// sort them all, shows the message once, and is never killed.
//
// These run the worker but are not built for ThreadSanitizer: the control group case forks the
// test, and the sanitizer's own memory does not bear an address-space limit.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRunnable>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>

#include <fstream>

#include "../common/test_cgroup.h"
#include "search/search_start.h"
#include "test_main.h"
#include "window_fixture.h"

// Under AddressSanitizer, memory freed is held back for a while (256 MiB by default) and still
// counts against the address space: little of it, so that the limit meets what the program holds.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

namespace {

constexpr std::size_t kMiB = 1u << 20;
constexpr char kChildVariable[] = "BRIMLO_TEST_IN_CGROUP";

std::size_t AddressSpace()
{
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine))
        if (strLine.compare(0, 7, "VmSize:") == 0)
            return std::stoull(strLine.substr(7)) * 1024;
    return 0;
}

// Qt paints and converts large images on its global thread pool and waits for every part. Under
// an address-space limit that leaves no room for a thread's stack, a pool thread that cannot be
// started leaves its part undone and the painting thread waiting for good: the pool's threads are
// started here, before any limit, and kept.
void StartQtPoolThreads()
{
    QThreadPool* pPool = QThreadPool::globalInstance();
    pPool->setExpiryTimeout(-1);
    const int nThreads = pPool->maxThreadCount();
    static QSemaphore started, release;  // outlive the runnables' last touch
    for (int k = 0; k < nThreads; ++k) {
        pPool->start([] {
            started.release();
            release.acquire();
        });
    }
    started.acquire(nThreads);  // every one on a thread of its own at once
    release.release(nThreads);
}

// A soft limit on the address space, cbRoom beyond what the process maps now, for its lifetime.
class AddressLimit {
public:
    explicit AddressLimit(std::size_t cbRoom)
    {
        getrlimit(RLIMIT_AS, &m_was);
        struct rlimit limit = m_was;
        limit.rlim_cur = AddressSpace() + cbRoom;
        m_bSet = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressLimit() { setrlimit(RLIMIT_AS, &m_was); }
    bool IsSet() const { return m_bSet; }

private:
    struct rlimit m_was;
    bool m_bSet = false;
};

// A search without a result limit, run until it stops at its budget; then every result kept
// must be listed and sortable. Returns what went wrong, empty when nothing did.
QString SearchToTheBudget()
{
    CMainDlg dlg;
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg))
        return QStringLiteral("no window");
    AddLongSearch(dlg);
    BoxRecorder boxes;
    Click(&dlg, kIdcSearch);
    // The count beside the search ends too: under the sanitizer, a sort's helper thread that
    // cannot be mapped beside it ends the test.
    if (!QTest::qWaitFor([&] { return AllEnded(dlg); }, 60000))
        return QStringLiteral("no end");
    const int nFound = g_nFound.load();
    if (boxes.Texts() != QStringList{Text(kTextOutOfMemory)})
        return QStringLiteral("boxes: ") + boxes.Texts().join(u'|');
    if (nFound < 100000 || ResultRows(dlg) != nFound ||
        FieldText(&dlg, kIdcResultCount) != QString::number(nFound))
        return QStringLiteral("%1 found, %2 listed").arg(nFound).arg(ResultRows(dlg));
    // Sorted by total (shown largest first) and back to the order found, with no message.
    SetChecked(&dlg, kIdcSortMergeBucket, true);
    // A sort of this many rows runs beside the window; each click waits for the one before.
    const auto sorted = [&dlg] {
        return QTest::qWaitFor([&dlg] { return !dlg.IsSorting(); }, 60000);
    };
    ClickHeader(dlg, 0);
    if (!sorted())
        return QStringLiteral("no sort's end");
    if (Cell(dlg, 0, 0).toInt() < Cell(dlg, nFound - 1, 0).toInt() || dlg.View().m_nResultSort != 1)
        return QStringLiteral("not sorted by total");
    ClickHeader(dlg, 2);
    if (!sorted())
        return QStringLiteral("no sort's end");
    ClickHeader(dlg, 3);
    if (!sorted())
        return QStringLiteral("no sort's end");
    if (Cell(dlg, nFound - 1, 4) != QString::number(nFound - 1) || ResultRows(dlg) != nFound)
        return QStringLiteral("not back in the order found");
    if (boxes.Texts().size() != 1)
        return QStringLiteral("a sort ran out of memory");
    return QString();
}

}  // namespace

class MemoryLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartQtPoolThreads(); }
    void cleanup()
    {
        ClearResults();
        g_nFound.store(0);
    }
    void AddressSpaceLimit();
    void ControlGroupLimit();
    void ViewWithoutMemoryAtTheEnd();
};

void MemoryLimitsTest::AddressSpaceLimit()
{
    g_arrResults.Release();
    const AddressLimit limit(400 * kMiB);
    QVERIFY(limit.IsSet());
    const QString strError = SearchToTheBudget();
    QVERIFY2(strError.isEmpty(), qPrintable(strError));
}

// This test again in a child process moved into the group before it starts; the kernel kills
// the child if the window takes more than the group allows.
void MemoryLimitsTest::ControlGroupLimit()
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        const QString strError = SearchToTheBudget();
        QVERIFY2(strError.isEmpty(), qPrintable(strError));
        return;
    }
    const TestCgroup group(400 * kMiB);
    if (!group.IsMade())
        QSKIP(group.Why().c_str());
    const pid_t pid = fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        if (!group.Enter())
            _exit(2);
        setenv(kChildVariable, "1", 1);
        char szFunction[] = "ControlGroupLimit";
        char* argv[] = {const_cast<char*>("/proc/self/exe"), szFunction, nullptr};
        execv(argv[0], argv);
        _exit(3);
    }
    int nWait = 0;
    QCOMPARE(waitpid(pid, &nWait, 0), pid);
    QVERIFY2(WIFEXITED(nWait),
             qPrintable(QStringLiteral("killed by signal %1").arg(WTERMSIG(nWait))));
    QCOMPARE(WEXITSTATUS(nWait), 0);
}

// The address space runs out while the search runs and a filtered view is shown: at the end
// the view cannot be had; it is left empty, in the order found, and the count says 0.
void MemoryLimitsTest::ViewWithoutMemoryAtTheEnd()
{
    // The budget as set at the start: followed live, it would end the search before the limit
    // below leaves no room for the view, or not, as the blocks happen to be taken.
    const ResultStore::RoomFn pfnRoom = g_pfnStoreRoom;
    g_pfnStoreRoom = nullptr;
    const auto restore = qScopeGuard([pfnRoom] { g_pfnStoreRoom = pfnRoom; });
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddLongSearch(dlg);
    BoxRecorder boxes;
    Click(&dlg, kIdcSearch);
    QTRY_VERIFY(g_nFound.load() > 2000000);
    Click(&dlg, kIdcUndo);  // the results found so far
    ClickHeader(dlg, 0);    // sorted by total, shown largest first: state 1
    SelectDataRows(dlg, {0});
    SetChecked(&dlg, kIdcContinue, true);
    Click(&dlg, kIdcExtract);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.IsSorting(), 30000);  // each waits for the one before
    QVERIFY(ResultRows(dlg) > 0);
    QCOMPARE(dlg.View().m_nResultSort, 1);
    {
        const AddressLimit limit(4 * kMiB);
        QVERIFY(limit.IsSet());
        QTRY_VERIFY_WITH_TIMEOUT(Idle(dlg), 30000);
    }
    QCOMPARE(boxes.Texts(), QStringList{Text(kTextOutOfMemory)});
    QCOMPARE(ResultRows(dlg), 0);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("0"));
    QCOMPARE(dlg.View().m_nViewCount, 0);
    QCOMPARE(dlg.View().m_nResultSort, 0);
    QCOMPARE(dlg.View().m_bReverse, 0);
    // Undo, with memory again, shows them all.
    Click(&dlg, kIdcUndo);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.IsSorting(), 30000);
    QCOMPARE(ResultRows(dlg), g_nFound.load());
}

BRIMLO_TEST_MAIN(MemoryLimitsTest)
#include "memory_limits_test.moc"
