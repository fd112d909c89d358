/*
 * Reads and writes a control's content after looking it up with GetDlgItem. The kind is found by
 * casting, as an edit field, then a label, then a button; a missing control matches none, so
 * reading gives empty text or false and writing does nothing.
 */
#include "ui/platform/dlg_item.h"

#include <string>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "data/signed_field.h"
#include "ui/platform/dialog_template.h"

int ReadSignedInt(const QString& strText)
{
    const std::string str = strText.toStdString();
    // The view points into str, which has to live until the call returns; the explicit type picks
    // the other overload.
    return ReadSignedInt(std::string_view(str));
}

QString GetDlgItemText(const QWidget* pDialog, int nId)
{
    QWidget* pItem = GetDlgItem(pDialog, nId);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pItem))
        return pEdit->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pItem))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pItem))
        return pButton->text();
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
    // A button that cannot be checked reads as off too.
    return pButton && pButton->isChecked();
}
