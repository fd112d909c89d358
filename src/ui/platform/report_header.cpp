/*
 * Lets the user drag a zero-width column open. A left press just right of its divider stores the
 * section in m_nDragSection and is kept from QHeaderView; moves then set the width until the
 * release puts the field back to -1.
 */
#include "ui/platform/report_header.h"

#include <QMouseEvent>
#include <QStyle>

CReportHeader::CReportHeader(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent) {}

// With a grip margin of 4 and an empty section at 100, x from 100 to 104 hits it; where several
// share the place, the visually first wins.
int CReportHeader::ZeroWidthSectionAt(int x) const
{
    const int nGrip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    for (int nVisual = 0; nVisual < count(); ++nVisual) {
        const int nLogical = logicalIndex(nVisual);
        if (isSectionHidden(nLogical) || sectionSize(nLogical) != 0)
            continue;
        // Right of the divider only: its left side still resizes the column before it.
        const int nOffset = x - sectionViewportPosition(nLogical);
        if (nOffset >= 0 && nOffset <= nGrip)
            return nLogical;
    }
    return -1;
}

void CReportHeader::mousePressEvent(QMouseEvent* pEvent)
{
    const int x = pEvent->position().toPoint().x();
    if (pEvent->button() == Qt::LeftButton && sectionResizeMode(0) == Interactive) {
        m_nDragSection = ZeroWidthSectionAt(x);
        if (m_nDragSection >= 0)
            return;
    }
    QHeaderView::mousePressEvent(pEvent);
}

void CReportHeader::mouseMoveEvent(QMouseEvent* pEvent)
{
    const int x = pEvent->position().toPoint().x();
    if (m_nDragSection >= 0) {
        resizeSection(m_nDragSection, std::max(0, x - sectionViewportPosition(m_nDragSection)));
        return;
    }
    QHeaderView::mouseMoveEvent(pEvent);
    // The base class sets its own cursor on a hover move, so this one has to come after it.
    if (pEvent->buttons() == Qt::NoButton && ZeroWidthSectionAt(x) >= 0)
        setCursor(Qt::SplitHCursor);
}

void CReportHeader::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (m_nDragSection >= 0) {
        m_nDragSection = -1;
        return;
    }
    QHeaderView::mouseReleaseEvent(pEvent);
}
