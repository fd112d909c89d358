// The three lists of the main window: their columns, selection and look.
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

#include "ui/list_columns.h"
#include "ui/main_dlg.h"
#include "ui/platform/report_header.h"

namespace {

void SetUpItemList(QTreeWidget* pList, QAbstractItemView::SelectionMode eMode)
{
    pList->setHeader(new CReportHeader(pList));
    pList->header()->show();  // a replaced header starts hidden
    pList->setRootIsDecorated(false);
    pList->setUniformRowHeights(true);
    pList->setItemsExpandable(false);
    pList->setAllColumnsShowFocus(true);
    pList->setSelectionMode(eMode);
    SetUpReportView(pList, pList->header());
    InsertColumns(pList, kDataColumns);
}

}  // namespace

void CMainDlg::InitLists()
{
    SetUpItemList(m_listData, QAbstractItemView::ExtendedSelection);
    m_listData->header()->setSectionsClickable(true);

    // The virtual result list: no grid, no row header, one fixed row height. Its report header
    // and its model are set when the controls are made, so that the routing table can reach them.
    m_listResult->horizontalHeader()->show();
    m_listResult->setShowGrid(false);
    m_listResult->setTabKeyNavigation(false);  // Tab leaves the list, as for the other two
    m_listResult->setWordWrap(false);
    m_listResult->verticalHeader()->hide();
    m_listResult->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_listResult->verticalHeader()->setDefaultSectionSize(m_listData->fontMetrics().height() + 4);
    m_listResult->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listResult->horizontalHeader()->setHighlightSections(false);
    m_listResult->horizontalHeader()->setSectionsClickable(true);
    SetUpReportView(m_listResult, m_listResult->horizontalHeader());
    SetColumnWidths(m_listResult->horizontalHeader(), kResultColumns);

    SetUpItemList(m_listDetail, QAbstractItemView::ExtendedSelection);
    m_listDetail->header()->setSectionsClickable(false);
}
