#include "ui/platform/label_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QObject>
#include <QStyle>
#include <QToolTip>

namespace {

class LabelTipFilter : public QObject {
public:
    explicit LabelTipFilter(QAbstractItemView* pView) : QObject(pView), m_pView(pView) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::ToolTip || pWatched != m_pView->viewport()) return false;
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const QModelIndex index = m_pView->indexAt(pHelp->pos());
        const QString strText = index.data(Qt::DisplayRole).toString();
        const QRect rectCell = m_pView->visualRect(index);
        if (!index.isValid() || strText.isEmpty() || TextFits(index, strText, rectCell.width())) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(pHelp->globalPos(), PlainTipText(strText), m_pView->viewport(),
                               rectCell);
        }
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
    pView->viewport()->installEventFilter(new LabelTipFilter(pView));
}

QString PlainTipText(const QString& strText)
{
    // Escaped, as one paragraph that keeps its blanks and line breaks.
    return QStringLiteral("<p style='white-space:pre'>") + strText.toHtmlEscaped() +
           QStringLiteral("</p>");
}
