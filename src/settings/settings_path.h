// Where the settings file lies: beside the executable, unless that folder cannot take a new file
// and holds none, as when the program is installed into a system folder; then the per-user
// configuration folder that the caller names.
#pragma once

#include <string>

inline constexpr char kSettingsFileName[] = "Brimlo.ini";

// strExeFolder and strUserFolder without a trailing slash. The caller creates strUserFolder
// before the first write when the result lies in it.
std::string ChooseSettingsPath(const std::string& strExeFolder, const std::string& strUserFolder);
