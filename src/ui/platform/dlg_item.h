// Dialog fields read and written as integers and texts, by control number.
#pragma once

#include <cstdint>

#include <QString>

class QWidget;

// The reading of a signed-integer field: blanks, an optional minus, decimal digits, blanks.
// Empty text, anything else and values outside the 32-bit signed range read as 0.
int ReadSignedInt(const QString& strText);

// The text of a field, an edit field or a static text; empty when there is no such control.
QString GetDlgItemText(const QWidget* pDialog, int nId);
void SetDlgItemText(const QWidget* pDialog, int nId, const QString& strText);
void SetDlgItemInt(const QWidget* pDialog, int nId, int nValue);  // signed decimal
// Whether a check box or a radio button is on.
bool IsDlgButtonChecked(const QWidget* pDialog, int nId);
