#include "ui/result_list.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

#include "ui/result_list_accessible.h"
#include "ui/platform/label_tips.h"

CResultList::CResultList(QWidget* pParent) : QAbstractScrollArea(pParent)
{
    InstallResultListAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking, false);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    m_pDelegate = new QStyledItemDelegate(this);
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
    if (m_pHeader != nullptr && m_pHeader != pHeader)
        delete m_pHeader;
    m_pHeader = pHeader;
    m_pHeader->setParent(this);
    m_pHeader->setFocusPolicy(Qt::NoFocus);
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
    OnModelReset();
}

void CResultList::SetRowHeight(int nHeight)
{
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
    UpdateScrollBars();
    viewport()->update();
    NotifyResultListReset(this);
}

void CResultList::UpdateScrollBars()
{
    const int nRows = RowCount();
    QScrollBar* pVertical = verticalScrollBar();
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

void CResultList::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        m_pHeader->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

QModelIndex CResultList::indexAt(const QPoint& pt) const
{
    if (m_pModel == nullptr || pt.y() < 0)
        return QModelIndex();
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
        const int nTop = TopRow();
        nTo = nCurrent == nTop ? std::max(0, nTop - PageStep()) : nTop;
        break;
    }
    case Qt::Key_PageDown: {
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
    if (nRows > 0 && nTo >= 0)
        SelectRow(nTo, false);
    pEvent->accept();
}

void CResultList::mousePressEvent(QMouseEvent* pEvent)
{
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

QStyleOptionViewItem CResultList::CellOption() const
{
    QStyleOptionViewItem opt;
    opt.initFrom(this);
    // The focus frame goes round the row (paintEvent), not round each cell.
    opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    opt.font = font();
    opt.fontMetrics = fontMetrics();
    opt.textElideMode = Qt::ElideRight;
    opt.decorationSize = QSize(16, 16);
    opt.showDecorationSelected = true;
    opt.widget = this;
    return opt;
}

void CResultList::paintEvent(QPaintEvent* pEvent)
{
    if (m_pModel == nullptr)
        return;
    QPainter painter(viewport());
    const int nRows = RowCount();
    const int nTop = TopRow();
    const int nFirst = nTop + pEvent->rect().top() / m_nRowHeight;
    const long long liLast = std::min<long long>(
        nRows - 1, static_cast<long long>(nTop) + pEvent->rect().bottom() / m_nRowHeight);
    const QStyleOptionViewItem base = CellOption();
    const QModelIndex current = currentIndex();
    const int nColumns = m_pHeader->count();
    // The row's background ends where the last column does, as in the other lists.
    const int nWidth = m_pHeader->length() - m_pHeader->offset();
    for (long long liRow = nFirst; liRow <= liLast; ++liRow) {
        const int nRow = static_cast<int>(liRow);
        const int y = static_cast<int>(liRow - nTop) * m_nRowHeight;
        QStyleOptionViewItem row = base;
        row.rect = QRect(0, y, nWidth, m_nRowHeight);
        if (m_pSelection->isRowSelected(nRow))
            row.state |= QStyle::State_Selected;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &row, &painter, this);
        for (int nVisual = 0; nVisual < nColumns; ++nVisual) {
            const int nColumn = m_pHeader->logicalIndex(nVisual);
            const int nSize = m_pHeader->sectionSize(nColumn);
            if (m_pHeader->isSectionHidden(nColumn) || nSize == 0)
                continue;
            QStyleOptionViewItem cell = row;
            cell.rect = QRect(m_pHeader->sectionViewportPosition(nColumn), y, nSize, m_nRowHeight);
            cell.viewItemPosition = nVisual == 0              ? QStyleOptionViewItem::Beginning
                                    : nVisual == nColumns - 1 ? QStyleOptionViewItem::End
                                                              : QStyleOptionViewItem::Middle;
            m_pDelegate->paint(&painter, cell, m_pModel->index(nRow, nColumn));
        }
        // The focus frame goes round the whole row, as in the other lists.
        if (hasFocus() && current.isValid() && current.row() == nRow) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(row);
            focus.backgroundColor = palette().color(
                row.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

// Label tips: a cell whose text is cut shows it whole, as plain text, in lines no wider than
// the screen.
void CResultList::ShowTip(const QPoint& ptViewport, const QPoint& ptGlobal)
{
    const QModelIndex index = indexAt(ptViewport);
    const QString strText = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    const QRect rectCell = visualRect(index);
    QStyleOptionViewItem opt = CellOption();
    opt.rect = rectCell;
    if (strText.isEmpty() || !IsCellTextCut(opt, index, this)) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(ptGlobal, TipTextFor(strText, QToolTip::font(), TipWidthAt(ptGlobal)),
                       viewport(), rectCell);
}

bool CResultList::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        ShowTip(pHelp->pos(), pHelp->globalPos());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(pEvent);
}

bool CResultList::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange)
        UpdateHeaderGeometry();
    return QAbstractScrollArea::event(pEvent);
}
