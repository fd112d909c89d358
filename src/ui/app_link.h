// What the dialogs ask of the application object, which implements it and hands itself in as it
// is built: the settings and their one load and save, the end signals, the exit status. The
// dialogs know the program's application only through this.
#pragma once

#include <functional>
#include <string>

#include "settings/setting_operations.h"
#include "settings/settings_error.h"

class QObject;

class AppLink : public SettingOperations {
public:
    // Reads the settings file into memory, once, as the main window initialises. False when the
    // file exists but could not be read (LastSettingsError says why).
    virtual bool LoadSettings() = 0;
    // Writes the settings back as a whole, once, at shutdown. False when the file could not take
    // them.
    virtual bool SaveSettings() = 0;
    // The file LoadSettings read; empty without one.
    virtual std::string SettingsPath() const = 0;
    // Why the last LoadSettings or SaveSettings failed.
    virtual SettingsError LastSettingsError() const = 0;
    // Whether an end signal asked the window that LoadSettings began to end.
    virtual bool EndSignalled() const = 0;
    // Which of them came first in this window's session, as soon as it came; 0 before one came.
    virtual int EndSignal() const = 0;
    virtual void SetExitStatus(int nStatus) = 0;
    // From now on SIGTERM, SIGINT and SIGHUP call fnEnd on the interface thread while pReceiver
    // lives, instead of ending the program at once.
    virtual void WatchEndSignals(QObject* pReceiver, std::function<void()> fnEnd) = 0;
};

// The application object's link, or null where the program's own object does not run (a plain
// QApplication).
AppLink* GetAppLink();
// The application object hands itself in as it is built, and takes itself back (nullptr).
void SetAppLink(AppLink* pLink);
