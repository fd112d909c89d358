// The columns of the three lists of the main dialog (title, alignment, width in pixels; a width
// of 0 hides a column until the user drags it wider), and the look the three lists share.
#pragma once

#include <Qt>

#include "data/ui_text.h"

class QAbstractItemView;
class QHeaderView;
class QTreeWidget;

struct ListColumn {
    UiText title;
    Qt::Alignment eAlign;
    int nWidth;
};

constexpr int kColumnCount = 5;

// The data list and the details list: name, MByte, Byte, Sector, full path.
extern const ListColumn kDataColumns[kColumnCount];
// The result list: total, difference, count, details, index.
extern const ListColumn kResultColumns[kColumnCount];

// Inserts the columns into a data or details list.
void InsertColumns(QTreeWidget* pList, const ListColumn (&columns)[kColumnCount]);
// The column widths on a header, once its sections exist.
void SetColumnWidths(QHeaderView* pHeader, const ListColumn (&columns)[kColumnCount]);

// The shared look: full-row selection, label tips, no grid, sections resizable down to 0.
void SetUpReportView(QAbstractItemView* pView, QHeaderView* pHeader);
// The header's part of it, for the result list, which draws its rows itself.
void SetUpReportHeader(QHeaderView* pHeader);
