// How soon the window answers a click while a header click sorts a long result list: the time
// from a real press on a check box (xdotool, through the X server) 50 ms into the sort to the check
// box's next paint (drawn pressed), and the longest gap between two ticks of a 5 ms timer from the
// header click to the sorted list's paint. Each sort runs beside the window and, as the baseline in
// the same run, on the interface thread. Not a Google Benchmark program: it drives a real window
// under an X server with a window manager, and prints one line per click.
//
//   window_answer [RESULTS]    (default 40000000; the DVD workload's first RESULTS results)
//   e.g. xvfb-run -a sh -c 'openbox & sleep 1; taskset -c 0-1 build/rel/bench/window_answer'
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "../tests/ui/window_fixture.h"
#include "app/main_app.h"
#include "ui/platform/dialog_units.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void RunXdotool(std::initializer_list<const char*> arrArgs)
{
    std::vector<char*> argv{const_cast<char*>("xdotool")};
    for (const char* psz : arrArgs)
        argv.push_back(const_cast<char*>(psz));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0)
        waitpid(pid, nullptr, 0);
}

// Paints of one widget, as times.
class PaintWatch : public QObject {
public:
    Clock::time_point m_tLast{};
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            m_tLast = Clock::now();
        return QObject::eventFilter(pObject, pEvent);
    }
};

struct Answer {
    double dClickMs;  // real click to the check box's paint
    double dGapMs;    // longest gap between timer ticks until the sort's end
    double dSortMs;   // header click to the end of the sort
};

Answer MeasureClick(CMainDlg& dlg, int nColumn, PaintWatch& watch)
{
    Clock::time_point tTick = Clock::now();
    double dGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const Clock::time_point t = Clock::now();
        dGap = std::max(dGap, Ms(t - tTick));
        tTick = t;
    });
    Clock::time_point tClick{};
    std::thread clicker([&tClick] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        tClick = Clock::now();
        RunXdotool({"mousedown", "1"});  // a check box draws itself pressed at once
    });
    const Clock::time_point tStart = Clock::now();
    watch.m_tLast = {};
    ticks.start(5);
    tTick = Clock::now();
    ClickHeader(dlg, nColumn);  // a sort on the interface thread returns when it is done
    const bool bSorted = QTest::qWaitFor([&] { return !dlg.IsSorting(); }, 600000);
    dlg.ResultList()->viewport()->repaint();
    const Clock::time_point tEnd = Clock::now();
    clicker.join();
    const bool bPainted = QTest::qWaitFor([&] { return watch.m_tLast > tClick; }, 10000);
    ticks.stop();
    RunXdotool({"mouseup", "1"});
    if (!bSorted || !bPainted)
        return {-1, -1, -1};
    return {Ms(watch.m_tLast - tClick), dGap, Ms(tEnd - tStart)};
}

}  // namespace

int main(int argc, char** argv)
{
    const int nLimit = argc > 1 ? std::atoi(argv[1]) : 40000000;
    int nArgc = 1;
    CMainApp app(nArgc, argv);
    app.setFont(DialogFont());
    app.m_szIniPath.clear();
    CMainDlg dlg;
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg))
        return 1;
    dlg.activateWindow();
    AddLongSearch(dlg);
    SetChecked(&dlg, kIdcLimit, true);
    SetField(&dlg, kIdcLimitCount, QString::number(nLimit));
    Click(&dlg, kIdcSearch);
    if (!QTest::qWaitFor([&] { return FieldText(&dlg, kIdcSearch) == QStringLiteral("検索"); },
                         600000))
        return 1;
    QWidget* pBox = GetDlgItem(&dlg, kIdcContinue);
    PaintWatch watch;
    pBox->installEventFilter(&watch);
    const QPoint pt = pBox->mapToGlobal(QPoint(6, pBox->height() / 2));
    const std::string strX = std::to_string(pt.x()), strY = std::to_string(pt.y());
    RunXdotool({"mousemove", strX.c_str(), strY.c_str()});
    QTest::qWait(300);
    std::printf("%d results, %d cores\n", ResultRows(dlg), UsableCores());
    const struct {
        const char* pszName;
        int nFamilyId;
        int nColumn;
    } kClicks[] = {{"合計, quick", kIdcSortQuick, 0},
                   {"詳細", kIdcSortQuick, 3},
                   {"合計, merge family", kIdcSortMergeBucket, 0},
                   {"数, merge family (bucket)", kIdcSortMergeBucket, 2},
                   {"詳細", kIdcSortMergeBucket, 3},
                   {"数, quick", kIdcSortQuick, 2},
                   {"詳細", kIdcSortQuick, 3}};
    for (const std::size_t nBackground : {CBusyCursor::kBusyRows, static_cast<std::size_t>(-1)}) {
        CMainDlg::s_nBackgroundSortRows = nBackground;
        for (const auto& click : kClicks) {
            SetChecked(&dlg, click.nFamilyId, true);
            const Answer a = MeasureClick(dlg, click.nColumn, watch);
            std::printf(
                "%-12s %-28s sort %8.1f ms  click answered %8.1f ms  longest gap %8.1f ms\n",
                nBackground == CBusyCursor::kBusyRows ? "beside" : "on the thread", click.pszName,
                a.dSortMs, a.dClickMs, a.dGapMs);
            std::fflush(stdout);
            QTest::qWait(200);
        }
    }
    return 0;
}
