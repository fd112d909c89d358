#include "ui/list_columns.h"

#include <QHeaderView>
#include <QString>
#include <QTreeWidget>

#include "ui/platform/label_tips.h"

namespace {
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
}  // namespace

const ListColumn kDataColumns[kColumnCount] = {
    {u"名前", kLeft, 220},  {u"MByte", kRight, 50},  {u"Byte", kRight, 80},
    {u"Sector", kRight, 0}, {u"フルパス", kLeft, 0},
};

const ListColumn kResultColumns[kColumnCount] = {
    {u"合計", kRight, 50}, {u"差", kRight, 0},    {u"数", kRight, 30},
    {u"詳細", kLeft, 270}, {u"Index", kRight, 0},
};

void InsertColumns(QTreeWidget* pList, const ListColumn (&columns)[kColumnCount])
{
    pList->setColumnCount(kColumnCount);
    QTreeWidgetItem* pHeader = pList->headerItem();
    for (int i = 0; i < kColumnCount; ++i) {
        pHeader->setText(i, QString::fromUtf16(columns[i].szTitle));
        pHeader->setTextAlignment(i, columns[i].eAlign);
    }
    SetColumnWidths(pList->header(), columns);
}

void SetColumnWidths(QHeaderView* pHeader, const ListColumn (&columns)[kColumnCount])
{
    for (int i = 0; i < kColumnCount; ++i) pHeader->resizeSection(i, columns[i].nWidth);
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
    pHeader->setStretchLastSection(false);
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pHeader->setSectionsMovable(false);
}
