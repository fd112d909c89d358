// The text a tip shows for what it was given: a tip reads anything that looks like markup as
// rich text, as QToolTip's label does.
#pragma once

#include <QString>
#include <QTextDocument>

inline QString ShownTipText(const QString& strTip)
{
    if (!Qt::mightBeRichText(strTip)) return strTip;
    QTextDocument doc;
    doc.setHtml(strTip);
    return doc.toPlainText();
}
