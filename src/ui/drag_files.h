// The files that a drag out of the details list offers: the full paths of the selected rows, as
// file URLs (text/uri-list, which file managers read) and as plain text paths, one a line. The
// paths are the files' own bytes, so a name that is not UTF-8 reaches the target unchanged.
#pragma once

#include <QByteArray>
#include <QList>

class QMimeData;
class QTreeWidget;

// The non-empty paths of the selected rows of pList, in row order.
QList<QByteArray> SelectedPaths(const QTreeWidget* pList);

// The drag's data for the ordered, non-empty paths; the caller owns it (a QDrag takes it).
QMimeData* BuildDropFiles(const QList<QByteArray>& arrPaths);
