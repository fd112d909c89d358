// The three lists of the main window: their columns, selection and look.
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "ui/list_columns.h"
#include "ui/main_dlg.h"
#include "ui/platform/report_header.h"
#include "ui/result_list.h"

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

    // The virtual result list: rows as high as those of the other two lists, whose rows hold an
    // icon. Its report header and its model are set when the controls are made, so that the
    // routing table can reach them.
    QStyleOptionViewItem row;
    row.initFrom(m_listData);
    row.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    row.decorationSize = m_listData->iconSize();
    row.text = QStringLiteral("Xg");
    row.font = m_listData->font();
    m_listResult->SetRowHeight(
        m_listData->style()
            ->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), m_listData)
            .height());
    m_listResult->horizontalHeader()->show();
    m_listResult->horizontalHeader()->setHighlightSections(false);
    m_listResult->horizontalHeader()->setSectionsClickable(true);
    SetUpReportHeader(m_listResult->horizontalHeader());
    SetColumnWidths(m_listResult->horizontalHeader(), kResultColumns);

    SetUpItemList(m_listDetail, QAbstractItemView::ExtendedSelection);
    m_listDetail->header()->setSectionsClickable(false);
}
