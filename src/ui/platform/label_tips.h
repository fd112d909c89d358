// Label tips: hovering over a list cell whose text does not fit its column shows the whole text
// in a tip, in lines no wider than the screen; a cell that fits shows none.
#pragma once

#include <QString>

class QAbstractItemView;
class QFont;
class QPoint;

void EnableLabelTips(QAbstractItemView* pView);

// A tip takes any text that looks like markup as rich text, and would load the images a file
// name like <img src="..."> names. This is the text as a tip shows it exactly, never read as
// markup: every tip goes through here.
QString PlainTipText(const QString& strText);

// The tip of a cell's whole text: plain text as above, broken into lines of font no wider than
// nMaxWidth pixels, after a "+" or a blank, or inside a run too long for a line.
QString TipTextFor(const QString& strText, const QFont& font, int nMaxWidth);
// The width a tip shown at ptGlobal may take: its screen's.
int TipWidthAt(const QPoint& ptGlobal);
