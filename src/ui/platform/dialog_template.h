// Builds a dialog's controls from its template: each control is created in template order (which
// is the tab order), placed in dialog units, and named by its control number so that
// GetDlgItem finds it. A label with a mnemonic leads to the next tab stop after it, counting on
// from the start again past the last control.
#pragma once

#include <QList>
#include <QString>

#include "ui/platform/dialog_units.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class CNumberEdit;
class CSizeEdit;
class QLineEdit;

constexpr int kNoId = -1;

// The control of a dialog with the given number, or null.
QWidget* GetDlgItem(const QWidget* pDialog, int nId);

class DialogTemplate {
public:
    DialogTemplate(QDialog* pDialog, int nWidth, int nHeight);

    const DialogUnits& Units() const { return m_units; }

    enum class Align { kLeft, kCenter, kRight };

    // A static text; bSunken draws the sunken frame of a value display.
    QLabel* Label(int nId, const QString& strText, int x, int y, int cx, int cy,
                  Align eAlign = Align::kLeft, bool bSunken = false);
    QLineEdit* Edit(int nId, int x, int y, int cx, int cy, Align eAlign);
    // Number fields, right-aligned: a number too wide for the field is drawn narrower.
    CNumberEdit* NumberEdit(int nId, int x, int y, int cx, int cy);
    CSizeEdit* SizeEdit(int nId, int x, int y, int cx, int cy);
    QPushButton* Button(int nId, const QString& strText, int x, int y, int cx, int cy);
    QCheckBox* CheckBox(int nId, const QString& strText, int x, int y, int cx, int cy);
    QRadioButton* Radio(int nId, const QString& strText, int x, int y, int cx, int cy);
    QComboBox* ComboList(int nId, int x, int y, int cx, int cyDropDown);
    // Any other control, created by the caller with the dialog as parent.
    void Place(QWidget* pControl, int nId, int x, int y, int cx, int cy, bool bTabStop = true);

    // Gives the labels left waiting at the end their buddy, the first tab stop.
    void Finish();

private:
    void Add(QWidget* pControl, int nId, const QRect& rect, bool bTabStop);
    void PlaceNumberEdit(CNumberEdit* pEdit, int nId, int x, int y, int cx, int cy);

    QDialog* m_pDialog;
    DialogUnits m_units;
    QList<QLabel*> m_arrWaiting;  // labels with a mnemonic that have no tab stop after them yet
    QWidget* m_pFirstTabStop = nullptr;
};
