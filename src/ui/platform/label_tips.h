// Label tips: hovering over a list cell whose text does not fit its column shows the whole text
// in a tip; a cell that fits shows none.
#pragma once

class QAbstractItemView;

void EnableLabelTips(QAbstractItemView* pView);
