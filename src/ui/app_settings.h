// The settings operations as the dialogs reach them: through the one application object, or,
// where the program's own object does not run (a plain QApplication), none: reads give their
// defaults and writes do nothing. Tests put operations of their own in their place.
#pragma once

#include "settings/setting_operations.h"

SettingOperations& AppSettings();

// Replaces the operations (nullptr restores them).
void SetAppSettingsHook(SettingOperations* pOperations);

// The main window's start reads the settings file once, before the first operation, and tells
// the user in a box (once the window is up) when the file exists but cannot be read; its
// shutdown writes it once, after the last, and tells in a box naming the file and the reason
// when the file could not take the settings; at the end of a signal no box, but a line on
// standard error and the exit status 1. Operations that replace the application's keep nothing.
void BeginAppSettings();
void EndAppSettings();
