// The settings operations as the dialogs reach them: through the one application object, or,
// where the program's own object does not run (a plain QApplication), none: reads give their
// defaults and writes do nothing. Tests put operations of their own in their place.
#pragma once

#include "settings/setting_operations.h"

SettingOperations& AppSettings();

// Replaces the operations (nullptr restores them).
void SetAppSettingsHook(SettingOperations* pOperations);
