// Label tips: hovering over a list cell whose text does not fit its column shows the whole text
// in a tip, in lines no wider than the screen; a cell that fits shows none.
#pragma once

#include <QString>

class QAbstractItemView;
class QFont;
class QModelIndex;
class QPoint;
class QStyleOptionViewItem;
class QWidget;

void EnableLabelTips(QAbstractItemView* pView);

// Whether the cell of index, drawn by an item delegate in opt (the view's look with the cell's
// rect), shows less than its whole text: an end elided by as little as part of a pixel, or a
// second line (a name with a line break). Measured as the style draws it, so that every cell
// drawn with 「…」 gets its tip.
bool IsCellTextCut(QStyleOptionViewItem opt, const QModelIndex& index, const QWidget* pWidget);

// A tip takes any text that looks like markup as rich text, and would load the images a file
// name like <img src="..."> names. This is the text as a tip shows it exactly, never read as
// markup: every tip goes through here.
QString PlainTipText(const QString& strText);

// The tip of a cell's whole text: plain text as above, broken into lines of font no wider than
// nMaxWidth pixels, after a "+" or a blank, or inside a run too long for a line.
QString TipTextFor(const QString& strText, const QFont& font, int nMaxWidth);
// The width a tip shown at ptGlobal may take: its screen's.
int TipWidthAt(const QPoint& ptGlobal);
