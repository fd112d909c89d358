// What the tests of sorts and filters beside the window share: a hold on the job's thread at its
// start (left when the job is stopped), seeded results full of ties, the rows the list shows, and
// presses written as letters, applied to the window or, as a reference, to a view on this thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>

#include "window_fixture.h"

namespace {

std::mutex g_mtxSort;
std::condition_variable g_cvSort;
bool g_bHoldSort = false;

void WaitWhileHeld(const WorkControl& control)
{
    std::unique_lock<std::mutex> lock(g_mtxSort);
    while (g_bHoldSort && !control.IsCancelled())
        g_cvSort.wait_for(lock, std::chrono::milliseconds(1));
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

// Lets a window whose job a failed check left held end.
struct ReleaseSortsAtEnd {
    ~ReleaseSortsAtEnd() { ReleaseSorts(); }
};

// Every sort, filter and Undo of two rows or more runs beside the window, held while a test
// holds it, and shows its progress at once.
struct BackgroundSorts {
    BackgroundSorts()
    {
        CMainDlg::s_nBackgroundSortRows = 2;
        CMainDlg::s_nSortShowMs = 0;
        CMainDlg::s_pfnSortStart = WaitWhileHeld;
    }
    ~BackgroundSorts()
    {
        CMainDlg::s_nBackgroundSortRows = CMainDlg::kBackgroundRows;
        CMainDlg::s_nSortShowMs = 500;
        CMainDlg::s_pfnSortStart = nullptr;
    }
};

const QString kSorting0 = QStringLiteral("ソート中 0%");
const QString kFiltering0 = QStringLiteral("絞り込み中 0%");

// Seeded results with many equal totals and counts over an item table of three rows, each
// holding a run of consecutive items, listed by the Undo button as the end of a search lists
// them.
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
        const int nCount = std::uniform_int_distribution<int>(1, 3)(rng);
        const int nFirst = std::uniform_int_distribution<int>(0, 3 - nCount)(rng);
        QVERIFY(g_arrResults.Append(k, dwTotal, abyItem + nFirst, nCount));
        g_nFound.fetch_add(1);
    }
    Click(&dlg, kIdcUndo);
    QTRY_VERIFY(!dlg.IsSorting());
}

// The records the list shows, top to bottom.
std::vector<const ResultRecord*> Shown(const ResultView& view)
{
    std::vector<const ResultRecord*> arr;
    for (int nRow = 0; nRow < view.m_nViewCount; ++nRow)
        arr.push_back(view.GetViewRecord(nRow));
    return arr;
}

void ChooseFamily(CMainDlg& dlg, SortFamily eFamily)
{
    SetChecked(&dlg, eFamily == SortFamily::kQuick ? kIdcSortQuick : kIdcSortMergeBucket, true);
}

// One press: T total, D difference, C count, S details (upper case the merge family, lower case
// the quick one); E Extract by data row 1 and X Exclude by data row 2, chained, e and x from all
// results; U Undo.
enum class Press { kClick, kFilter, kUndo };

Press KindOf(QChar ch)
{
    if (QStringLiteral("TDCStdcs").contains(ch))
        return Press::kClick;
    return ch == u'U' ? Press::kUndo : Press::kFilter;
}

int ColumnOf(QChar ch)
{
    return QStringLiteral("TDCS").indexOf(ch.toUpper());
}

SortFamily FamilyOf(QChar ch)
{
    return ch.isUpper() ? SortFamily::kMergeBucket : SortFamily::kQuick;
}

bool IsExtract(QChar ch)
{
    return ch.toUpper() == u'E';
}

int FilterRow(QChar ch)
{
    return IsExtract(ch) ? 1 : 2;
}

void PressInWindow(CMainDlg& dlg, QChar ch)
{
    switch (KindOf(ch)) {
    case Press::kClick:
        ChooseFamily(dlg, FamilyOf(ch));
        ClickHeader(dlg, ColumnOf(ch));
        break;
    case Press::kFilter:
        SelectDataRows(dlg, {FilterRow(ch)});
        SetChecked(&dlg, kIdcContinue, ch.isUpper());
        Click(&dlg, IsExtract(ch) ? kIdcExtract : kIdcExclude);
        break;
    case Press::kUndo:
        Click(&dlg, kIdcUndo);
        break;
    }
}

// The same press on a view of this thread, as the window did it before anything ran beside it.
ViewStatus PressHere(CMainDlg& dlg, ResultView& view, QChar ch)
{
    switch (KindOf(ch)) {
    case Press::kClick:
        return view.ClickColumn(ColumnOf(ch), FamilyOf(ch));
    case Press::kFilter: {
        const std::vector<int> arrImages = {
            DataRowImage(dlg.DataList()->topLevelItem(FilterRow(ch)))};
        return IsExtract(ch) ? view.Extract(arrImages, ch.isUpper(), dlg.Items())
                             : view.Exclude(arrImages, ch.isUpper(), dlg.Items());
    }
    case Press::kUndo:
        return view.Undo();
    }
    return ViewStatus::kOk;
}

}  // namespace
