// What a data-list row carries besides its five texts: its image index (the row's identity) and
// its size in sectors, as item data of column 0; and the row taken as a DataRecord, which is how
// a search and the filters see it. The details rows carry the image index the same way.
#pragma once

#include <vector>

#include <Qt>

#include "search/data_record.h"

class QTreeWidget;
class QTreeWidgetItem;

constexpr int kRoleImage = Qt::UserRole;       // int: the image index
constexpr int kRoleSector = Qt::UserRole + 1;  // uint: the size in sectors

// One row as its record. nState is left 0: no search reads it.
DataRecord DataRowRecord(const QTreeWidgetItem* pItem);

// Every row of the list, in list order.
std::vector<DataRecord> DataRowRecords(const QTreeWidget* pList);

// The selected rows' positions, ascending.
std::vector<int> SelectedDataRows(const QTreeWidget* pList);
