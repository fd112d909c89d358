/*
 * Builds the About box from an icon, a version line and an OK button, all placed through one
 * DialogTemplate that is finished last.
 */
#include "ui/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "ui/app_icons.h"
#include "ui/control_ids.h"
#include "ui/platform/dialog_template.h"

// CustomizeWindowHint drops the default title bar hints, so just those named here are requested.
CAboutDlg::CAboutDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Brimloのバージョン情報"));
    DialogTemplate t(this, 177, 34);
    // An icon control shows the icon at its own size, whatever the template says.
    QLabel* pIcon = t.Label(kNoId, QString(), 5, 6, 20, 20);
    pIcon->setPixmap(ProgramIcon().pixmap(32, 32));
    pIcon->resize(32, 32);
    t.Label(kNoId, QStringLiteral("Brimlo Version 0.04"), 27, 8, 57, 8);
    QPushButton* pOk = t.Button(kIdcOk, QStringLiteral("OK"), 130, 14, 40, 14);
    // Enter then presses OK; Escape closes the box through QDialog's own reject.
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
    t.Finish();
}
