// Start-up's last step: the main window, run until it ends.
#include "app/main_app.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_units.h"

bool CMainApp::InitInstance()
{
    // Menus, tips and message boxes speak in the dialogs' font.
    setFont(DialogFont());
    CMainDlg dlg;
    dlg.AddPathsAtStart(m_arrStartPaths);
    dlg.exec();
    return false;
}
