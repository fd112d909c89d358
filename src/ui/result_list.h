// The result list: a report list over a model of any number of rows, up to 2^31 - 1. It scrolls
// by rows, so every row can be reached, and keeps nothing per row: it draws the rows in view
// from the model's texts, its selection is the one row its selection model holds, and a model
// reset costs it nothing whatever the count. It looks and behaves as the other lists of the
// window: full-row selection, the report header, label tips, the keyboard of a list (arrows,
// Home, End, Page Up, Page Down), and each cell's text offered to accessibility tools.
#pragma once

#include <QAbstractScrollArea>
#include <QModelIndex>

class QAbstractItemModel;
class QHeaderView;
class QItemSelectionModel;
class QStyledItemDelegate;
class QStyleOptionViewItem;

class CResultList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CResultList(QWidget* pParent = nullptr);
    ~CResultList() override;

    // The model and the header; the header's sections are the model's columns.
    void setModel(QAbstractItemModel* pModel);
    void setHorizontalHeader(QHeaderView* pHeader);
    QAbstractItemModel* model() const { return m_pModel; }
    QItemSelectionModel* selectionModel() const { return m_pSelection; }
    QHeaderView* horizontalHeader() const { return m_pHeader; }
    void SetRowHeight(int nHeight);
    int RowHeight() const { return m_nRowHeight; }

    // The cell under a point of the viewport; invalid below the last row or right of the last
    // column.
    QModelIndex indexAt(const QPoint& pt) const;
    // Where a cell is drawn in the viewport; empty when its row is not in view.
    QRect visualRect(const QModelIndex& index) const;
    // Scrolls as little as needed for the row of index to be wholly in view.
    void scrollTo(const QModelIndex& index);
    QModelIndex currentIndex() const;
    void clearSelection();
    // Makes nRow the current and only selected row, in view.
    void selectRow(int nRow);
    int TopRow() const;
    int RowsInView() const;  // rows wholly in view, at least 1

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void OnModelReset();
    void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void UpdateScrollBars();
    void UpdateHeaderGeometry();
    int RowCount() const;
    int PageStep() const;
    // Makes nRow the current and only selected row (ClearAndSelect), or toggles it (Ctrl).
    void SelectRow(int nRow, bool bToggle);
    QStyleOptionViewItem CellOption() const;
    void ShowTip(const QPoint& ptViewport, const QPoint& ptGlobal);

    QAbstractItemModel* m_pModel = nullptr;
    QItemSelectionModel* m_pSelection = nullptr;
    QHeaderView* m_pHeader = nullptr;
    QStyledItemDelegate* m_pDelegate = nullptr;
    int m_nRowHeight = 16;
};
