// The options that survive a restart: the result limit (kIdcLimit, kIdcLimitCount), the sort
// family (kIdcSortMergeBucket, kIdcSortQuick) and the image's filesystem (kIdcFilesystem), set
// from the settings at start and saved at shutdown after the targets.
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
    qobject_cast<QCheckBox*>(GetDlgItem(this, kIdcLimit))->setChecked(options.bLimit);
    SetDlgItemInt(this, kIdcLimitCount, options.nLimit);
    const int nSort = options.bQuickSort ? kIdcSortQuick : kIdcSortMergeBucket;
    qobject_cast<QRadioButton*>(GetDlgItem(this, nSort))->setChecked(true);
    qobject_cast<QCheckBox*>(GetDlgItem(this, kIdcFilesystem))->setChecked(options.bFilesystem);
    m_bFilesystemStored = options.bFilesystemStored;
}

void CMainDlg::SaveOptions()
{
    AppOptions options;
    options.bLimit = IsDlgButtonChecked(this, kIdcLimit);
    options.nLimit = ReadSignedInt(GetDlgItemText(this, kIdcLimitCount));
    options.bQuickSort = !IsDlgButtonChecked(this, kIdcSortMergeBucket);
    options.bFilesystem = IsDlgButtonChecked(this, kIdcFilesystem);
    options.bFilesystemStored = m_bFilesystemStored;
    WriteAppOptions(AppSettings(), options);
}
