/*
 * Turns the results of a view into table cells for Qt, making each text at the moment it is asked
 * for. A cell passes through the row check and the role check before its record is fetched and
 * formatted. The model keeps references to the view and the item table and a pointer to the Sector
 * field, so all three must outlive its use.
 */
#include "ui/result_model.h"

#include <QLineEdit>

#include "results/result_cells.h"
#include "results/result_view.h"
#include "ui/list_columns.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/label_tips.h"
#include "ui/platform/translated_text.h"

CResultModel::CResultModel(const ResultView& view, const ItemTable& table, const QLineEdit* pSector,
                           QObject* pParent)
    : QAbstractTableModel(pParent), m_view(view), m_table(table), m_pSector(pSector)
{
}

int CResultModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent, which is a cell, has none.
    return parent.isValid() ? 0 : m_view.m_nViewCount;
}

int CResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CResultModel::data(const QModelIndex& index, int nRole) const
{
    // The count is read live: an index kept from a longer view must be turned away before its
    // record is fetched.
    if (!index.isValid() || index.row() >= m_view.m_nViewCount)
        return QVariant();
    const int nColumn = index.column();
    if (nRole == Qt::TextAlignmentRole)
        return static_cast<int>(kResultColumns[nColumn].eAlign);
    // The whole details text also as the tip: it can run to several hundred characters.
    if (nRole != Qt::DisplayRole && !(nRole == Qt::ToolTipRole && nColumn == kColDetails))
        return QVariant();
    const ResultRecord& r = *m_view.GetViewRecord(index.row());
    // In 32-bit arithmetic, as the difference itself.
    const int nSector =
        nColumn == kColDiff
            ? static_cast<int>(static_cast<std::uint32_t>(ReadSignedInt(m_pSector->text())) -
                               m_dwTotalShift)
            : 0;
    // The shift enters the two columns by opposite signs. With 1000 in the Sector field and a
    // shift of 16, the difference is made from 984, while the total column adds 16 to the record's
    // total.
    const QString strText =
        nColumn == kColTotal && m_dwTotalShift != 0
            ? QString::fromStdString(TotalMByteText(r.dwTotal + m_dwTotalShift))
            : QString::fromStdString(ResultCellText(r, nColumn, nSector, m_table));
    return nRole == Qt::ToolTipRole ? PlainTipText(strText) : strText;
}

QVariant CResultModel::headerData(int nSection, Qt::Orientation eOrientation, int nRole) const
{
    if (eOrientation != Qt::Horizontal || nSection < 0 || nSection >= kColumnCount)
        return QVariant();
    if (nRole == Qt::DisplayRole)
        return Tr(kResultColumns[nSection].title);
    if (nRole == Qt::TextAlignmentRole)
        return static_cast<int>(kResultColumns[nSection].eAlign);
    return QVariant();
}
