/*
 * Builds the name-and-size dialog and moves its values between the members and the fields. The
 * first show fills the fields from the members, so the caller must set these before it. After
 * that, leaving a size field rewrites the others through the shared handlers, and OK copies the
 * name and the sector count back. Cancel leaves the members as they were.
 */
#include "ui/size_dlg.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "data/size_units.h"
#include "ui/control_ids.h"
#include "ui/dialog_texts.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/translated_text.h"

CSizeDlg::CSizeDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("ダミーファイル入力"));
    DialogTemplate t(this, 187, 59);
    t.Label(kNoId, tr("名前(&N)"), 5, 7, 24, 8);
    m_pName = t.Edit(kIdcSizeName, 30, 5, 152, 12, DialogTemplate::Align::kLeft);
    m_sizeFields.pMByte = t.SizeEdit(kIdcSizeMByte, 5, 22, 24, 12);
    m_sizeFields.pByte = t.SizeEdit(kIdcSizeByte, 54, 22, 45, 12);
    m_sizeFields.pSector = t.SizeEdit(kIdcSizeSector, 118, 22, 40, 12);
    m_btnOk = t.Button(kIdcOk, QStringLiteral("OK"), 97, 40, 40, 14);
    m_btnOk->setDefault(true);
    QPushButton* pCancel = t.Button(kIdcCancel, Tr(kTextTemplateCancel), 142, 40, 40, 14);
    t.Label(kNoId, QStringLiteral("&MByte"), 31, 24, 20, 8);
    t.Label(kNoId, QStringLiteral("&Byte"), 101, 24, 15, 8);
    t.Label(kNoId, QStringLiteral("&Sector"), 161, 24, 20, 8);
    t.Finish();

    // The conversion waits until a field is left, so a half-typed number does not disturb the
    // other two.
    connect(m_sizeFields.pByte, &CSizeEdit::killFocus, this, &CSizeDlg::OnKillFocusByte);
    connect(m_sizeFields.pMByte, &CSizeEdit::killFocus, this, &CSizeDlg::OnKillFocusMByte);
    connect(m_sizeFields.pSector, &CSizeEdit::killFocus, this, &CSizeDlg::OnKillFocusSector);
    // A left click on the dialog's surface: mousePressEvent -> OnLButtonDown.
    connect(m_btnOk, &QPushButton::clicked, this, &CSizeDlg::OnOK);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// See ~CMainDlg: the base class's destructor may move the focus out of a size field.
CSizeDlg::~CSizeDlg()
{
    // This has to happen in the destructor's body: the child fields outlive it and are deleted by
    // the base class, when the handlers' object and m_sizeFields no longer exist.
    DisconnectSizeFields(m_sizeFields, this);
}

// Carries the name only, to the member for true and to the field for false; the size is moved
// separately in OnInitDialog and OnOK.
void CSizeDlg::DoDataExchange(bool bSaveAndValidate)
{
    if (bSaveAndValidate)
        m_strName = m_pName->text();
    else
        m_pName->setText(m_strName);
}

bool CSizeDlg::OnInitDialog()
{
    m_bInitialised = true;
    DoDataExchange(false);
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    m_sizeFields.pSector->setText(QString::number(m_dwSector));
    // Called by hand, as no focus has left the field yet: it derives the bytes and MByte from the
    // sector count just set.
    OnKillFocusSector();
    // The first tab stop gets the focus with its text selected, ready to be typed over.
    m_pName->setFocus(Qt::TabFocusReason);
    m_pName->selectAll();
    return true;
}

void CSizeDlg::OnOK()
{
    // Both members are stored before accept(), which announces the result and ends the dialog's
    // loop.
    m_dwSector = ReadUnsignedInt(m_sizeFields.pSector->text().toStdString());
    DoDataExchange(true);
    accept();
}

void CSizeDlg::OnLButtonDown()
{
    // Taking the focus away from a size field makes it convert what was typed, as if the user had
    // tabbed out.
    m_btnOk->setFocus(Qt::MouseFocusReason);
}

void CSizeDlg::OnKillFocusByte()
{
    KillFocusByte(m_sizeFields);
}
void CSizeDlg::OnKillFocusMByte()
{
    KillFocusMByte(m_sizeFields);
}
void CSizeDlg::OnKillFocusSector()
{
    KillFocusSector(m_sizeFields);
}

void CSizeDlg::showEvent(QShowEvent* pEvent)
{
    // A dialog can be shown more than once; the flag keeps a later show from overwriting what the
    // fields hold.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(pEvent);
}

void CSizeDlg::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown();
    QDialog::mousePressEvent(pEvent);
}
