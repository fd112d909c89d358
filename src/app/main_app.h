// The application object: there is one. It prepares the toolkit (Qt's own Japanese texts, the
// dialog font), works out where the settings file lies, and runs the main window.
#pragma once

#include <string>

#include <QApplication>
#include <QTranslator>

class CMainApp : public QApplication {
    Q_OBJECT
public:
    CMainApp(int& argc, char** argv);

    // Runs the main dialog to its end. Always false: there is no message loop after it.
    bool InitInstance();

    // The settings file's path (UTF-8 bytes as the file system has them); empty when the
    // executable's folder cannot be found, and then no settings are read or written.
    std::string m_szIniPath;

private:
    QTranslator m_qtTranslator;
};

// The one application object, or null before it exists.
CMainApp* GetMainApp();
