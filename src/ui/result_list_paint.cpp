// The result list's drawing: its rows and cells as the other lists draw theirs, and the label
// tips of cells whose text is cut.
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

#include "ui/platform/label_tips.h"
#include "ui/result_list.h"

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
