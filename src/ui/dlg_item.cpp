/*
 * Reads and writes the texts of a dialog's controls by control number, and parses numbers typed
 * into them. The control is looked up with GetDlgItem and handled by its actual widget kind; one
 * that is missing or of another kind reads as empty or unchecked, and a write to it does nothing.
 */
#include "ui/dlg_item.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "ui/dialog_template.h"

// Accepts blanks around the number and one leading minus. Anything else gives 0, so a caller
// cannot tell bad input from a typed zero: " -12 " gives -12, while "12a", "+5" and "" give 0.
int ReadSignedInt(const QString& strText)
{
    const QByteArray text = strText.toUtf8();
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto isBlank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (i < n && isBlank(text[i])) ++i;
    const bool bNegative = i < n && text[i] == '-';
    if (bNegative) ++i;
    std::int64_t liValue = 0;
    int nDigits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++nDigits) {
        liValue = liValue * 10 + (text[i] - '0');
        // The limit is one above the largest int so that -2147483648 can pass. Testing at each
        // digit also keeps a long run of digits from overflowing the 64-bit value.
        if (liValue > 2147483648LL) return 0;
    }
    while (i < n && isBlank(text[i])) ++i;
    if (nDigits == 0 || i != n) return 0;
    if (bNegative) liValue = -liValue;
    // Stops 2147483648 without a minus, which the test in the loop lets through.
    if (liValue > 2147483647LL) return 0;
    return static_cast<int>(liValue);
}

QString GetDlgItemText(const QWidget* pDialog, int nId)
{
    QWidget* pItem = GetDlgItem(pDialog, nId);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pItem)) return pEdit->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pItem)) return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pItem)) return pButton->text();
    return QString();
}

void SetDlgItemText(const QWidget* pDialog, int nId, const QString& strText)
{
    QWidget* pItem = GetDlgItem(pDialog, nId);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pItem))
        pEdit->setText(strText);
    else if (auto* pLabel = qobject_cast<QLabel*>(pItem))
        pLabel->setText(strText);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pItem))
        pButton->setText(strText);
}

void SetDlgItemInt(const QWidget* pDialog, int nId, int nValue)
{
    SetDlgItemText(pDialog, nId, QString::number(nValue));
}

bool IsDlgButtonChecked(const QWidget* pDialog, int nId)
{
    auto* pButton = qobject_cast<QAbstractButton*>(GetDlgItem(pDialog, nId));
    return pButton && pButton->isChecked();
}
