// What the window tests of the search and the result list share: data rows put straight into the
// data list, clicks on controls and header sections, the texts the result list shows, and the
// message boxes recorded through the test seam.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "results/result_cells.h"
#include "search/enumerator.h"
#include "search/search_globals.h"
#include "ui/data_rows.h"
#include "ui/main_dlg.h"
#include "ui/result_list.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/message_box.h"
#include "box_recorder.h"
#include "context_menu.h"
#include "dialog_fixture.h"

// "a|b|c" as a list.
inline QStringList Split(const char* psz)
{
    return QString::fromUtf8(psz).split(u'|');
}

inline QString Text(const char* psz)
{
    return QString::fromUtf8(psz);
}

// A data row as the data list holds one; its MByte text is that of every size display.
// Returns its image index.
inline int AddDataRow(CMainDlg& dlg, const QString& strName, std::uint32_t dwSector,
                      const QString& strMByte = QString())
{
    const int nImage = dlg.Images().Add(dlg.DummyRowIcon());
    auto* pItem = new QTreeWidgetItem(QStringList{
        strName, strMByte.isEmpty() ? QString::number(SectorsToMByte(dwSector)) : strMByte,
        QString::number(static_cast<std::uint64_t>(dwSector) * 2048), QString::number(dwSector),
        QStringLiteral("/data/") + strName});
    pItem->setIcon(0, dlg.Images().At(nImage));
    pItem->setData(0, kRoleImage, nImage);
    pItem->setData(0, kRoleSector, dwSector);
    dlg.DataList()->addTopLevelItem(pItem);
    dlg.SetDataTotal(dlg.DataTotal() + dwSector);
    return nImage;
}

inline void SelectDataRows(CMainDlg& dlg, const std::vector<int>& arrRows)
{
    dlg.DataList()->clearSelection();
    for (int nRow : arrRows)
        dlg.DataList()->topLevelItem(nRow)->setSelected(true);
}

inline void Click(const QWidget* pDialog, int nId)
{
    QTest::mouseClick(GetDlgItem(pDialog, nId), Qt::LeftButton);
}

inline void SetField(const QWidget* pDialog, int nId, const QString& strText)
{
    qobject_cast<QLineEdit*>(GetDlgItem(pDialog, nId))->setText(strText);
}

inline void SetChecked(const QWidget* pDialog, int nId, bool bChecked)
{
    auto* pButton = qobject_cast<QAbstractButton*>(GetDlgItem(pDialog, nId));
    if (pButton->isChecked() != bChecked)
        QTest::mouseClick(pButton, Qt::LeftButton);
}

// A click on a header section as the user makes it; a hidden (zero-width) column is first
// dragged out to a width the pointer can hit.
inline void ClickHeader(CMainDlg& dlg, int nColumn)
{
    QHeaderView* pHeader = dlg.ResultList()->horizontalHeader();
    if (pHeader->sectionSize(nColumn) == 0)
        pHeader->resizeSection(nColumn, 30);
    const int x = pHeader->sectionViewportPosition(nColumn) + pHeader->sectionSize(nColumn) / 2;
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {}, QPoint(x, pHeader->height() / 2));
}

inline QString Cell(const CMainDlg& dlg, int nRow, int nColumn)
{
    const QAbstractItemModel* pModel = dlg.ResultList()->model();
    return pModel->index(nRow, nColumn).data().toString();
}

inline int ResultRows(const CMainDlg& dlg)
{
    return dlg.ResultList()->model()->rowCount();
}

// One column of every row the result list shows, top to bottom.
inline QStringList Column(const CMainDlg& dlg, int nColumn)
{
    QStringList arr;
    for (int nRow = 0; nRow < ResultRows(dlg); ++nRow)
        arr << Cell(dlg, nRow, nColumn);
    return arr;
}

// Selects result row nRow with a click, as the user does.
inline void ClickResultRow(CMainDlg& dlg, int nRow)
{
    CResultList* pList = dlg.ResultList();
    pList->scrollTo(pList->model()->index(nRow, 0));
    const QRect rect = pList->visualRect(pList->model()->index(nRow, 0));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, rect.center());
}

inline QStringList DetailColumn(const CMainDlg& dlg, int nColumn)
{
    QStringList arr;
    for (int i = 0; i < dlg.DetailList()->topLevelItemCount(); ++i)
        arr << dlg.DetailList()->topLevelItem(i)->text(nColumn);
    return arr;
}

// 40 items of 24414 to 439453 sectors and a DVD target, no limit: far more results than any
// test waits for (hundreds of millions), so the worker is still appending when the test acts.
inline void AddLongSearch(CMainDlg& dlg)
{
    std::uint32_t dwSeed = 12345;
    for (int k = 0; k < 40; ++k) {
        dwSeed = dwSeed * 1103515245u + 12345u;
        AddDataRow(dlg, QStringLiteral("d%1").arg(k), 24414 + (dwSeed >> 8) % (439453 - 24414 + 1));
    }
    SetField(&dlg, kIdcSector, QStringLiteral("2294922"));
    SetChecked(&dlg, kIdcLimit, false);
}

// A search over the data list's rows with the target in the Sector field, on this thread as the
// worker runs it, then shown through the Undo button as the end of a search shows them.
inline void SearchHere(CMainDlg& dlg, std::uint32_t dwTarget)
{
    SetField(&dlg, kIdcSector, QString::number(dwTarget));
    dlg.View().EmptyView();  // as a search start does before the store is freed
    ClearResults();
    g_nFound.store(0);
    g_dwTarget = dwTarget;
    g_nLimit = kNoLimit;
    g_bAbort.store(0);
    const BuildResult build =
        dlg.Items().BuildItemTable(ReadDataRows(dlg.DataList()), {}, false, dwTarget);
    QCOMPARE(build.eStatus, BuildStatus::kOk);
    SearchThreadProc(build.nForced, nullptr);
    Click(&dlg, kIdcUndo);
    QTRY_VERIFY(!dlg.IsSorting());  // many results are copied beside the window
}

// The Search button reads "検索", or "検索(&F)" before any search has ended: no search and no
// plan runs (a search's overview may still count beside the results).
inline bool Idle(const CMainDlg& dlg)
{
    const QString strButton = FieldText(&dlg, kIdcSearch);
    return strButton == QStringLiteral("検索") || strButton == QStringLiteral("検索(&F)");
}

// Idle, and no background job runs either: the overview of the search, when it had one, has
// ended and the result count field's tip is written.
inline bool AllEnded(const CMainDlg& dlg)
{
    return Idle(dlg) && dlg.Job() == CMainDlg::JobKind::kNone;
}

// The result count field's tip: the note of the run the list lists, or how far its background
// job has come. Its accessible description says the same.
inline QString RunNote(const CMainDlg& dlg)
{
    const QWidget* pCount = GetDlgItem(&dlg, kIdcResultCount);
    if (pCount->accessibleDescription() != pCount->toolTip())
        return QStringLiteral("<differs>");
    return pCount->toolTip();
}

// An elapsed time as the status field shows it: milliseconds with six decimals.
inline bool IsElapsedText(const QString& strText)
{
    static const QRegularExpression s_re(QStringLiteral("^[0-9]+\\.[0-9]{6}$"));
    return s_re.match(strText).hasMatch();
}
