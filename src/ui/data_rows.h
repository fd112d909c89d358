// The rows of the data list and the details list as the rest of the window sees them: a row's
// identity (its image index), its size in sectors and its path's own bytes live in the row's item
// data, beside its five column texts; the path column shows the bytes as UTF-8, a byte that is
// not showing as a replacement character. Every reader and writer of those rows goes through
// here, so the roles stand once.
#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>
#include <Qt>

#include "data/path_image.h"
#include "data/data_record.h"

class ImageList;
class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

// Column 4 holds the item's full path; dummy and test items have none.
constexpr int kPathColumn = 4;

// Where a row keeps its identity, its size and its path: item data of column 0.
constexpr int kRoleImage = Qt::UserRole;       // int: the image index
constexpr int kRoleSector = Qt::UserRole + 1;  // uint: the size in sectors
constexpr int kRolePath = Qt::UserRole + 2;    // QByteArray: the full path, empty for none

// An image index that no row and no item carries.
constexpr int kNoImage = -1;
// A dropped row's charge in an ISO image, measured in the same walk as its size; rows without
// them (dummies) are charged as a file of their size and name.
constexpr int kRoleImageCharge = Qt::UserRole + 3;  // uint: the charge in sectors
constexpr int kRoleImageFolder = Qt::UserRole + 4;  // bool: the item is a folder

// The list state bits a data-list sort carries in DataRecord::nState.
constexpr std::uint32_t kStateFocused = 0x1;
constexpr std::uint32_t kStateSelected = 0x2;

// A new row (not yet in a list) with its texts written from its size; an empty path for none.
QTreeWidgetItem* NewDataRow(int nImage, const QIcon& icon, const QString& strName,
                            std::uint32_t dwSector, const QByteArray& strPath);

int DataRowImage(const QTreeWidgetItem* pItem);
std::uint32_t DataRowSector(const QTreeWidgetItem* pItem);
// The path's bytes; a row made without them gives its path column's text.
QByteArray DataRowPath(const QTreeWidgetItem* pItem);
// Sets the path's bytes and the path column's text shown for them.
void SetDataRowPath(QTreeWidgetItem* pItem, const QByteArray& strPath);
void SetDataRowImageSize(QTreeWidgetItem* pItem, const PathImageSize& size);
PathImageSize DataRowImageSize(const QTreeWidgetItem* pItem);

// Every row in list order, with its identity, size, texts and state bits.
std::vector<DataRecord> ReadDataRows(const QTreeWidget* pList);

// The selected rows' positions, ascending.
std::vector<int> SelectedDataRows(const QTreeWidget* pList);

// Writes the records back over the rows, one per row in order (as many as the list has): each
// row takes the record's identity with its icon, its size, its texts and its state bits.
void WriteDataRows(QTreeWidget* pList, const std::vector<DataRecord>& arrRows,
                   const ImageList& imageList);
