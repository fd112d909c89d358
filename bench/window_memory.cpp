// The window's memory per result beyond the result store's own, after a search and after each
// kind of sort: the resident memory of this process (a fresh one) less what it held before the
// search and less the store's bytes, divided by the results. Not a Google Benchmark program: it
// drives the window once, offscreen, and prints one line per step.
//
//   window_memory [RESULTS]    (default 1000000; the DVD workload's first RESULTS results)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "../tests/ui/window_fixture.h"
#include "app/main_app.h"
#include "ui/platform/dialog_units.h"

namespace {

std::size_t Resident()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t nSize = 0, nResident = 0;
    statm >> nSize >> nResident;
    return nResident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void Report(const char* pszStep, std::size_t cbBefore, int nResults)
{
    const double dBeyond = static_cast<double>(Resident()) - static_cast<double>(cbBefore) -
                           static_cast<double>(g_arrResults.BytesUsed());
    std::printf(
        "%-28s %10d results  store %6.2f B/result  window beyond the store %6.2f B/result\n",
        pszStep, nResults, static_cast<double>(g_arrResults.BytesUsed()) / nResults,
        dBeyond / nResults);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int nLimit = argc > 1 ? std::atoi(argv[1]) : 1000000;
    int nArgc = 1;
    CMainApp app(nArgc, argv);
    app.setFont(DialogFont());
    app.m_szIniPath.clear();
    CMainDlg dlg;
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg))
        return 1;
    AddLongSearch(dlg);
    SetChecked(&dlg, kIdcLimit, true);
    SetField(&dlg, kIdcLimitCount, QString::number(nLimit));
    dlg.repaint();
    QTest::qWait(100);
    const std::size_t cbBefore = Resident();

    Click(&dlg, kIdcSearch);
    if (!QTest::qWaitFor([&] { return FieldText(&dlg, kIdcSearch) == QStringLiteral("検索"); },
                         600000))
        return 1;
    dlg.repaint();
    const int nResults = ResultRows(dlg);
    Report("after the search", cbBefore, nResults);
    SetChecked(&dlg, kIdcSortMergeBucket, true);
    const struct {
        const char* pszStep;
        int nColumn;
    } kClicks[] = {
        {"after 合計 (merge)", 0}, {"after 数 (bucket)", 2}, {"after 詳細 (order found)", 3}};
    for (const auto& click : kClicks) {
        ClickHeader(dlg, click.nColumn);
        if (!QTest::qWaitFor([&] { return !dlg.IsSorting(); }, 600000))
            return 1;  // beside the window
        dlg.repaint();
        Report(click.pszStep, cbBefore, nResults);
    }
    SetChecked(&dlg, kIdcSortQuick, true);
    ClickHeader(dlg, 0);
    if (!QTest::qWaitFor([&] { return !dlg.IsSorting(); }, 600000))
        return 1;
    dlg.repaint();
    Report("after 合計 (quick)", cbBefore, nResults);
    return 0;
}
