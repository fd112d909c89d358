/*
 * Holds the column tables of the lists and applies them to Qt views. InsertColumns creates a
 * tree's sections and titles, then hands its header to SetColumnWidths. The look is set
 * separately, and SetUpReportView passes the header on to SetUpReportHeader, which can also be
 * called alone.
 */
#include "ui/list_columns.h"

#include <algorithm>

#include <QHeaderView>
#include <QStyle>
#include <QString>
#include <QTreeWidget>

#include "ui/platform/label_tips.h"
#include "ui/platform/translated_text.h"

namespace {
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
}  // namespace

// A row's position is its column number: the details list reads its full path from column 4, so
// the order must stay.
const ListColumn kDataColumns[kColumnCount] = {
    {BRIMLO_TEXT("ListColumns", "名前"), kLeft, 220},
    {BRIMLO_TEXT("ListColumns", "MByte"), kRight, 50},
    {BRIMLO_TEXT("ListColumns", "Byte"), kRight, 80},
    {BRIMLO_TEXT("ListColumns", "Sector"), kRight, 0},
    {BRIMLO_TEXT("ListColumns", "フルパス"), kLeft, 0},
};

const ListColumn kResultColumns[kColumnCount] = {
    {BRIMLO_TEXT("ListColumns", "合計"), kRight, 50},
    {BRIMLO_TEXT("ListColumns", "差"), kRight, 0},
    {BRIMLO_TEXT("ListColumns", "数"), kRight, 30},
    {BRIMLO_TEXT("ListColumns", "詳細"), kLeft, 270},
    {BRIMLO_TEXT("ListColumns", "Index"), kRight, 0},
};

void InsertColumns(QTreeWidget* pList, const ListColumn (&columns)[kColumnCount])
{
    // Comes first, because a width set on a section that does not exist yet is ignored.
    pList->setColumnCount(kColumnCount);
    QTreeWidgetItem* pHeader = pList->headerItem();
    for (int i = 0; i < kColumnCount; ++i) {
        pHeader->setText(i, Tr(columns[i].title));
        pHeader->setTextAlignment(i, columns[i].eAlign);
    }
    SetColumnWidths(pList->header(), columns);
}

void SetColumnWidths(QHeaderView* pHeader, const ListColumn (&columns)[kColumnCount])
{
    // A shown column is at least as wide as its title, which a translation may make longer.
    const int nMargins =
        2 * pHeader->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, pHeader);
    for (int i = 0; i < kColumnCount; ++i) {
        const int nTitle =
            pHeader->fontMetrics().horizontalAdvance(Tr(columns[i].title)) + nMargins;
        // With a width of 50, a title measuring 68 with margins gives 68 and one of 40 gives 50; a
        // width of 0 stays 0 whatever the title.
        pHeader->resizeSection(i, columns[i].nWidth > 0 ? std::max(columns[i].nWidth, nTitle) : 0);
    }
}

void SetUpReportView(QAbstractItemView* pView, QHeaderView* pHeader)
{
    pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pView->setTextElideMode(Qt::ElideRight);
    pView->setIconSize(QSize(16, 16));
    SetUpReportHeader(pHeader);
    EnableLabelTips(pView);
}

void SetUpReportHeader(QHeaderView* pHeader)
{
    pHeader->setMinimumSectionSize(0);
    // Otherwise the last column would fill the spare room, and one of width 0 would show.
    pHeader->setStretchLastSection(false);
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pHeader->setSectionsMovable(false);
}
