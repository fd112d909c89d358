// The options that survive a restart: the result limit (1013, 1014) and the sort family (1015,
// 1016), set from the settings at start and saved at shutdown after the targets.
#include <QCheckBox>
#include <QRadioButton>

#include "settings/app_options.h"
#include "ui/app_settings.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"

void CMainDlg::LoadOptions()
{
    const AppOptions options = ReadAppOptions(AppSettings());
    qobject_cast<QCheckBox*>(GetDlgItem(this, 1013))->setChecked(options.bLimit);
    SetDlgItemInt(this, 1014, options.nLimit);
    qobject_cast<QRadioButton*>(GetDlgItem(this, options.bQuickSort ? 1016 : 1015))
        ->setChecked(true);
}

void CMainDlg::SaveOptions()
{
    AppOptions options;
    options.bLimit = IsDlgButtonChecked(this, 1013);
    options.nLimit = ReadSignedInt(GetDlgItemText(this, 1014));
    options.bQuickSort = !IsDlgButtonChecked(this, 1015);
    WriteAppOptions(AppSettings(), options);
}
