// Where the settings file lies: beside the executable, unless the program is installed (its
// folder is the one it was built to be installed into) or that folder cannot take a new file and
// holds none; then the per-user configuration folder that the caller names.
#pragma once

#include <string>

inline constexpr char kSettingsFileName[] = "Brimlo.ini";

// strExeFolder, strUserFolder and strInstallFolder without a trailing slash; strInstallFolder
// empty when there is none. An installed program keeps its settings per user whoever runs it,
// root too, so a system folder never gets a settings file; with no user folder it keeps none
// (an empty path). The caller creates strUserFolder before the first write when the result lies
// in it.
std::string ChooseSettingsPath(const std::string& strExeFolder, const std::string& strUserFolder,
                               const std::string& strInstallFolder);
