// Label tips: hovering over a list cell whose text does not fit its column shows the whole text
// in a tip; a cell that fits shows none.
#pragma once

#include <QString>

class QAbstractItemView;

void EnableLabelTips(QAbstractItemView* pView);

// A tip takes any text that looks like markup as rich text, and would load the images a file
// name like <img src="..."> names. This is the text as a tip shows it exactly, never read as
// markup: every tip goes through here.
QString PlainTipText(const QString& strText);
