// The files that a drag out of the details list offers: the full paths of the selected rows, as
// file URLs (text/uri-list, which file managers read) and as plain text paths, one a line.
#pragma once

#include <QStringList>

class QMimeData;
class QTreeWidget;

// Column 4 of a details row holds the item's full path; dummy and test items have none.
constexpr int kPathColumn = 4;

// The non-empty paths of the selected rows of pList, in row order.
QStringList SelectedPaths(const QTreeWidget* pList);

// The drag's data for the ordered, non-empty paths; the caller owns it (a QDrag takes it).
QMimeData* BuildDropFiles(const QStringList& arrPaths);
