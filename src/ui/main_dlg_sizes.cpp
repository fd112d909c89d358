// The target size fields of the main window.
#include "ui/main_dlg.h"

void CMainDlg::OnKillFocusByte()
{
    KillFocusByte(m_sizeFields);
}
void CMainDlg::OnKillFocusMByte()
{
    KillFocusMByte(m_sizeFields);
}
void CMainDlg::OnKillFocusSector()
{
    KillFocusSector(m_sizeFields);
}
