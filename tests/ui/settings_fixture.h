// What the target and settings tests share: a settings file of their own for each case, the
// target chooser, and a user who answers the name-and-size dialog.
#pragma once

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/main_app.h"
#include "ui/platform/dialog_template.h"
#include "ui/size_dlg.h"
#include "dialog_fixture.h"

namespace settings_fixture {

// The file a first run leaves: the standard targets, the first chosen, the options untouched.
inline const QByteArray kStandardFile =
    "[App]\nnTarget=3\nnTargetSel=0\nbLimit=1\nnLimit=1000000\nnSort=0\n"
    "[Target00]\nstrName=DVD-R\ndwSector=2294922\n"
    "[Target01]\nstrName=DVD-R Limit\ndwSector=2298325\n"
    "[Target02]\nstrName=DVD-R DL\ndwSector=4150391\n";

inline QComboBox* Chooser(const QWidget* pDialog)
{
    return qobject_cast<QComboBox*>(GetDlgItem(pDialog, kIdcTarget));
}

inline QStringList Entries(const QComboBox* pCombo)
{
    QStringList arrEntries;
    for (int i = 0; i < pCombo->count(); ++i)
        arrEntries << pCombo->itemText(i);
    return arrEntries;
}

// Types text as a user does: Latin letters key by key, anything else as an input method
// commits it.
inline void TypeText(QWidget* pField, const QString& strText)
{
    bool bAscii = true;
    for (const QChar ch : strText)
        bAscii = bAscii && ch.unicode() < 0x80;
    if (bAscii) {
        QTest::keyClicks(pField, strText);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(strText);
    QApplication::sendEvent(pField, &event);
}

// A fresh folder for the settings file of one case; the application object uses it until the
// next case.
class SettingsFolder {
public:
    void Reset()
    {
        m_pFolder = std::make_unique<QTemporaryDir>();
        GetMainApp()->m_szIniPath = QFile::encodeName(Path()).toStdString();
    }
    QString Path() const { return m_pFolder->filePath(QStringLiteral("Brimlo.ini")); }
    void Write(const QByteArray& text) const
    {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const QTemporaryDir& Folder() const { return *m_pFolder; }

private:
    std::unique_ptr<QTemporaryDir> m_pFolder;
};

// What the user does in the name-and-size dialog that the next modal loop opens: types a name
// and a size in sectors (when given) and presses OK, or presses Cancel. Records what it showed.
struct SizeDlgAnswer {
    bool bOk = true;
    QString strName;  // typed over the name when bTypeName
    bool bTypeName = false;
    QString strSector;  // typed over the Sector field when bTypeSector
    bool bTypeSector = false;

    bool bShown = false;
    QString strTitle, strShownName, strShownSector;

    void Arm()
    {
        QTimer::singleShot(0, [this] {
            auto* pDlg = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget());
            if (!pDlg)
                return;
            bShown = true;
            strTitle = pDlg->windowTitle();
            strShownName = Field(pDlg, kIdcSizeName)->text();
            strShownSector = Field(pDlg, kIdcSizeSector)->text();
            if (bTypeName) {
                Field(pDlg, kIdcSizeName)->selectAll();
                TypeText(Field(pDlg, kIdcSizeName), strName);
            }
            if (bTypeSector) {
                QLineEdit* pSector = Field(pDlg, kIdcSizeSector);
                pSector->setFocus();
                pSector->selectAll();
                QTest::keyClick(pSector, Qt::Key_Backspace);
                TypeText(pSector, strSector);
            }
            QTest::mouseClick(GetDlgItem(pDlg, bOk ? kIdcOk : kIdcCancel), Qt::LeftButton);
        });
    }
};

// Chooses entry nEntry of the chooser as a user does: opens its list and clicks the entry.
inline void Choose(QComboBox* pCombo, int nEntry)
{
    pCombo->showPopup();
    QAbstractItemView* pView = pCombo->view();
    QVERIFY(QTest::qWaitForWindowExposed(pView->window()));
    const QPoint at = pView->visualRect(pView->model()->index(nEntry, 0)).center();
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!pView->window()->isVisible());
}

}  // namespace settings_fixture
