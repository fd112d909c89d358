// What every window test does with a dialog: shows it and waits until it is active, as a user
// meets it, and reaches its fields by their kIdc… names.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/control_ids.h"
#include "ui/platform/dialog_template.h"

// Keys, focus events and Return reach only an active window.
inline void ShowAndActivate(QWidget* pDialog)
{
    pDialog->show();
    pDialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pDialog));
}

// The edit field nId of pDialog; null when nId is another kind of control.
inline QLineEdit* Field(const QWidget* pDialog, int nId)
{
    return qobject_cast<QLineEdit*>(GetDlgItem(pDialog, nId));
}

// The text that control nId shows: a label's, a button's or an edit field's.
inline QString FieldText(const QWidget* pDialog, int nId)
{
    QWidget* pItem = GetDlgItem(pDialog, nId);
    if (auto* pLabel = qobject_cast<QLabel*>(pItem))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pItem))
        return pButton->text();
    return qobject_cast<QLineEdit*>(pItem)->text();
}
