#include "ui/platform/number_edit.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
constexpr int kMinStretch = 50;     // percent of the font's own width
constexpr int kTextMargin = 2 * 2;  // the field's own margin on both sides of its text
constexpr int kCursorWidth = 1;
}  // namespace

CNumberEdit::CNumberEdit(QWidget* pParent) : QLineEdit(pParent)
{
    connect(this, &QLineEdit::textChanged, this, &CNumberEdit::FitText);
}

void CNumberEdit::resizeEvent(QResizeEvent* pEvent)
{
    QLineEdit::resizeEvent(pEvent);
    FitText();
}

void CNumberEdit::changeEvent(QEvent* pEvent)
{
    QLineEdit::changeEvent(pEvent);
    if (pEvent->type() == QEvent::FontChange)
        FitText();
}

int CNumberEdit::TextRoom() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect rect = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
                           .marginsRemoved(textMargins());
    return rect.width() - kTextMargin - kCursorWidth;
}

void CNumberEdit::FitText()
{
    if (m_bFitting)
        return;  // the font set below reports a change of its own
    m_bFitting = true;
    QFont font = this->font();
    font.setStretch(QFont::Unstretched);
    const int nRoom = TextRoom();
    int nStretch = QFont::Unstretched;
    int nWidth = QFontMetrics(font).horizontalAdvance(text());
    if (nWidth > nRoom && nWidth > 0) {
        nStretch = std::max(kMinStretch, nRoom * QFont::Unstretched / nWidth);
        // The stretched font's advance is rounded; narrow on until it fits.
        for (;; --nStretch) {
            font.setStretch(nStretch);
            nWidth = QFontMetrics(font).horizontalAdvance(text());
            if (nWidth <= nRoom || nStretch == kMinStretch)
                break;
        }
    }
    font.setStretch(nStretch);
    if (font != this->font())
        setFont(font);
    m_bFitting = false;
}
