// Start-up's last step: the main window, run until it ends.
#include "app/main_app.h"
#include "ui/dialog_units.h"
#include "ui/main_dlg.h"

bool CMainApp::InitInstance()
{
    // Menus, tips and message boxes speak in the dialogs' font.
    setFont(DialogFont());
    CMainDlg dlg;
    dlg.exec();
    return false;
}
