// How soon the window answers a click while a header click, Extract, Exclude or Undo works on a
// long result list: the time from a real press on a check box (xdotool, through the X server)
// 50 ms into the work to the check box's next paint (drawn pressed), and the longest gap between
// two ticks of a 5 ms timer from the press to the new list's paint. Each runs beside the window
// and, as the baseline in the same run, on the interface thread (below 2^20 rows: as it did with
// the threshold at 2^20). Not a Google Benchmark program: it drives a real window under an X
// server with a window manager, and prints one line per press.
//
//   window_answer [RESULTS]    (default 40000000; the DVD workload's first RESULTS results)
//   e.g. xvfb-run -a sh -c 'openbox & sleep 1; taskset -c 0-1 build/rel/bench/window_answer'
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    double dGapMs;    // longest gap between timer ticks until the work's end
    double dSortMs;   // press to the end of the work
};

Answer MeasurePress(CMainDlg& dlg, const std::function<void()>& fnPress, PaintWatch& watch)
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
    std::atomic<bool> bClicked{false};
    std::thread clicker([&tClick, &bClicked] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        tClick = Clock::now();
        RunXdotool({"mousedown", "1"});  // a check box draws itself pressed at once
        bClicked.store(true);
    });
    const Clock::time_point tStart = Clock::now();
    watch.m_tLast = {};
    ticks.start(5);
    tTick = Clock::now();
    fnPress();  // a sort or filter on the interface thread returns when it is done
    const bool bSorted = QTest::qWaitFor([&] { return !dlg.IsSorting(); }, 600000);
    dlg.ResultList()->viewport()->repaint();
    const Clock::time_point tEnd = Clock::now();
    // Work shorter than the press's 50 ms: the window goes on handling events until then, so
    // that waiting for the press is not counted as a gap.
    const bool bPressed = QTest::qWaitFor([&bClicked] { return bClicked.load(); }, 10000);
    clicker.join();
    const bool bPainted = QTest::qWaitFor([&] { return watch.m_tLast > tClick; }, 10000);
    ticks.stop();
    RunXdotool({"mouseup", "1"});
    if (!bSorted || !bPressed || !bPainted)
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
    // Sorts, then filters with three selected rows (from the large, middle and small end of the
    // data list, as view_filter_bench selects them) and Undo, each on the whole list.
    struct Press {
        const char* pszName;
        int nFamilyId;  // a click's sort family, or 0
        int nColumn;    // a click's header, or a filter's button
        bool bChain;
    };
    const Press kPresses[] = {{"合計, quick", kIdcSortQuick, 0, false},
                              {"詳細", kIdcSortQuick, 3, false},
                              {"合計, merge family", kIdcSortMergeBucket, 0, false},
                              {"数, merge family (bucket)", kIdcSortMergeBucket, 2, false},
                              {"詳細", kIdcSortMergeBucket, 3, false},
                              {"数, quick", kIdcSortQuick, 2, false},
                              {"詳細", kIdcSortQuick, 3, false},
                              {"Extract, from all", 0, kIdcExtract, false},
                              {"Undo", 0, kIdcUndo, false},
                              {"Exclude, chained", 0, kIdcExclude, true},
                              {"Undo", 0, kIdcUndo, false}};
    SelectDataRows(dlg, {2, 15, 30});
    // The rows from which the work runs beside the window: as built, as before (2^20), never.
    const std::size_t nRows = static_cast<std::size_t>(ResultRows(dlg));
    const std::size_t nBefore = std::size_t(1) << 20;
    struct Mode {
        const char* pszName;
        std::size_t nBackground;
    };
    std::vector<Mode> arrModes = {{"as built", CMainDlg::kBackgroundRows}};
    if (nRows >= nBefore)
        arrModes.push_back({"on the thread", static_cast<std::size_t>(-1)});
    else if (nRows >= CMainDlg::kBackgroundRows)
        arrModes.push_back({"from 2^20", nBefore});
    for (const Mode& mode : arrModes) {
        CMainDlg::s_nBackgroundSortRows = mode.nBackground;
        for (const Press& press : kPresses) {
            const auto fnPress = [&dlg, &press] {
                if (press.nFamilyId != 0) {
                    SetChecked(&dlg, press.nFamilyId, true);
                    ClickHeader(dlg, press.nColumn);
                } else {
                    SetChecked(&dlg, kIdcContinue, press.bChain);
                    Click(&dlg, press.nColumn);
                }
            };
            const Answer a = MeasurePress(dlg, fnPress, watch);
            std::printf(
                "%-14s %-28s work %8.1f ms  click answered %8.1f ms  longest gap %8.1f ms\n",
                mode.pszName, press.pszName, a.dSortMs, a.dClickMs, a.dGapMs);
            std::fflush(stdout);
            QTest::qWait(200);
        }
    }
    return 0;
}
