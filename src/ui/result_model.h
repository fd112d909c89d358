// The virtual result list's model: one row per result of the view, and a cell's text made only
// when the list asks for it. It holds no rows of its own; whoever changes which results the view
// holds brackets the change with BeginViewChange and EndViewChange (the row count), and whoever
// only reorders the view repaints the list.
#pragma once

#include <cstdint>

#include <QAbstractTableModel>

class ItemTable;
class QLineEdit;
class ResultView;

class CResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // pSector: the Sector field, read afresh for every difference cell.
    CResultModel(const ResultView& view, const ItemTable& table, const QLineEdit* pSector,
                 QObject* pParent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation eOrientation,
                        int nRole = Qt::DisplayRole) const override;

    // What the totals shown add to the records' totals (a search that counts an image's
    // filesystem charges its fixed part to no item); "差" counts it too. Set while the view is
    // empty.
    void SetTotalShift(std::uint32_t dwShift) { m_dwTotalShift = dwShift; }

    void BeginViewChange() { beginResetModel(); }
    void EndViewChange() { endResetModel(); }

private:
    const ResultView& m_view;
    const ItemTable& m_table;
    const QLineEdit* m_pSector;
    std::uint32_t m_dwTotalShift = 0;
};
