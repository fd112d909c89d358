// The text a tip shows for what it was given: a tip reads anything that looks like markup as
// rich text, as QToolTip's label does; and whether a list cell is drawn cut, from its pixels.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <QWidget>

inline QString ShownTipText(const QString& strTip)
{
    if (!Qt::mightBeRichText(strTip))
        return strTip;
    QTextDocument doc;
    doc.setHtml(strTip);
    return doc.toPlainText();
}

// Whether the cell at rectCell of a list's viewport is drawn with less than its whole text: its
// pixels differ from those it shows once its column is far wider (the text left-aligned).
inline bool DrawnCut(QWidget* pViewport, QHeaderView* pHeader, int nColumn, const QRect& rectCell)
{
    const int nWidth = pHeader->sectionSize(nColumn);
    const QImage drawn = pViewport->grab(rectCell).toImage();
    pHeader->resizeSection(nColumn, 4000);
    const QImage whole = pViewport->grab(rectCell).toImage();
    pHeader->resizeSection(nColumn, nWidth);
    return drawn != whole;
}

// Hides a shown tip at once: QToolTip::hideText lets it fade out, visible meanwhile.
inline void HideTipNow()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->inherits("QTipLabel"))
            pWidget->hide();
}
