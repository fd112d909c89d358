/*
 * Presents a CResultList to accessibility tools as a table. Factory makes a ListAccessible when Qt
 * asks for one, and it enters itself in Lists(), where the Notify functions look it up from the
 * list; for a list without an entry they do nothing. Cells and column headers are made on first
 * request, registered with Qt and remembered by id, so a repeated request finds the same object. A
 * model reset drops them all, after which they are made anew on demand.
 */
#include "ui/result_list_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include "ui/result_list.h"
#include "ui/result_list_header_accessible.h"

namespace {

class ListAccessible;

// One cell. It keeps its row and column, not the model's index, so that it reads whatever the
// model now holds there, and is invalid once the row is gone.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(CResultList* pList, int nRow, int nColumn)
        : m_pList(pList), m_nRow(nRow), m_nColumn(nColumn)
    {
    }

    // m_pList turns null when the list is destroyed, so a tool that still holds the cell gets
    // false here. The methods that go through Index() ask this first.
    bool isValid() const override
    {
        return m_pList != nullptr && m_pList->model() != nullptr &&
               m_nRow < m_pList->model()->rowCount() && m_nColumn < m_pList->model()->columnCount();
    }
    // A cell has no object of its own; its window and parent are taken from the list.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_pList ? m_pList->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_pList);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text eText) const override
    {
        if (!isValid() || (eText != QAccessible::Name && eText != QAccessible::Value))
            return QString();
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect rect = m_pList->visualRect(Index());
        // An empty rectangle is returned as it is, since mapping it would give a row out of view a
        // position on the screen.
        return rect.isEmpty()
                   ? QRect()
                   : QRect(m_pList->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.selectable = true;
        st.focusable = true;
        if (!isValid())
            return st;
        st.selected = isSelected();
        // Compared by row only, so every cell of the current row reports the focus, to match
        // full-row selection.
        st.focused = m_pList->hasFocus() && m_pList->currentIndex().row() == m_nRow;
        st.invisible = m_pList->visualRect(Index()).isEmpty();
        st.offscreen = st.invisible;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType eType) override
    {
        // Without this cast tableCellInterface() would return null, and
        // ListAccessible::indexOfChild could not place the cell.
        return eType == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override
    {
        // setModel() gives the list its model and its selection model together, so the model test
        // in isValid() covers both.
        return isValid() && m_pList->selectionModel()->isRowSelected(m_nRow);
    }
    int columnExtent() const override { return 1; }
    // Defined below ListAccessible, whose Header() it calls.
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    int columnIndex() const override { return m_nColumn; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_nRow; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Uses the list and the model unchecked: call it only after isValid() has returned true.
    QModelIndex Index() const { return m_pList->model()->index(m_nRow, m_nColumn); }

    QPointer<CResultList> m_pList;
    int m_nRow;
    int m_nColumn;
};

// Finds the table interface that belongs to a list. The map owns nothing: the constructor of
// ListAccessible adds its entry and the destructor takes it out, so no entry outlives its object.
QHash<const CResultList*, ListAccessible*>& Lists()
{
    static QHash<const CResultList*, ListAccessible*> s_lists;
    return s_lists;
}

// The list as a table. Its children are the column headers, then the cells in view, as a table
// view's are; every cell is reached by its row and column through the table interface.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListAccessible(CResultList* pList)
        : QAccessibleWidget(pList, QAccessible::Table), m_pList(pList)
    {
        Lists().insert(pList, this);
    }
    ~ListAccessible() override
    {
        // m_pList serves only as a key here and is not dereferenced, as the list may already be in
        // destruction.
        Lists().remove(m_pList);
        DropCells();
    }

    // Cells handed out are registered with Qt, which owns them from then on.
    QAccessibleInterface* Cell(int nRow, int nColumn) const
    {
        if (m_pList->model() == nullptr || nRow < 0 || nColumn < 0 ||
            nRow >= m_pList->model()->rowCount() || nColumn >= m_pList->model()->columnCount())
            return nullptr;
        // Row 3, column 2 gives 3 * 256 + 2 = 770. The column has the low 8 bits, so keys are
        // distinct for column numbers up to 255; 64 bits leave room for every int row.
        const quint64 liKey = (static_cast<quint64>(nRow) << 8) | static_cast<quint64>(nColumn);
        const auto it = m_cells.constFind(liKey);
        if (it != m_cells.constEnd())
            return QAccessible::accessibleInterface(it.value());
        auto* pCell = new CellAccessible(m_pList, nRow, nColumn);
        m_cells.insert(liKey, QAccessible::registerAccessibleInterface(pCell));
        return pCell;
    }
    QAccessibleInterface* Header(int nColumn) const
    {
        // A column of -1, as the header gives for a point beyond its last section, ends here with
        // null.
        if (m_pList->model() == nullptr || nColumn < 0 || nColumn >= Columns())
            return nullptr;
        const auto it = m_headers.constFind(nColumn);
        if (it != m_headers.constEnd())
            return QAccessible::accessibleInterface(it.value());
        QAccessibleInterface* pHeader = NewHeaderCellAccessible(m_pList, nColumn);
        m_headers.insert(nColumn, QAccessible::registerAccessibleInterface(pHeader));
        return pHeader;
    }
    // Deleting an id also deletes its object, so pointers handed out before are dead afterwards.
    // The hashes are cleared along with it, or Cell() and Header() would look up ids that no
    // longer lead to an object.
    void DropCells()
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
        for (const QAccessible::Id id : std::as_const(m_headers))
            QAccessible::deleteAccessibleInterface(id);
        m_headers.clear();
    }

    // With 3 columns and 10 visible rows there are 3 + 30 = 33 children. The count changes as the
    // list is resized, and a child's index means another cell after scrolling.
    int childCount() const override { return Columns() + Columns() * VisibleRows(); }
    QAccessibleInterface* child(int nIndex) const override
    {
        if (nIndex < 0 || nIndex >= childCount())
            return nullptr;
        if (nIndex < Columns())
            return Header(nIndex);
        nIndex -= Columns();
        // With 3 columns and top row 20, child 10 leaves 7 after the headers: row 20 + 2 = 22,
        // column 1. Without columns childCount() is 0 and the range test has already returned, so
        // there is no division by zero.
        return Cell(m_pList->TopRow() + nIndex / Columns(), nIndex % Columns());
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        if (pChild == nullptr)
            return -1;
        // A header cell is recognised by its registered id, whereas a data cell tells its row and
        // column itself.
        if (pChild->role() == QAccessible::ColumnHeader) {
            const QAccessible::Id id =
                QAccessible::uniqueId(const_cast<QAccessibleInterface*>(pChild));
            for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
                if (it.value() == id)
                    return it.key();
            return -1;
        }
        const QAccessibleTableCellInterface* pCell =
            const_cast<QAccessibleInterface*>(pChild)->tableCellInterface();
        if (pCell == nullptr)
            return -1;
        const int nOffset = pCell->rowIndex() - m_pList->TopRow();
        // A cell scrolled out of view is not a child at the moment, though it stays valid and can
        // be reached through cellAt().
        if (nOffset < 0 || nOffset >= VisibleRows())
            return -1;
        // The reverse of child(): row 22, column 1 with top row 20 and 3 columns gives 3 + 6 + 1 =
        // 10.
        return Columns() + nOffset * Columns() + pCell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QHeaderView* pHeader = m_pList->horizontalHeader();
        // The header lies outside the list's viewport and has a viewport of its own, so the point
        // is converted separately for each.
        const QPoint ptHeader = pHeader->viewport()->mapFromGlobal(QPoint(x, y));
        if (pHeader->isVisible() && pHeader->viewport()->rect().contains(ptHeader))
            return Header(pHeader->logicalIndexAt(ptHeader.x()));
        const QModelIndex index =
            m_pList->indexAt(m_pList->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType eType) override
    {
        if (eType == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(eType);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int nRow, int nColumn) const override
    {
        return Cell(nRow, nColumn);
    }
    // Only whole rows are selected, so the cells follow from the rows, and no column is ever
    // reported as selected.
    int selectedCellCount() const override { return selectedRowCount() * Columns(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> arr;
        for (int nRow : selectedRows())
            for (int c = 0; c < Columns(); ++c)
                arr << Cell(nRow, c);
        return arr;
    }
    QString columnDescription(int nColumn) const override
    {
        return m_pList->model() ? m_pList->model()->headerData(nColumn, Qt::Horizontal).toString()
                                : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return Columns(); }
    int rowCount() const override { return m_pList->model() ? m_pList->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> arr;
        if (m_pList->selectionModel() == nullptr)
            return arr;
        for (const QModelIndex& index : m_pList->selectionModel()->selectedRows())
            arr << index.row();
        return arr;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int nRow) const override
    {
        return m_pList->selectionModel() && m_pList->selectionModel()->isRowSelected(nRow);
    }
    bool selectRow(int nRow) override
    {
        // rowCount() is 0 without a model, so this test also keeps the null pointers of such a
        // list from being used below.
        if (nRow < 0 || nRow >= rowCount())
            return false;
        // Works like the list's own SelectRow(), except that the row is not scrolled into view.
        m_pList->selectionModel()->setCurrentIndex(m_pList->model()->index(nRow, 0),
                                                   QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int nRow) override
    {
        // False as well when there is no selection model, so the pointer below is not null.
        if (!isRowSelected(nRow))
            return false;
        // select() leaves the current index alone: the row loses its selection but stays the
        // current one.
        m_pList->selectionModel()->select(m_pList->model()->index(nRow, 0),
                                          QItemSelectionModel::Deselect |
                                              QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

private:
    int Columns() const { return m_pList->model() ? m_pList->model()->columnCount() : 0; }
    int VisibleRows() const
    {
        // One more than the whole rows, for the row cut off at the bottom, but no more than are
        // left: 100 rows, top row 94 and 6 in view give min(7, 6) = 6.
        return std::max(0, std::min(m_pList->RowsInView() + 1, rowCount() - m_pList->TopRow()));
    }

    CResultList* m_pList;
    // Both hashes hold ids and not pointers, since Qt owns the objects. They are mutable because
    // const queries fill them.
    mutable QHash<quint64, QAccessible::Id> m_cells;
    mutable QHash<int, QAccessible::Id> m_headers;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    // With the list or its table interface gone the lookup gives null, and the cell reports no
    // header.
    const ListAccessible* pTable = Lists().value(m_pList, nullptr);
    QAccessibleInterface* pHeader = pTable != nullptr ? pTable->Header(m_nColumn) : nullptr;
    if (pHeader == nullptr)
        return {};
    return {pHeader};
}

// Qt calls this with the class names of an object, from its own class up through its bases; null
// lets Qt look further. The new interface passes to Qt.
QAccessibleInterface* Factory(const QString& strClass, QObject* pObject)
{
    if (strClass == QLatin1String("CResultList") && pObject != nullptr && pObject->isWidgetType())
        return new ListAccessible(static_cast<CResultList*>(pObject));
    return nullptr;
}

}  // namespace

void InstallResultListAccessibility()
{
    // The initialiser of a static runs once, so the factory is installed a single time however
    // many lists are constructed.
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)s_bInstalled;
}

void NotifyResultListReset(CResultList* pList)
{
    ListAccessible* pTable = Lists().value(pList, nullptr);
    if (pTable == nullptr)
        return;
    // Done apart from the event, because without an active tool none is sent and the old cells
    // must go all the same. When one is sent, modelChange() finds nothing left to drop.
    pTable->DropCells();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(pList, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

void NotifyResultListFocus(CResultList* pList, const QModelIndex& index)
{
    ListAccessible* pTable = Lists().value(pList, nullptr);
    // The activity test comes before Cell(), so moving through the list creates no cells while no
    // tool is listening.
    if (pTable == nullptr || !QAccessible::isActive())
        return;
    // Null if the index lies outside the model; then no focus event is sent.
    if (QAccessibleInterface* pCell = pTable->Cell(index.row(), index.column())) {
        QAccessibleEvent event(pCell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
