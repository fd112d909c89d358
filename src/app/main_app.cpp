#include "app/main_app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>

#include "app/ini_path.h"
#include "settings/profile_file.h"

CMainApp::CMainApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The interface is Japanese whatever the system's language: standard buttons and the edit
    // fields' context menus come from Qt's own Japanese translations.
    if (m_qtTranslator.load(QStringLiteral("qtbase_ja"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
    setDesktopFileName(QStringLiteral("brimlo"));
    const QString strUserFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    m_szIniPath =
        SettingsPathOfProgram(ExecutablePath(), QFile::encodeName(strUserFolder).toStdString());
}

bool CMainApp::WriteSettingInt(const std::string& strSection, const std::string& strKey,
                               int nValue)
{
    if (m_szIniPath.empty()) return false;
    return WriteSettingString(strSection, strKey, std::to_string(nValue));
}

bool CMainApp::WriteSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strValue)
{
    if (m_szIniPath.empty()) return false;
    // The per-user folder may not exist before the first write; the program's own folder does.
    const QString strFolder = QFileInfo(QFile::decodeName(m_szIniPath.c_str())).absolutePath();
    if (!QFileInfo::exists(strFolder) && !QDir().mkpath(strFolder)) return false;
    return ProfileFile(m_szIniPath).WriteSettingString(strSection, strKey, strValue);
}

int CMainApp::ReadSettingInt(const std::string& strSection, const std::string& strKey,
                             int nDefault)
{
    if (m_szIniPath.empty()) return nDefault;
    return ProfileFile(m_szIniPath).ReadSettingInt(strSection, strKey, nDefault);
}

std::string CMainApp::ReadSettingString(const std::string& strSection, const std::string& strKey,
                                        const std::string& strDefault)
{
    if (m_szIniPath.empty()) return strDefault;
    return ProfileFile(m_szIniPath).ReadSettingString(strSection, strKey, strDefault);
}

CMainApp* GetMainApp()
{
    return qobject_cast<CMainApp*>(QCoreApplication::instance());
}
