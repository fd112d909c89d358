#include "ui/platform/tip_text.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

namespace {

// The tip's own frame and margins.
constexpr int kFrame = 16;

// Where a line may end: after a separator of the details column, or a space.
bool BreaksAfter(QChar ch)
{
    return ch == u'+' || ch == u' ';
}

}  // namespace

QString PlainTipText(const QString& strText, const QFont& font, int nMaxWidth)
{
    const QFontMetrics fm(font);
    const int nWidth = std::max(nMaxWidth - kFrame, 10 * fm.averageCharWidth());
    QStringList arrLines;
    QString strLine;
    auto fits = [&](const QString& str) { return fm.horizontalAdvance(str) <= nWidth; };
    qsizetype nStart = 0;
    while (nStart < strText.size()) {
        qsizetype nEnd = nStart;
        while (nEnd < strText.size() && !BreaksAfter(strText[nEnd]) && strText[nEnd] != u'\n') ++nEnd;
        const bool bNewline = nEnd < strText.size() && strText[nEnd] == u'\n';
        QString strPiece = strText.mid(nStart, nEnd - nStart + (nEnd < strText.size() && !bNewline ? 1 : 0));
        nStart = nEnd + 1;
        if (!fits(strLine + strPiece)) {
            if (!strLine.isEmpty()) arrLines << strLine;
            strLine.clear();
            // A run wider than a line is cut where it no longer fits, never inside a character.
            while (!fits(strPiece)) {
                qsizetype nCut = 1;
                while (nCut < strPiece.size() && fits(strPiece.left(nCut + 1))) ++nCut;
                if (nCut < strPiece.size() && strPiece[nCut].isLowSurrogate()) --nCut;
                arrLines << strPiece.left(std::max<qsizetype>(nCut, 1));
                strPiece.remove(0, std::max<qsizetype>(nCut, 1));
            }
        }
        strLine += strPiece;
        if (bNewline) {
            arrLines << strLine;
            strLine.clear();
        }
    }
    arrLines << strLine;
    const QString strPlain = arrLines.join(u'\n');
    if (!Qt::mightBeRichText(strPlain)) return strPlain;
    // It would be read as rich text: say the same as rich text, every character escaped.
    for (QString& str : arrLines) str = str.toHtmlEscaped();
    return QStringLiteral("<p style='white-space:pre'>") + arrLines.join(QStringLiteral("<br/>")) +
           QStringLiteral("</p>");
}
