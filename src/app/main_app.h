// The application object: there is one. It prepares the toolkit (Qt's own Japanese texts, the
// dialog font), works out where the settings file lies, runs the main window, and gives every
// part of the program the four operations on the settings file.
#pragma once

#include <string>

#include <QApplication>
#include <QTranslator>

#include "settings/setting_operations.h"

class CMainApp : public QApplication, public SettingOperations {
    Q_OBJECT
public:
    CMainApp(int& argc, char** argv);

    // Runs the main dialog to its end. Always false: there is no message loop after it.
    bool InitInstance();

    // On the file at m_szIniPath, each call on its own. Without a path the reads give their
    // defaults and the writes do nothing. A failed write says nothing; the old file stays whole.
    bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                         int nValue) override;
    bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                            const std::string& strValue) override;
    int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                       int nDefault) override;
    std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault) override;

    // The settings file's path (bytes as the file system has them): beside the executable, or
    // in the per-user configuration folder when the program is installed or its folder can take
    // no settings file (SettingsPathOfProgram).
    // Empty when the executable's folder cannot be found, and then no settings are kept.
    std::string m_szIniPath;

private:
    QTranslator m_qtTranslator;
};

// The one application object, or null before it exists.
CMainApp* GetMainApp();
