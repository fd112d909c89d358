// The text of a label tip: shown as plain text whatever it holds (a name with "<" in it is never
// read as rich text), in lines no wider than the screen, broken after a "+" or a space, or inside
// a run too long for a line.
#pragma once

class QFont;
class QString;

// The string to hand to QToolTip for strText in tips of font that may be nMaxWidth pixels wide.
QString PlainTipText(const QString& strText, const QFont& font, int nMaxWidth);
