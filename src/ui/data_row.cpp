/*
 * Turns data-list rows into the records a search works on and finds which rows are selected.
 * Identity and size come from the item data of column 0, not parsed back from the shown texts, and
 * the list itself is left unchanged.
 */
#include "ui/data_row.h"

#include <QTreeWidget>

DataRecord DataRowRecord(const QTreeWidgetItem* pItem)
{
    DataRecord d;
    // A row without these roles gives 0 for both, as an invalid QVariant converts to 0.
    d.nImage = pItem->data(0, kRoleImage).toInt();
    d.dwSector = pItem->data(0, kRoleSector).toUInt();
    d.strName = pItem->text(0).toStdString();
    d.strMByte = pItem->text(1).toStdString();
    d.strByte = pItem->text(2).toStdString();
    d.strSector = pItem->text(3).toStdString();
    d.strPath = pItem->text(4).toStdString();
    return d;
}

std::vector<DataRecord> DataRowRecords(const QTreeWidget* pList)
{
    std::vector<DataRecord> arrRows;
    const int n = pList->topLevelItemCount();
    arrRows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) arrRows.push_back(DataRowRecord(pList->topLevelItem(i)));
    return arrRows;
}

std::vector<int> SelectedDataRows(const QTreeWidget* pList)
{
    std::vector<int> arrRows;
    const int n = pList->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        if (pList->topLevelItem(i)->isSelected()) arrRows.push_back(i);
    return arrRows;
}
