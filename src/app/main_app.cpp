/*
 * Prepares the process in its constructor, then stands between the window and the settings held in
 * memory. Construction fixes the start paths, language, dialog font and settings path, and creates
 * the signal object. LoadSettings then creates the SettingsFile that the read, write and count
 * calls pass on to, and SaveSettings writes it out. While no SettingsFile exists, reads give their
 * defaults and writes give false. A signal travels from CEndSignals through endRequested to the
 * receiver given to WatchEndSignals.
 */
#include "app/main_app.h"

#include <cerrno>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/end_signals.h"
#include "app/ini_path.h"
#include "app/start_paths.h"
#include "app/ui_language.h"
#include "settings/file_util.h"
#include "settings/settings_file.h"
#include "ui/platform/dialog_units.h"

namespace {

// Where an in-place save keeps its recovery copy: the user's data folder, or the temporary
// folder when that cannot be made (a user without a home of their own).
std::string RecoveryFolder()
{
    const QString strData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QFileInfo existing(strData);
    // The data folder may not exist yet, so this climbs to its nearest existing ancestor, whose
    // permissions decide whether the folder could be made. The root check ends the climb.
    while (!strData.isEmpty() && !existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    // An ancestor that is a plain file or not writable also leads to the temporary folder. Nothing
    // is created here.
    const QString strFolder = !strData.isEmpty() && existing.isDir() && existing.isWritable()
                                  ? strData
                                  : QDir::tempPath();
    return QFile::encodeName(strFolder).toStdString();
}

}  // namespace

CMainApp::CMainApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // What Qt left of the arguments: its own options are gone.
    QList<QByteArray> arrArguments;
    // argc is a reference that the base constructor has already lowered; index 0 is the program's
    // name.
    for (int i = 1; i < argc; ++i)
        arrArguments.append(QByteArray(argv[i]));
    m_arrStartPaths = StartPathsOf(arrArguments, QFile::encodeName(QDir::currentPath()));
    m_strUiLanguage = InstallUiLanguage(this, &m_translator, &m_qtTranslator);
    // Must follow InstallUiLanguage, whose result says whether a translation is in use.
    SetTranslatedDialogFont(!m_strUiLanguage.isEmpty());
    setDesktopFileName(QStringLiteral("brimlo"));
    const QString strUserFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    m_szIniPath =
        SettingsPathOfProgram(ExecutablePath(), QFile::encodeName(strUserFolder).toStdString());
    m_pEndSignals = new CEndSignals(this);
    connect(m_pEndSignals, &CEndSignals::endRequested, this, [this] {
        // Set before the signal goes out, so that a slot asking EndSignalled() already gets true.
        m_bEndSignalled = true;
        Q_EMIT endRequested();
    });
    SetAppLink(this);
}

void CMainApp::WatchEndSignals(QObject* pReceiver, std::function<void()> fnEnd)
{
    // With pReceiver as the context, Qt drops the connection when it is destroyed. Connecting
    // before Watch() means no watched signal can find the receiver missing.
    connect(this, &CMainApp::endRequested, pReceiver, std::move(fnEnd));
    m_pEndSignals->Watch();
}

CMainApp::~CMainApp()
{
    SetAppLink(nullptr);
}

int CMainApp::EndSignal() const
{
    return CEndSignals::Arrived();
}

bool CMainApp::LoadSettings()
{
    m_pSettings.reset();
    m_folderError = SettingsError();
    // Without this, a signal that closed an earlier window would count against the new one.
    m_bEndSignalled = false;  // a new window's session
    CEndSignals::Forget();
    // No path counts as success: m_pSettings stays null, and the other methods test for that.
    if (m_szIniPath.empty())
        return true;
    m_pSettings = std::make_unique<SettingsFile>(m_szIniPath, RecoveryFolder());
    // Unreadable (a folder, a FIFO, too large for memory): the reads give their defaults, and
    // the save at shutdown, which never writes what it could not read, fails.
    return m_pSettings->Load();
}

bool CMainApp::SaveSettings()
{
    // Cleared first because LastSettingsError prefers this error over the file's own.
    m_folderError = SettingsError();
    if (!m_pSettings)
        return true;
    // The per-user folder may not exist before the first save; the program's own folder does.
    const std::string strFolder = FolderOf(m_pSettings->Path());
    if (!MakeFolders(strFolder, 0755)) {
        // errno is read at once, before another call can change it.
        m_folderError = SettingsError::System(errno);
        return false;
    }
    return m_pSettings->Save();
}

std::string CMainApp::SettingsPath() const
{
    return m_pSettings ? m_pSettings->Path() : std::string();
}

SettingsError CMainApp::LastSettingsError() const
{
    // When the folder could not be made, Save() was not reached, so the file's own error would not
    // explain the failure.
    if (m_folderError.eKind != SettingsError::Kind::kNone)
        return m_folderError;
    return m_pSettings ? m_pSettings->LastError() : SettingsError();
}

bool CMainApp::WriteSettingInt(const std::string& strSection, const std::string& strKey, int nValue)
{
    return m_pSettings && m_pSettings->WriteSettingInt(strSection, strKey, nValue);
}

bool CMainApp::WriteSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strValue)
{
    return m_pSettings && m_pSettings->WriteSettingString(strSection, strKey, strValue);
}

int CMainApp::ReadSettingInt(const std::string& strSection, const std::string& strKey, int nDefault)
{
    if (!m_pSettings)
        return nDefault;
    return m_pSettings->ReadSettingInt(strSection, strKey, nDefault);
}

std::string CMainApp::ReadSettingString(const std::string& strSection, const std::string& strKey,
                                        const std::string& strDefault)
{
    if (!m_pSettings)
        return strDefault;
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
    // The cast also gives null when the running application object is of another class.
    return qobject_cast<CMainApp*>(QCoreApplication::instance());
}
