/*
 * Lets the user pick one of the drives passed in and allows OK only for a drive that holds a blank
 * disc. The constructor fills the chooser in the order of m_arrDrives, so a chooser position is
 * also an index into that vector. Each change of the choice runs OnSelChangeDrive, which refreshes
 * the medium's description and the OK button. OK stores the position in m_nChoice.
 */
#include "ui/drive_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui/control_ids.h"
#include "ui/dialog_texts.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/translated_text.h"

CDriveDlg::CDriveDlg(QWidget* pParent, std::vector<OpticalDrive> arrDrives)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_arrDrives(std::move(arrDrives))
{
    setWindowTitle(tr("ディスクに書き込む"));
    DialogTemplate t(this, 230, 59);
    t.Label(kNoId, tr("ドライブ(&D)"), 5, 7, 36, 8);
    m_pDrives = t.ComboList(kIdcDriveChoice, 42, 5, 183, 100);
    m_pMedium = t.Label(kIdcDriveMedium, QString(), 42, 22, 183, 8);
    // The medium's name comes from the drive's data, and plain text keeps the label from reading
    // it as markup.
    m_pMedium->setTextFormat(Qt::PlainText);
    m_btnOk = t.Button(kIdcOk, QStringLiteral("OK"), 140, 40, 40, 14);
    m_btnOk->setDefault(true);
    QPushButton* pCancel = t.Button(kIdcCancel, Tr(kTextTemplateCancel), 185, 40, 40, 14);
    t.Finish();

    for (const OpticalDrive& drive : m_arrDrives) {
        QString strText = QString::fromStdString(drive.strAddress);
        // Empty parts are skipped so that no stray spaces appear: address "A", no vendor and model
        // "M" give "A M".
        for (const std::string* pstr : {&drive.strVendor, &drive.strModel})
            if (!pstr->empty())
                strText += u' ' + QString::fromStdString(*pstr);
        m_pDrives->addItem(strText);
    }
    // The first drive with a blank disc is offered first.
    for (std::size_t i = 0; i < m_arrDrives.size(); ++i) {
        if (HoldsBlankDisc(m_arrDrives[i])) {
            m_pDrives->setCurrentIndex(static_cast<int>(i));
            break;
        }
    }
    // Called once by hand because the signal is connected only afterwards; without it the label
    // would start empty and OK would not yet reflect the drive.
    OnSelChangeDrive();
    connect(m_pDrives, &QComboBox::currentIndexChanged, this, &CDriveDlg::OnSelChangeDrive);
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends the dialog; Cancel leaves m_nChoice untouched.
        m_nChoice = m_pDrives->currentIndex();
        accept();
    });
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDriveDlg::OnSelChangeDrive()
{
    const int nSel = m_pDrives->currentIndex();
    // With no drives the index is -1; bDrive then guards both uses of the vector below, the text
    // is cleared and OK is disabled.
    const bool bDrive = nSel >= 0 && nSel < static_cast<int>(m_arrDrives.size());
    m_pMedium->setText(bDrive ? DriveMediumText(m_arrDrives[static_cast<std::size_t>(nSel)])
                              : QString());
    m_btnOk->setEnabled(bDrive && HoldsBlankDisc(m_arrDrives[static_cast<std::size_t>(nSel)]));
}

namespace {
constexpr UiText kTextBlankDisc = BRIMLO_TEXT("CDriveDlg", "空のディスク: %1、%2 セクタ");
constexpr UiText kTextDiscNotBlank = BRIMLO_TEXT("CDriveDlg", "空でないディスク: %1");
constexpr UiText kTextNoDisc = BRIMLO_TEXT("CDriveDlg", "ディスクがありません");
}  // namespace

QString DriveMediumText(const OpticalDrive& drive)
{
    // Blank discs are handled first, so the next test sees only the rest. When bOk or bMedium is
    // false there, the text says that there is no disc.
    if (HoldsBlankDisc(drive))
        return Tr(kTextBlankDisc)
            .arg(QString::fromStdString(drive.space.media.strMedium))
            .arg(drive.space.media.liFreeSectors);
    if (drive.space.bOk && drive.space.media.bMedium)
        return Tr(kTextDiscNotBlank).arg(QString::fromStdString(drive.space.media.strMedium));
    return Tr(kTextNoDisc);
}
