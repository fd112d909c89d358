/*
 * Moves data between list rows and DataRecord values. NewDataRow builds a row, ReadDataRows copies
 * the whole list out, and WriteDataRows puts records back over the existing rows, for example in a
 * new order. The item data of column 0 holds the values that are read back as numbers or bytes,
 * while the column texts are for display. Image charges stay outside the records, so WriteDataRows
 * carries them along by image index.
 */
#include "ui/data_rows.h"

#include <utility>

#include <QHash>
#include <QItemSelectionModel>
#include <QTreeWidget>

#include "data/size_units.h"
#include "ui/list_columns.h"
#include "ui/platform/image_list.h"

namespace {

QString Text(const std::string& str)
{
    return QString::fromStdString(str);
}

void SetTexts(QTreeWidgetItem* pItem, const DataRecord& rec)
{
    pItem->setText(0, Text(rec.strName));
    pItem->setText(1, Text(rec.strMByte));
    pItem->setText(2, Text(rec.strByte));
    pItem->setText(3, Text(rec.strSector));
    // Goes through the setter so that the path's bytes and the column's text change together.
    SetDataRowPath(pItem, QByteArray::fromStdString(rec.strPath));
}

}  // namespace

QTreeWidgetItem* NewDataRow(int nImage, const QIcon& icon, const QString& strName,
                            std::uint32_t dwSector, const QByteArray& strPath)
{
    // Bytes need 64 bits: 2097152 sectors of 2048 bytes are 4294967296 bytes, one more than 32
    // bits can hold.
    const std::uint64_t qwBytes = SectorsToBytes(dwSector);
    DataRecord rec;
    rec.strName = strName.toStdString();
    rec.strMByte = FormatUnsigned(BytesToMByte(qwBytes));
    rec.strByte = FormatUnsigned(qwBytes);
    rec.strSector = FormatUnsigned(dwSector);
    rec.strPath = strPath.toStdString();

    // Made without a parent, so the caller owns the row until it adds it to a list.
    auto* pItem = new QTreeWidgetItem;
    pItem->setData(0, kRoleImage, nImage);
    pItem->setData(0, kRoleSector, dwSector);
    pItem->setIcon(0, icon);
    SetTexts(pItem, rec);
    for (int i = 0; i < kColumnCount; ++i)
        pItem->setTextAlignment(i, kDataColumns[i].eAlign);
    return pItem;
}

int DataRowImage(const QTreeWidgetItem* pItem)
{
    return pItem->data(0, kRoleImage).toInt();
}

std::uint32_t DataRowSector(const QTreeWidgetItem* pItem)
{
    return pItem->data(0, kRoleSector).toUInt();
}

QByteArray DataRowPath(const QTreeWidgetItem* pItem)
{
    const QVariant path = pItem->data(0, kRolePath);
    // The test is whether the role was set, not whether it is empty: a row given an empty path
    // returns empty and does not fall back to the column text.
    return path.isValid() ? path.toByteArray() : pItem->text(kPathColumn).toUtf8();
}

void SetDataRowPath(QTreeWidgetItem* pItem, const QByteArray& strPath)
{
    pItem->setData(0, kRolePath, strPath);
    pItem->setText(kPathColumn, QString::fromUtf8(strPath));
}

// size.dwSector is not stored here; DataRowImageSize takes it from the row's own size role.
void SetDataRowImageSize(QTreeWidgetItem* pItem, const PathImageSize& size)
{
    pItem->setData(0, kRoleImageCharge, size.dwImage);
    pItem->setData(0, kRoleImageFolder, size.bFolder);
}

PathImageSize DataRowImageSize(const QTreeWidgetItem* pItem)
{
    const QVariant varCharge = pItem->data(0, kRoleImageCharge);
    // An unset charge marks a row that was never measured, so its charge is worked out from name
    // and size on each call.
    if (!varCharge.isValid())
        return ImageSizeOfFile(pItem->text(0).toStdString(), DataRowSector(pItem));
    PathImageSize size;
    size.dwSector = DataRowSector(pItem);
    size.dwImage = varCharge.toUInt();
    size.bFolder = pItem->data(0, kRoleImageFolder).toBool();
    return size;
}

std::vector<DataRecord> ReadDataRows(const QTreeWidget* pList)
{
    const int n = pList->topLevelItemCount();
    const QTreeWidgetItem* pCurrent = pList->currentItem();
    std::vector<DataRecord> arrRows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* pItem = pList->topLevelItem(i);
        DataRecord& rec = arrRows[static_cast<std::size_t>(i)];
        rec.nImage = DataRowImage(pItem);
        rec.dwSector = DataRowSector(pItem);
        rec.strName = pItem->text(0).toStdString();
        rec.strMByte = pItem->text(1).toStdString();
        rec.strByte = pItem->text(2).toStdString();
        rec.strSector = pItem->text(3).toStdString();
        rec.strPath = DataRowPath(pItem).toStdString();
        // The bits combine: a row both selected and current gets 0x2 | 0x1 = 3.
        rec.nState =
            (pItem->isSelected() ? kStateSelected : 0) | (pItem == pCurrent ? kStateFocused : 0);
    }
    return arrRows;
}

void WriteDataRows(QTreeWidget* pList, const std::vector<DataRecord>& arrRows,
                   const ImageList& imageList)
{
    // The smaller count bounds both loops: surplus records are ignored, and surplus rows keep
    // their contents.
    const int n = std::min(pList->topLevelItemCount(), static_cast<int>(arrRows.size()));
    // The image charges are not in the records: they follow their rows by identity.
    QHash<int, std::pair<QVariant, QVariant>> mapCharges;
    // All charges must be collected before the first row is overwritten. If images 5 and 7 swap
    // places, row 0 takes 7 and loses the charge of 5, which row 1 still needs. This relies on
    // each row having its own image index.
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* pItem = pList->topLevelItem(i);
        mapCharges.insert(DataRowImage(pItem),
                          {pItem->data(0, kRoleImageCharge), pItem->data(0, kRoleImageFolder)});
    }
    QItemSelectionModel* pSelection = pList->selectionModel();
    QItemSelection selected;
    int nFocused = -1;
    for (int i = 0; i < n; ++i) {
        const DataRecord& rec = arrRows[static_cast<std::size_t>(i)];
        QTreeWidgetItem* pItem = pList->topLevelItem(i);
        pItem->setData(0, kRoleImage, rec.nImage);
        pItem->setData(0, kRoleSector, rec.dwSector);
        // An index without a charge yields invalid variants. Writing them clears what the row's
        // previous occupant left, so DataRowImageSize uses its fallback for this row.
        const std::pair<QVariant, QVariant> charge = mapCharges.value(rec.nImage);
        pItem->setData(0, kRoleImageCharge, charge.first);
        pItem->setData(0, kRoleImageFolder, charge.second);
        pItem->setIcon(0, imageList.At(rec.nImage));
        SetTexts(pItem, rec);
        if (rec.nState & kStateSelected) {
            // Column 0 is enough, because the Rows flag below widens the selection to the full
            // row.
            const QModelIndex index = pList->model()->index(i, 0);
            selected.select(index, index);
        }
        if (rec.nState & kStateFocused)
            nFocused = i;
    }
    // The selection is set in one step: row by row would signal once per row.
    pSelection->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection just set. When no record has
    // the focus bit, the current row is left as it is.
    if (nFocused >= 0)
        pSelection->setCurrentIndex(pList->model()->index(nFocused, 0),
                                    QItemSelectionModel::NoUpdate);
}

std::vector<int> SelectedDataRows(const QTreeWidget* pList)
{
    std::vector<int> arrRows;
    const int n = pList->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        if (pList->topLevelItem(i)->isSelected())
            arrRows.push_back(i);
    return arrRows;
}
