/*
 * Converts between model rows and viewport pixels with just a top row, a fixed row height and the
 * header's section positions. The vertical scroll bar counts rows, the horizontal one pixels, and
 * their ranges are worked out again when the model resets, a section changes width or the list is
 * resized. Row keys and mouse presses on a row end in SelectRow, which moves the selection model's
 * current index and scrolls; the selection model's signals then repaint and report the focus to
 * accessibility tools.
 */
#include "ui/result_list.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

#include "ui/result_list_accessible.h"

CResultList::CResultList(QWidget* pParent) : QAbstractScrollArea(pParent)
{
    // The factory has to be known to Qt before a tool first asks about this list, or the tool
    // would get the interface of a base class.
    InstallResultListAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking, false);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    m_pDelegate = new QStyledItemDelegate(this);
    // UpdateScrollBars reads the header unchecked, so there must be one from here on.
    setHorizontalHeader(new QHeaderView(Qt::Horizontal, this));
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
}

// The header and the selection model are destroyed after this part of the list: they must not
// reach it meanwhile.
CResultList::~CResultList()
{
    disconnect(m_pHeader, nullptr, this, nullptr);
    if (m_pSelection != nullptr)
        disconnect(m_pSelection, nullptr, this, nullptr);
    if (m_pModel != nullptr)
        disconnect(m_pModel, nullptr, this, nullptr);
}

void CResultList::setHorizontalHeader(QHeaderView* pHeader)
{
    // The list owns its header: replacing it deletes the old one, and pointers taken from
    // horizontalHeader() earlier are dead.
    if (m_pHeader != nullptr && m_pHeader != pHeader)
        delete m_pHeader;
    m_pHeader = pHeader;
    m_pHeader->setParent(this);
    m_pHeader->setFocusPolicy(Qt::NoFocus);
    // Header and model may be set in either order; whichever comes second joins the two.
    if (m_pModel != nullptr)
        m_pHeader->setModel(m_pModel);
    connect(m_pHeader, &QHeaderView::sectionResized, this, [this] {
        UpdateScrollBars();
        viewport()->update();
    });
    connect(m_pHeader, &QHeaderView::geometriesChanged, this, &CResultList::UpdateHeaderGeometry);
    UpdateHeaderGeometry();
}

void CResultList::setModel(QAbstractItemModel* pModel)
{
    m_pModel = pModel;
    // A selection model belongs to one model, so it is replaced too, and callers must fetch
    // selectionModel() again.
    delete m_pSelection;
    m_pSelection = new QItemSelectionModel(pModel, this);
    m_pHeader->setModel(pModel);
    connect(pModel, &QAbstractItemModel::modelReset, this, &CResultList::OnModelReset);
    connect(pModel, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    connect(pModel, &QAbstractItemModel::layoutChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_pSelection, &QItemSelectionModel::selectionChanged, viewport(),
            qOverload<>(&QWidget::update));
    connect(m_pSelection, &QItemSelectionModel::currentChanged, this,
            &CResultList::OnCurrentChanged);
    // The rows are already there and no reset will announce them, so the first update is made by
    // hand.
    OnModelReset();
}

void CResultList::SetRowHeight(int nHeight)
{
    // Never below 1, because row positions are found by dividing by the height.
    m_nRowHeight = std::max(1, nHeight);
    UpdateScrollBars();
    viewport()->update();
}

int CResultList::RowCount() const
{
    return m_pModel != nullptr ? m_pModel->rowCount() : 0;
}

int CResultList::TopRow() const
{
    return verticalScrollBar()->value();
}

int CResultList::RowsInView() const
{
    // A row cut off at the bottom does not count: 100 pixels and rows of 16 give 6.
    return std::max(1, viewport()->height() / m_nRowHeight);
}

// A page on keeps the row it starts from in view, yet always moves.
int CResultList::PageStep() const
{
    return std::max(1, RowsInView() - 1);
}

// The row count is all the list learns of a new set of rows.
void CResultList::OnModelReset()
{
    // Setting a smaller range also pulls the top row back when the new set has fewer rows.
    UpdateScrollBars();
    viewport()->update();
    NotifyResultListReset(this);
}

void CResultList::UpdateScrollBars()
{
    const int nRows = RowCount();
    QScrollBar* pVertical = verticalScrollBar();
    // With 100 rows and 6 in view the bar runs from 0 to 94; at 94 the last row is wholly in view.
    pVertical->setRange(0, std::max(0, nRows - RowsInView()));
    pVertical->setPageStep(RowsInView());
    const int nWidth = m_pHeader->length();
    QScrollBar* pHorizontal = horizontalScrollBar();
    pHorizontal->setRange(0, std::max(0, nWidth - viewport()->width()));
    pHorizontal->setPageStep(viewport()->width());
}

void CResultList::UpdateHeaderGeometry()
{
    const int nHeight = m_pHeader->isHidden() ? 0 : m_pHeader->sizeHint().height();
    // The margin moves the viewport down, and the header is then placed in the strip above it, so
    // the viewport's geometry may only be read after this call.
    setViewportMargins(0, nHeight, 0, 0);
    const QRect rect = viewport()->geometry();
    m_pHeader->setGeometry(rect.left(), rect.top() - nHeight, rect.width(), nHeight);
    UpdateScrollBars();
}

void CResultList::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateHeaderGeometry();
}

// The vertical distance comes in rows, not pixels, so nothing is shifted on the screen: the
// viewport is painted anew from the new top row.
void CResultList::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        m_pHeader->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

QModelIndex CResultList::indexAt(const QPoint& pt) const
{
    // A negative y is refused here because the division below rounds towards zero: -5 / 16 would
    // land on the top row.
    if (m_pModel == nullptr || pt.y() < 0)
        return QModelIndex();
    // With top row 10 and rows of 16, y = 40 gives row 12. The sum is 64 bits wide because a top
    // row near 2^31 - 1 would overflow an int.
    const long long liRow = static_cast<long long>(TopRow()) + pt.y() / m_nRowHeight;
    const int nColumn = m_pHeader->logicalIndexAt(pt.x());
    if (liRow >= RowCount() || nColumn < 0)
        return QModelIndex();
    return m_pModel->index(static_cast<int>(liRow), nColumn);
}

QRect CResultList::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < TopRow())
        return QRect();
    const long long liOffset = static_cast<long long>(index.row()) - TopRow();
    // Tested in 64 bits before the cast, so the int product below is only formed for rows near the
    // viewport.
    if (liOffset * m_nRowHeight > viewport()->height())
        return QRect();
    return QRect(m_pHeader->sectionViewportPosition(index.column()),
                 static_cast<int>(liOffset) * m_nRowHeight, m_pHeader->sectionSize(index.column()),
                 m_nRowHeight);
}

void CResultList::scrollTo(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int nRow = index.row();
    // A row above the view becomes the top row, one below it the last whole row: with 6 in view,
    // row 20 makes 15 the top row.
    if (nRow < TopRow())
        verticalScrollBar()->setValue(nRow);
    else if (nRow >= TopRow() + RowsInView())
        verticalScrollBar()->setValue(nRow - RowsInView() + 1);
}

QModelIndex CResultList::currentIndex() const
{
    return m_pSelection != nullptr ? m_pSelection->currentIndex() : QModelIndex();
}

void CResultList::clearSelection()
{
    if (m_pSelection != nullptr)
        m_pSelection->clearSelection();
}

void CResultList::selectRow(int nRow)
{
    if (nRow >= 0 && nRow < RowCount())
        SelectRow(nRow, false);
}

// Uses the model and the selection model unchecked: callers pass only rows that exist. A
// toggled-off row still becomes current, and Ctrl on an unselected row replaces the old selection,
// so no second row is ever added.
void CResultList::SelectRow(int nRow, bool bToggle)
{
    const QModelIndex index = m_pModel->index(nRow, 0);
    if (bToggle && m_pSelection->isRowSelected(nRow)) {
        m_pSelection->setCurrentIndex(index,
                                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    } else {
        m_pSelection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    }
    scrollTo(index);
}

void CResultList::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // visualRect gives one cell; widened by the viewport's width on both sides it covers the whole
    // row. For a row out of view the rectangle keeps its height of 0 and nothing is repainted.
    viewport()->update(
        visualRect(previous).adjusted(-viewport()->width(), 0, viewport()->width(), 0));
    viewport()->update(
        visualRect(current).adjusted(-viewport()->width(), 0, viewport()->width(), 0));
    if (current.isValid() && hasFocus())
        NotifyResultListFocus(this, current);
}

void CResultList::keyPressEvent(QKeyEvent* pEvent)
{
    const int nRows = RowCount();
    const QModelIndex current = currentIndex();
    // -1 means no current row; Up and Down then both go to row 0.
    const int nCurrent = current.isValid() ? current.row() : -1;
    int nTo = -1;
    switch (pEvent->key()) {
    case Qt::Key_Up:
        nTo = nCurrent < 0 ? 0 : std::max(0, nCurrent - 1);
        break;
    case Qt::Key_Down:
        nTo = nCurrent < 0 ? 0 : std::min(nRows - 1, nCurrent + 1);
        break;
    case Qt::Key_Home:
        nTo = 0;
        break;
    case Qt::Key_End:
        nTo = nRows - 1;
        break;
    // Page keys stop at the first or the last row wholly in view; from there they go a page
    // on, keeping that row in view, as the other lists do.
    case Qt::Key_PageUp: {
        // With top row 20, 6 rows in view and row 23 current, the first press goes to 20 and the
        // next to 15.
        const int nTop = TopRow();
        nTo = nCurrent == nTop ? std::max(0, nTop - PageStep()) : nTop;
        break;
    }
    case Qt::Key_PageDown: {
        // With top row 0, 6 rows in view and row 2 current, the first press goes to 5 and the next
        // to 10. The sums are 64 bits wide as they may pass the int limit before being capped at
        // the last row.
        const long long liBottom = static_cast<long long>(TopRow()) + RowsInView() - 1;
        const long long liTo = nCurrent == liBottom ? liBottom + PageStep() : liBottom;
        nTo = static_cast<int>(std::min<long long>(nRows - 1, liTo));
        break;
    }
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(pEvent);
        return;
    }
    // In an empty list End gives -1 but Home gives 0, so both tests are needed.
    if (nRows > 0 && nTo >= 0)
        SelectRow(nTo, false);
    pEvent->accept();
}

void CResultList::mousePressEvent(QMouseEvent* pEvent)
{
    // Focus is taken before the row is selected, because OnCurrentChanged reports the new row only
    // if the list has it.
    setFocus(Qt::MouseFocusReason);
    if (pEvent->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    // A press below the rows clears the selection, as in the other lists.
    if (!index.isValid()) {
        clearSelection();
        return;
    }
    SelectRow(index.row(), pEvent->modifiers().testFlag(Qt::ControlModifier));
}

void CResultList::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!pEvent->buttons().testFlag(Qt::LeftButton))
        return;
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    // Dragging carries the selection along. Moves within the current row are ignored, so a row
    // just deselected with Ctrl is not selected again by a slight movement.
    if (index.isValid() && index.row() != currentIndex().row())
        SelectRow(index.row(), false);
}

void CResultList::mouseReleaseEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void CResultList::focusInEvent(QFocusEvent* pEvent)
{
    QAbstractScrollArea::focusInEvent(pEvent);
    viewport()->update();
}

void CResultList::focusOutEvent(QFocusEvent* pEvent)
{
    QAbstractScrollArea::focusOutEvent(pEvent);
    viewport()->update();
}

bool CResultList::event(QEvent* pEvent)
{
    // The header's size hint depends on font and style, and the viewport's top margin must follow
    // it.
    if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange)
        UpdateHeaderGeometry();
    return QAbstractScrollArea::event(pEvent);
}
