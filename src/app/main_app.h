// The application object: there is one. It prepares the toolkit (the window's language with Qt's
// own texts in it, the dialog font), works out where the settings file lies, runs the main
// window, gives every part of the program the four operations on the settings, and turns the
// signals that ask a program to end into a request to close the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QTranslator>

#include "settings/settings_error.h"
#include "ui/app_link.h"

class CEndSignals;
class SettingsFile;

class CMainApp : public QApplication, public AppLink {
    Q_OBJECT
public:
    CMainApp(int& argc, char** argv);
    ~CMainApp() override;

    // Runs the main dialog to its end. Always false: there is no message loop after it.
    bool InitInstance();

    // Reads the settings file at m_szIniPath into memory, once, as the main window initialises.
    // Without a path the reads give their defaults and nothing is saved. False when the file
    // exists but could not be read (SettingsError says why).
    bool LoadSettings() override;
    // Writes the settings back as a whole, once, at shutdown. False when the file could not take
    // them; it then holds what it held.
    bool SaveSettings() override;
    // The file LoadSettings read; empty without one.
    std::string SettingsPath() const override;
    // Why the last LoadSettings or SaveSettings failed.
    SettingsError LastSettingsError() const override;

    // Whether SIGTERM, SIGINT or SIGHUP asked the window that LoadSettings began to end: nobody
    // may be there to answer a box.
    bool EndSignalled() const override { return m_bEndSignalled; }
    int EndSignal() const override;
    // The program's exit status: 0; 128 + the signal when one came during a write; or 1 once
    // something the user would lose went wrong (a save that failed at a signal's end).
    int ExitStatus() const { return m_nExitStatus; }
    void SetExitStatus(int nStatus) override { m_nExitStatus = nStatus; }

    // On the settings in memory.
    bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                         int nValue) override;
    bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                            const std::string& strValue) override;
    int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                       int nDefault) override;
    std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault) override;
    void ReadSettingStringInto(const std::string& strSection, const std::string& strKey,
                               const std::string& strDefault, std::string& strValue) override;
    int CountSettingSections() override;

    // The settings file's path (bytes as the file system has them): beside the executable, or
    // in the per-user configuration folder when the program is installed or its folder can take
    // no settings file (SettingsPathOfProgram).
    // Empty when the executable's folder cannot be found, and then no settings are kept.
    std::string m_szIniPath;

    // From now on SIGTERM, SIGINT and SIGHUP arrive as endRequested, and at fnEnd while pReceiver
    // lives, instead of ending the program at once; the main window asks for it as it is built.
    void WatchEndSignals(QObject* pReceiver, std::function<void()> fnEnd) override;

    // The language of the window's translation, empty when it shows its Japanese sources; and
    // that translation (the tests take it out and put it back to see both languages).
    QString UiLanguage() const { return m_strUiLanguage; }
    // The paths the program was started with, absolute (StartPathsOf); the window adds them.
    QList<QByteArray> m_arrStartPaths;
    QTranslator* UiTranslator() { return &m_translator; }

Q_SIGNALS:
    // SIGTERM, SIGINT or SIGHUP arrived: the main window closes as its close box closes it.
    void endRequested();

private:
    QTranslator m_translator;    // the window's texts, when the locale asks for a translation
    QTranslator m_qtTranslator;  // Qt's own texts, in the window's language
    QString m_strUiLanguage;
    CEndSignals* m_pEndSignals = nullptr;
    std::unique_ptr<SettingsFile> m_pSettings;
    SettingsError m_folderError;  // the settings folder could not be made
    bool m_bEndSignalled = false;
    int m_nExitStatus = 0;
};

// The one application object, or null before it exists.
CMainApp* GetMainApp();
