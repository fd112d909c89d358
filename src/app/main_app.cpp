#include "app/main_app.h"

#include <QLibraryInfo>
#include <QLocale>

#include "app/ini_path.h"

CMainApp::CMainApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The interface is Japanese whatever the system's language: standard buttons and the edit
    // fields' context menus come from Qt's own Japanese translations.
    if (m_qtTranslator.load(QStringLiteral("qtbase_ja"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
    setDesktopFileName(QStringLiteral("brimlo"));
    m_szIniPath = IniPathFromExecutable(ExecutablePath());
}

CMainApp* GetMainApp()
{
    return qobject_cast<CMainApp*>(QCoreApplication::instance());
}
