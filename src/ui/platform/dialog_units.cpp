/*
 * Chooses the dialog font and converts dialog units to pixels. A DialogUnits object measures its
 * font once, and X, Y and Rect scale by those base sizes, so a later font change needs a new
 * object.
 */
#include "ui/platform/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {
bool g_bTranslatedFont = false;
}  // namespace

void SetTranslatedDialogFont(bool bTranslated)
{
    g_bTranslatedFont = bTranslated;
}

QFont DialogFont()
{
    // The platform's font, not the application's, which is set to this one.
    if (g_bTranslatedFont)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Sans Serif")});
    font.setPointSize(9);
    return font;
}

namespace {

// The product is taken in 64 bits so that it cannot overflow. Half the denominator is added away
// from zero: 3 units at base 6 give 18 / 4 = 4.5, so 5, and -3 units give -5.
int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    const long long llProduct = static_cast<long long>(nNumber) * nNumerator;
    const long long llHalf = nDenominator / 2;
    return static_cast<int>(llProduct >= 0 ? (llProduct + llHalf) / nDenominator
                                           : (llProduct - llHalf) / nDenominator);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int nLetters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // 390 pixels of letters give 15, then 16 / 2 = 8 for an average of 7.5.
    m_nBaseX = (nLetters / 26 + 1) / 2;  // the average of 52 letters, rounded
    m_nBaseY = fm.height();
}

int DialogUnits::X(int nDlu) const
{
    return MulDiv(nDlu, m_nBaseX, 4);
}
int DialogUnits::Y(int nDlu) const
{
    return MulDiv(nDlu, m_nBaseY, 8);
}

QRect DialogUnits::Rect(int nLeft, int nTop, int nWidth, int nHeight) const
{
    return QRect(X(nLeft), Y(nTop), X(nWidth), Y(nHeight));
}
