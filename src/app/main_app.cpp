#include "app/main_app.h"

#include <new>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/end_signals.h"
#include "app/ini_path.h"
#include "app/start_paths.h"
#include "app/ui_language.h"
#include "settings/settings_file.h"
#include "ui/platform/dialog_units.h"

namespace {

// Where an in-place save keeps its recovery copy: the user's data folder, or the temporary
// folder when that cannot be made (a user without a home of their own).
std::string RecoveryFolder()
{
    const QString strData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QFileInfo existing(strData);
    while (!strData.isEmpty() && !existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const QString strFolder =
        !strData.isEmpty() && existing.isDir() && existing.isWritable() ? strData
                                                                          : QDir::tempPath();
    return QFile::encodeName(strFolder).toStdString();
}

}  // namespace

CMainApp::CMainApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // What Qt left of the arguments: its own options are gone.
    QList<QByteArray> arrArguments;
    for (int i = 1; i < argc; ++i) arrArguments.append(QByteArray(argv[i]));
    m_arrStartPaths = StartPathsOf(arrArguments, QFile::encodeName(QDir::currentPath()));
    m_strUiLanguage = InstallUiLanguage(this, &m_translator, &m_qtTranslator);
    SetTranslatedDialogFont(!m_strUiLanguage.isEmpty());
    setDesktopFileName(QStringLiteral("brimlo"));
    const QString strUserFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    m_szIniPath =
        SettingsPathOfProgram(ExecutablePath(), QFile::encodeName(strUserFolder).toStdString());
    m_pEndSignals = new CEndSignals(this);
    connect(m_pEndSignals, &CEndSignals::endRequested, this, &CMainApp::endRequested);
}

void CMainApp::WatchEndSignals()
{
    m_pEndSignals->Watch();
}

CMainApp::~CMainApp() = default;

void CMainApp::LoadSettings()
{
    m_pSettings.reset();
    if (m_szIniPath.empty()) return;
    m_pSettings = std::make_unique<SettingsFile>(m_szIniPath, RecoveryFolder());
    try {
        m_pSettings->Load();
    } catch (const std::bad_alloc&) {
        // A file too large for memory counts as unreadable: the reads give their defaults, and
        // the save at shutdown, which never writes what it could not read, says so.
    }
}

bool CMainApp::SaveSettings()
{
    if (!m_pSettings) return true;
    // The per-user folder may not exist before the first save; the program's own folder does.
    const QString strFolder =
        QFileInfo(QFile::decodeName(m_pSettings->Path().c_str())).absolutePath();
    if (!QFileInfo::exists(strFolder) && !QDir().mkpath(strFolder)) return false;
    return m_pSettings->Save();
}

std::string CMainApp::SettingsPath() const
{
    return m_pSettings ? m_pSettings->Path() : std::string();
}

bool CMainApp::WriteSettingInt(const std::string& strSection, const std::string& strKey,
                               int nValue)
{
    return m_pSettings && m_pSettings->WriteSettingInt(strSection, strKey, nValue);
}

bool CMainApp::WriteSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strValue)
{
    return m_pSettings && m_pSettings->WriteSettingString(strSection, strKey, strValue);
}

int CMainApp::ReadSettingInt(const std::string& strSection, const std::string& strKey,
                             int nDefault)
{
    if (!m_pSettings) return nDefault;
    return m_pSettings->ReadSettingInt(strSection, strKey, nDefault);
}

std::string CMainApp::ReadSettingString(const std::string& strSection, const std::string& strKey,
                                        const std::string& strDefault)
{
    if (!m_pSettings) return strDefault;
    return m_pSettings->ReadSettingString(strSection, strKey, strDefault);
}

void CMainApp::ReadSettingStringInto(const std::string& strSection, const std::string& strKey,
                                     const std::string& strDefault, std::string& strValue)
{
    if (m_pSettings)
        m_pSettings->ReadSettingStringInto(strSection, strKey, strDefault, strValue);
    else
        strValue = strDefault;
}

int CMainApp::CountSettingSections()
{
    return m_pSettings ? m_pSettings->CountSettingSections() : 0;
}

CMainApp* GetMainApp()
{
    return qobject_cast<CMainApp*>(QCoreApplication::instance());
}
