// Targets of real media: a medium of the short list with its published capacity, or the blank
// disc in a drive with the capacity the drive reports (the drives are asked on a thread of their
// own). The menu comes from the button beside the size fields and from the target chooser's
// context menu. A medium becomes an ordinary target: appended to the list and chosen, or only
// chosen when the list holds it already.
#include <QComboBox>
#include <QPushButton>

#include "image/drive_scan.h"
#include "image/media_table.h"
#include "ui/image_texts.h"
#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"
#include "ui/work_progress_dlg.h"

namespace {

// A medium's menu item: its name (%1), its capacity in MByte (%2) and in sectors (%3), and its
// key (%4).
constexpr UiText kTextMediumItem = BRIMLO_TEXT("CMainDlg", "%1　%2 MB（%3 セクタ）(&%4)");
constexpr UiText kTextDriveDisc = BRIMLO_TEXT("CMainDlg", "ドライブの空のディスク(&R)...");
constexpr UiText kTextNoBlankDisc =
    BRIMLO_TEXT("CMainDlg", "空のディスクが入ったドライブが見つかりません。");

}  // namespace

void CMainDlg::OnMediaButton()
{
    const QWidget* pButton = GetDlgItem(this, kIdcMedia);
    ShowMediaMenu(pButton->mapToGlobal(QPoint(0, pButton->height())));
}

void CMainDlg::OnRClickTarget(const QPoint& ptPos)
{
    ShowMediaMenu(m_comboTarget->mapToGlobal(ptPos));
}

void CMainDlg::ShowMediaMenu(const QPoint& ptGlobal)
{
    QList<MenuItem> arrItems;
    for (int k = 0; k < static_cast<int>(kMediaCount); ++k) {
        // The items' keys are the digits 1 to 9 and 0, in the list's order.
        const std::uint32_t dwSector = kMedia[k].dwSector;
        const std::uint64_t liMByte = (std::uint64_t{dwSector} * 2048 + 499999) / 1000000;
        arrItems.append({Tr(kTextMediumItem)
                             .arg(Tr(kMedia[k].name), QString::number(liMByte),
                                  QString::number(dwSector), QString::number((k + 1) % 10)),
                         kIdmMediumFirst + k});
    }
    arrItems.append({Tr(kTextDriveDisc), kIdmDriveDisc});
    TrackPopupMenu(this, arrItems, ptGlobal);
}

void CMainDlg::OnMediumCommand()
{
    const int k = CommandIdOf(sender()) - kIdmMediumFirst;
    if (k < 0 || k >= static_cast<int>(kMediaCount))
        return;
    // A target this medium gave in the other language is the same target, not one to add.
    const MediumRecord& medium = kMedia[k];
    for (int i = 0; i < m_targets.Count(); ++i) {
        if (m_targets.SectorAt(i) == medium.dwSector &&
            m_targets.NameAt(i) == medium.name.pszSource) {
            m_comboTarget->setCurrentIndex(i);
            OnSelEndOkTarget();
            return;
        }
    }
    AddChosenTarget(Tr(medium.name), medium.dwSector);
}

// The drives, asked on a thread behind the progress dialog; false when the user cancelled or
// xorriso is missing (which the box says).
bool CMainDlg::AskDrives(DriveScan* pScan)
{
    CWorkProgressDlg dlg(this, Tr(kTextScanningDrives));
    dlg.Run([pScan](const std::atomic<bool>& bCancel) { *pScan = ScanDrives(&bCancel); });
    if (dlg.IsCancelled())
        return false;
    if (pScan->bNoXorriso) {
        ShowMessageBox(Tr(kTextNoXorriso), kMbOk | kMbIconWarning);
        return false;
    }
    return true;
}

void CMainDlg::OnAddDriveDisc()
{
    DriveScan scan;
    if (!AskDrives(&scan))
        return;
    bool bFound = false;
    for (const OpticalDrive& drive : scan.arrDrives) {
        if (!HoldsBlankDisc(drive))
            continue;
        // A disc beyond what a target holds takes the largest target.
        const std::uint64_t liFree = drive.space.media.liFreeSectors;
        AddChosenTarget(QString::fromStdString(BlankDiscTargetName(drive)),
                        liFree < 0xFFFFFFFFu ? static_cast<std::uint32_t>(liFree) : 0xFFFFFFFFu);
        bFound = true;
    }
    if (!bFound)
        ShowMessageBox(Tr(kTextNoBlankDisc), kMbOk | kMbIconInformation);
}

void CMainDlg::AddChosenTarget(const QString& strName, std::uint32_t dwSector)
{
    const std::string strTarget = strName.toStdString();
    int nSel = -1;
    for (int i = 0; i < m_targets.Count() && nSel < 0; ++i)
        if (m_targets.NameAt(i) == strTarget && m_targets.SectorAt(i) == dwSector)
            nSel = i;
    if (nSel < 0) {
        if (m_targets.Add(strTarget, dwSector) == TargetResult::kOutOfMemory) {
            ShowOutOfMemory();
            return;
        }
        m_comboTarget->addItem(strName);
        nSel = m_targets.Count() - 1;
    }
    m_comboTarget->setCurrentIndex(nSel);
    OnSelEndOkTarget();
}
