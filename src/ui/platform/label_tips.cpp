/*
 * Replaces a view's tooltips with the full text of the cell under the pointer, shown only when the
 * cell can't display all of it. A filter on the viewport catches the tooltip event, rebuilds the
 * style option a delegate would get, and lets IsCellTextCut measure the cell with it. If the text
 * is cut, TipTextFor breaks it into lines that fit the width from TipWidthAt, and PlainTipText
 * escapes the result. Wrapping comes before escaping, so widths are measured on the characters
 * shown and not on entities such as &amp;lt;.
 */
#include "ui/platform/label_tips.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QHelpEvent>
#include <QObject>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>

namespace {

// The tip's own frame and margins.
constexpr int kTipFrame = 16;

// Where a line may end: after a separator of the details column, or a blank.
bool BreaksAfter(QChar ch)
{
    return ch == u'+' || ch == u' ';
}

// The delegate's own reading of a cell into its option: text, icon, alignment.
class CellOptionReader : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

class LabelTipFilter : public QObject {
public:
    explicit LabelTipFilter(QAbstractItemView* pView) : QObject(pView), m_pView(pView) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Tooltip events reach the viewport, and their position is in its coordinates, as indexAt
        // expects.
        if (pEvent->type() != QEvent::ToolTip || pWatched != m_pView->viewport())
            return false;
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const QModelIndex index = m_pView->indexAt(pHelp->pos());
        const QString strText = index.data(Qt::DisplayRole).toString();
        const QRect rectCell = m_pView->visualRect(index);
        // An invalid index has already given an empty text and an empty rectangle above, so empty
        // space in the view ends here too and hides a tip left from another cell.
        if (!index.isValid() || strText.isEmpty() ||
            !IsCellTextCut(ViewOption(rectCell), index, m_pView)) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(
                pHelp->globalPos(),
                TipTextFor(strText, QToolTip::font(), TipWidthAt(pHelp->globalPos())),
                m_pView->viewport(), rectCell);
        }
        // Consumed in both cases, so the view doesn't go on to show a tooltip of its own.
        return true;
    }

private:
    // The view's look, as it hands it to its delegate.
    QStyleOptionViewItem ViewOption(const QRect& rectCell) const
    {
        QStyleOptionViewItem opt;
        opt.initFrom(m_pView);
        opt.font = m_pView->font();
        opt.fontMetrics = m_pView->fontMetrics();
        opt.decorationSize = m_pView->iconSize();
        opt.textElideMode = m_pView->textElideMode();
        opt.widget = m_pView;
        opt.rect = rectCell;
        return opt;
    }

    QAbstractItemView* m_pView;
};

}  // namespace

void EnableLabelTips(QAbstractItemView* pView)
{
    pView->viewport()->installEventFilter(new LabelTipFilter(pView));
}

QString PlainTipText(const QString& strText)
{
    // Escaped, as one paragraph that keeps its blanks and line breaks.
    return QStringLiteral("<p style='white-space:pre'>") + strText.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString TipTextFor(const QString& strText, const QFont& font, int nMaxWidth)
{
    const QFontMetrics fm(font);
    // The lower bound of ten average characters keeps lines usable when the maximum width is tiny
    // or negative.
    const int nWidth = std::max(nMaxWidth - kTipFrame, 10 * fm.averageCharWidth());
    const auto fits = [&](const QString& str) { return fm.horizontalAdvance(str) <= nWidth; };
    QStringList arrLines;
    QString strLine;
    qsizetype nStart = 0;
    while (nStart < strText.size()) {
        qsizetype nEnd = nStart;
        while (nEnd < strText.size() && !BreaksAfter(strText[nEnd]) && strText[nEnd] != u'\n')
            ++nEnd;
        const bool bNewline = nEnd < strText.size() && strText[nEnd] == u'\n';
        // A separator stays at the end of its piece, while a line break is dropped: "ab+cd" gives
        // "ab+" and "cd", "ab\ncd" gives "ab" and "cd".
        const qsizetype nTake = nEnd - nStart + (nEnd < strText.size() && !bNewline ? 1 : 0);
        QString strPiece = strText.mid(nStart, nTake);
        // Steps past the separator or line break, so each pass advances by at least one character
        // even when the piece is empty.
        nStart = nEnd + 1;
        // The line and the piece are measured together, since the widths of two strings need not
        // add up exactly. A piece that doesn't fit starts a new line.
        if (!fits(strLine + strPiece)) {
            if (!strLine.isEmpty())
                arrLines << strLine;
            strLine.clear();
            // A run wider than a line is cut where it no longer fits, never inside a character.
            while (!fits(strPiece)) {
                // At least one character is taken even if it is wider than the line, otherwise the
                // loop would never end.
                qsizetype nCut = 1;
                while (nCut < strPiece.size() && fits(strPiece.left(nCut + 1)))
                    ++nCut;
                // A low surrogate at the cut means its high half would end this line, so the cut
                // moves back by one to keep the pair together.
                if (nCut > 1 && nCut < strPiece.size() && strPiece[nCut].isLowSurrogate())
                    --nCut;
                arrLines << strPiece.left(nCut);
                strPiece.remove(0, nCut);
            }
        }
        // What remains after cutting begins the next line, and later pieces may still join it.
        strLine += strPiece;
        if (bNewline) {
            arrLines << strLine;
            strLine.clear();
        }
    }
    arrLines << strLine;
    return PlainTipText(arrLines.join(u'\n'));
}

bool IsCellTextCut(QStyleOptionViewItem opt, const QModelIndex& index, const QWidget* pWidget)
{
    // Fills in the text, font, icon and alignment of this cell, on which the text rectangle below
    // depends. The option is passed by value, so the caller's copy stays unchanged.
    CellOptionReader().initStyleOption(&opt, index);
    if (opt.text.isEmpty())
        return false;
    const QStyle* pStyle = pWidget->style();
    // The text's room as the style lays the cell out, less the margins it draws the text within.
    const int nMargin = pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pWidget) + 1;
    const qreal rWidth =
        pStyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, pWidget).width() - 2 * nMargin;
    QTextLayout layout(opt.text, opt.font);
    // Manual wrapping breaks lines only at explicit line separators, so an overlong text stays one
    // line and shows up as too wide, while a second line means a break within the text.
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(opt.direction);
    layout.setTextOption(option);
    layout.beginLayout();
    int nLines = 0;
    bool bWider = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rWidth);
        bWider = bWider || line.naturalTextWidth() > rWidth;
        ++nLines;
    }
    layout.endLayout();
    return bWider || nLines > 1;
}

int TipWidthAt(const QPoint& ptGlobal)
{
    const QScreen* pScreen = QGuiApplication::screenAt(ptGlobal);
    if (pScreen == nullptr)
        pScreen = QGuiApplication::primaryScreen();
    // Without any screen, a fixed width still gives the wrapping something to work with.
    return pScreen != nullptr ? pScreen->availableGeometry().width() : 1024;
}
