/*
 * Shows the whole text of a list cell that is too narrow for it. An event filter on the view's
 * viewport catches the tool tip event, finds the cell under the mouse and compares the text's
 * width with the cell's. A text that does not fit is broken into lines by TipTextFor, within the
 * width from TipWidthAt, and escaped by PlainTipText before it is shown.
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
#include <QToolTip>

namespace {

// The tip's own frame and margins.
constexpr int kTipFrame = 16;

// Where a line may end: after a separator of the details column, or a blank.
bool BreaksAfter(QChar ch)
{
    return ch == u'+' || ch == u' ';
}

class LabelTipFilter : public QObject {
public:
    explicit LabelTipFilter(QAbstractItemView* pView) : QObject(pView), m_pView(pView) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Only the viewport's events are taken, because indexAt and visualRect work in its
        // coordinates.
        if (pEvent->type() != QEvent::ToolTip || pWatched != m_pView->viewport()) return false;
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const QModelIndex index = m_pView->indexAt(pHelp->pos());
        const QString strText = index.data(Qt::DisplayRole).toString();
        const QRect rectCell = m_pView->visualRect(index);
        // Empty space gives an invalid index, and a tip left over from another cell is then
        // hidden.
        if (!index.isValid() || strText.isEmpty() || TextFits(index, strText, rectCell.width())) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(pHelp->globalPos(),
                               TipTextFor(strText, QToolTip::font(), TipWidthAt(pHelp->globalPos())),
                               m_pView->viewport(), rectCell);
        }
        // Consuming the event keeps the view from showing a tip of its own.
        return true;
    }

private:
    bool TextFits(const QModelIndex& index, const QString& strText, int nWidth) const
    {
        int nNeeded = m_pView->fontMetrics().horizontalAdvance(strText);
        // The item's margins on both sides, and its icon.
        nNeeded += 2 * (m_pView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        if (!index.data(Qt::DecorationRole).isNull()) nNeeded += m_pView->iconSize().width() + 4;
        return nNeeded <= nWidth;
    }

    QAbstractItemView* m_pView;
};

}  // namespace

void EnableLabelTips(QAbstractItemView* pView)
{
    // The view owns the filter, so the filter's pointer to the view lasts as long as it is needed.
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
    // At least ten average characters stay available, however small nMaxWidth is.
    const int nWidth = std::max(nMaxWidth - kTipFrame, 10 * fm.averageCharWidth());
    const auto fits = [&](const QString& str) { return fm.horizontalAdvance(str) <= nWidth; };
    QStringList arrLines;
    QString strLine;
    qsizetype nStart = 0;
    while (nStart < strText.size()) {
        qsizetype nEnd = nStart;
        while (nEnd < strText.size() && !BreaksAfter(strText[nEnd]) && strText[nEnd] != u'\n') ++nEnd;
        const bool bNewline = nEnd < strText.size() && strText[nEnd] == u'\n';
        // A separator stays at the end of its piece, while a line break is left out: "ab+cd" gives
        // "ab+", then "cd".
        const qsizetype nTake = nEnd - nStart + (nEnd < strText.size() && !bNewline ? 1 : 0);
        QString strPiece = strText.mid(nStart, nTake);
        nStart = nEnd + 1;
        // The piece does not fit behind what the line holds, so that line is closed and the piece
        // starts a new one.
        if (!fits(strLine + strPiece)) {
            if (!strLine.isEmpty()) arrLines << strLine;
            strLine.clear();
            // A run wider than a line is cut where it no longer fits, never inside a character.
            while (!fits(strPiece)) {
                // At least one code unit is taken on each pass, so the loop ends even when a
                // single character is wider than the line.
                qsizetype nCut = 1;
                while (nCut < strPiece.size() && fits(strPiece.left(nCut + 1))) ++nCut;
                if (nCut > 1 && nCut < strPiece.size() && strPiece[nCut].isLowSurrogate()) --nCut;
                arrLines << strPiece.left(nCut);
                strPiece.remove(0, nCut);
            }
        }
        // What is left of a cut run stays open, and the next piece may join it.
        strLine += strPiece;
        if (bNewline) {
            arrLines << strLine;
            strLine.clear();
        }
    }
    // The last line has no break to close it, so it is added here, even when empty.
    arrLines << strLine;
    return PlainTipText(arrLines.join(u'\n'));
}

int TipWidthAt(const QPoint& ptGlobal)
{
    const QScreen* pScreen = QGuiApplication::screenAt(ptGlobal);
    // A point outside every screen falls back to the primary one, and 1024 serves when there is no
    // screen.
    if (pScreen == nullptr) pScreen = QGuiApplication::primaryScreen();
    return pScreen != nullptr ? pScreen->availableGeometry().width() : 1024;
}
