/*
 * Paints a framed text, leaving one that fits to QLabel and squeezing a wider one horizontally.
 */
#include "ui/platform/field_label.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

CFieldLabel::CFieldLabel(QWidget* pParent) : QLabel(pParent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setIndent(1);
}

void CFieldLabel::paintEvent(QPaintEvent* pEvent)
{
    const QRect rect = contentsRect().adjusted(1, 0, -1, 0);
    const int nWidth = QFontMetrics(font()).horizontalAdvance(text());
    if (nWidth <= rect.width()) {
        QLabel::paintEvent(pEvent);
        return;
    }
    QPainter painter(this);
    // Drawn before the clip and the scaling, which would otherwise cut and distort the frame.
    drawFrame(&painter);
    // Narrow the text horizontally until it fits; the height stays that of the dialog's font.
    const qreal dScale = std::max<qreal>(0.5, static_cast<qreal>(rect.width()) / nWidth);
    painter.setClipRect(rect);
    painter.translate(rect.left(), 0);
    painter.scale(dScale, 1.0);
    // The rectangle is widened to undo the scale: 60 pixels for a text of 80 give scale 0.75 and a
    // width of 80. Below half width the text is clipped.
    const QRect scaled(0, rect.top(), static_cast<int>(rect.width() / dScale), rect.height());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(scaled, static_cast<int>(alignment()), text());
}
