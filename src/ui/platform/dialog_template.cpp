/*
 * Creates controls as direct children of one dialog and turns template coordinates into pixels
 * through the units of the dialog's font. The typed builders set up a widget and pass it to Add,
 * which names it, places it and settles its keyboard focus. Labels whose text holds an ampersand
 * wait in a list until the next tab stop becomes their buddy, so the order of calls matters.
 * Finish comes last and serves the labels still waiting.
 */
#include "ui/platform/dialog_template.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/platform/field_keys.h"
#include "ui/platform/field_label.h"
#include "ui/platform/size_edit.h"

QWidget* GetDlgItem(const QWidget* pDialog, int nId)
{
    // Direct children only, so a control inside a nested widget that has the same number is not
    // found in its place.
    return pDialog->findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly);
}

namespace {

// The dialog in its font, so that the units are measured in the font its controls inherit.
const QFont& WithDialogFont(QDialog* pDialog)
{
    pDialog->setFont(DialogFont());
    return pDialog->font();
}

}  // namespace

DialogTemplate::DialogTemplate(QDialog* pDialog, int nWidth, int nHeight)
    : m_pDialog(pDialog), m_units(WithDialogFont(pDialog))
{
    // A template's size is fixed: the window cannot be resized or maximised.
    pDialog->setFixedSize(m_units.Size(nWidth, nHeight));
}

namespace {

Qt::Alignment HorizontalOf(DialogTemplate::Align eAlign)
{
    switch (eAlign) {
    case DialogTemplate::Align::kCenter:
        return Qt::AlignHCenter;
    case DialogTemplate::Align::kRight:
        return Qt::AlignRight;
    case DialogTemplate::Align::kLeft:
        break;
    }
    return Qt::AlignLeft;
}

// The text as shown: a mnemonic's ampersand takes no room.
QString Shown(const QString& strText)
{
    QString strShown = strText;
    // Doubled ampersands are parked as \x01 while the single ones are removed, then come back as
    // one: "A && B(&C)" is measured as "A & B(C)".
    return strShown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

}  // namespace

void DialogTemplate::Add(QWidget* pControl, int nId, const QRect& rect, bool bTabStop)
{
    // Without a number the control stays unnamed here, and GetDlgItem cannot find it.
    if (nId != kNoId)
        pControl->setObjectName(QString::number(nId));
    pControl->setGeometry(rect);
    if (!bTabStop) {
        // Reached by its mnemonic or the mouse, never by Tab.
        if (pControl->focusPolicy() != Qt::NoFocus)
            pControl->setFocusPolicy(Qt::ClickFocus);
        return;
    }
    // Several labels can wait for the same control, as a label is itself no tab stop and leaves
    // the list as it was.
    for (QLabel* pLabel : m_arrWaiting)
        pLabel->setBuddy(pControl);
    m_arrWaiting.clear();
    if (!m_pFirstTabStop)
        m_pFirstTabStop = pControl;
}

QLabel* DialogTemplate::Label(int nId, const QString& strText, int x, int y, int cx, int cy,
                              Align eAlign, bool bSunken)
{
    QLabel* pLabel = bSunken ? new CFieldLabel(m_pDialog) : new QLabel(m_pDialog);
    pLabel->setText(strText);
    QRect rect = m_units.Rect(x, y, cx, cy);
    if (bSunken) {
        pLabel->setAlignment(HorizontalOf(eAlign) | Qt::AlignVCenter);
    } else {
        pLabel->setAlignment(HorizontalOf(eAlign) | Qt::AlignTop);
        // Another font than the designed one may be wider or taller: a label grows rather
        // than cut its text.
        const QFontMetrics fm(m_pDialog->font());
        // Setting width and height keeps the top left corner, so the label grows to the right and
        // downwards.
        rect.setWidth(std::max(rect.width(), fm.horizontalAdvance(Shown(strText))));
        rect.setHeight(std::max(rect.height(), fm.height()));
    }
    // Otherwise QLabel would guess the format and could take text with tags for rich text.
    pLabel->setTextFormat(Qt::PlainText);
    Add(pLabel, nId, rect, false);
    if (strText.contains(u'&'))
        m_arrWaiting.append(pLabel);
    return pLabel;
}

QLineEdit* DialogTemplate::Edit(int nId, int x, int y, int cx, int cy, Align eAlign)
{
    auto* pEdit = new QLineEdit(m_pDialog);
    pEdit->setAlignment(HorizontalOf(eAlign) | Qt::AlignVCenter);
    RefuseAltLetters(pEdit);
    Add(pEdit, nId, m_units.Rect(x, y, cx, cy), true);
    return pEdit;
}

void DialogTemplate::PlaceNumberEdit(CNumberEdit* pEdit, int nId, int x, int y, int cx, int cy)
{
    pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RefuseAltLetters(pEdit);
    Add(pEdit, nId, m_units.Rect(x, y, cx, cy), true);
}

CNumberEdit* DialogTemplate::NumberEdit(int nId, int x, int y, int cx, int cy)
{
    auto* pEdit = new CNumberEdit(m_pDialog);
    PlaceNumberEdit(pEdit, nId, x, y, cx, cy);
    return pEdit;
}

CSizeEdit* DialogTemplate::SizeEdit(int nId, int x, int y, int cx, int cy)
{
    auto* pEdit = new CSizeEdit(m_pDialog);
    PlaceNumberEdit(pEdit, nId, x, y, cx, cy);
    return pEdit;
}

QPushButton* DialogTemplate::Button(int nId, const QString& strText, int x, int y, int cx, int cy)
{
    auto* pButton = new QPushButton(strText, m_pDialog);
    Add(pButton, nId, m_units.Rect(x, y, cx, cy), true);
    return pButton;
}

QCheckBox* DialogTemplate::CheckBox(int nId, const QString& strText, int x, int y, int cx, int cy)
{
    auto* pCheck = new QCheckBox(strText, m_pDialog);
    QRect rect = m_units.Rect(x, y, cx, cy);
    // The text may need more room than the template gives; the height stays as given.
    rect.setWidth(std::max(rect.width(), pCheck->sizeHint().width()));
    Add(pCheck, nId, rect, true);
    return pCheck;
}

QRadioButton* DialogTemplate::Radio(int nId, const QString& strText, int x, int y, int cx, int cy)
{
    auto* pRadio = new QRadioButton(strText, m_pDialog);
    QRect rect = m_units.Rect(x, y, cx, cy);
    rect.setWidth(std::max(rect.width(), pRadio->sizeHint().width()));
    // Added as no tab stop: a waiting label passes it by and goes to the next control that is one.
    Add(pRadio, nId, rect, false);
    return pRadio;
}

QComboBox* DialogTemplate::ComboList(int nId, int x, int y, int cx, int cyDropDown)
{
    auto* pCombo = new QComboBox(m_pDialog);
    pCombo->setInsertPolicy(QComboBox::NoInsert);
    RefuseAltLetters(pCombo);
    // The template's height is the open list's; the closed box is as tall as a push button.
    const int nHeight = m_units.Y(14);
    const int nItem = std::max(1, QFontMetrics(m_pDialog->font()).height() + 2);
    // With a font 16 pixels high, a drop-down height of 80 units is 160 pixels and the closed box
    // takes 28; items of 18 pixels leave room for 7.
    pCombo->setMaxVisibleItems(std::max(1, (m_units.Y(cyDropDown) - nHeight) / nItem));
    // Built by hand rather than by Rect, since nHeight is in pixels already.
    Add(pCombo, nId, QRect(m_units.X(x), m_units.Y(y), m_units.X(cx), nHeight), true);
    return pCombo;
}

void DialogTemplate::Place(QWidget* pControl, int nId, int x, int y, int cx, int cy, bool bTabStop)
{
    Add(pControl, nId, m_units.Rect(x, y, cx, cy), bTabStop);
}

void DialogTemplate::Finish()
{
    // If the dialog has no tab stop, the buddy set is null and the labels lead nowhere.
    for (QLabel* pLabel : m_arrWaiting)
        pLabel->setBuddy(m_pFirstTabStop);
    m_arrWaiting.clear();
}
