// Dialog units: the places and sizes of the dialogs are given in units of the dialog font, a
// quarter of its average letter width across and an eighth of its height down, so the layout
// follows the font and the screen's resolution.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// The dialogs' font. For their Japanese texts the designed family first, then the Japanese
// families the setup installs, at 9 points; for a translation the system's own font, whose glyphs
// suit its texts (a Japanese font draws the backslash of a path as a yen sign).
QFont DialogFont();
// Says which of the two: a translation is installed (once, before any window is built).
void SetTranslatedDialogFont(bool bTranslated);

class DialogUnits {
public:
    // Base units measured from a font: the average width of A-Z a-z and the font's height.
    explicit DialogUnits(const QFont& font);
    DialogUnits(int nBaseX, int nBaseY) : m_nBaseX(nBaseX), m_nBaseY(nBaseY) {}

    int X(int nDlu) const;  // rounded to the nearest pixel, halves away from zero
    int Y(int nDlu) const;
    QRect Rect(int nLeft, int nTop, int nWidth, int nHeight) const;
    QSize Size(int nWidth, int nHeight) const { return QSize(X(nWidth), Y(nHeight)); }

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }

private:
    int m_nBaseX;
    int m_nBaseY;
};
