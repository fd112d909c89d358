// The options that survive a restart: the result limit (1013, 1014) and the sort family (1015,
// 1016), set from the settings at start and saved at shutdown after the targets.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "data/signed_field.h"
#include "settings/app_options.h"
#include "ui/app_settings.h"
#include "ui/dialog_template.h"
#include "ui/main_dlg.h"

void CMainDlg::LoadOptions()
{
    const AppOptions options = ReadAppOptions(AppSettings());
    qobject_cast<QCheckBox*>(GetDlgItem(this, 1013))->setChecked(options.bLimit);
    qobject_cast<QLineEdit*>(GetDlgItem(this, 1014))->setText(QString::number(options.nLimit));
    qobject_cast<QRadioButton*>(GetDlgItem(this, options.bQuickSort ? 1016 : 1015))
        ->setChecked(true);
}

void CMainDlg::SaveOptions()
{
    AppOptions options;
    options.bLimit = qobject_cast<QCheckBox*>(GetDlgItem(this, 1013))->isChecked();
    options.nLimit =
        ReadSignedInt(qobject_cast<QLineEdit*>(GetDlgItem(this, 1014))->text().toStdString());
    options.bQuickSort = !qobject_cast<QRadioButton*>(GetDlgItem(this, 1015))->isChecked();
    WriteAppOptions(AppSettings(), options);
}
