// Where the settings file lies: beside the executable, under the name "Brimlo.ini", or in the
// per-user configuration folder when the program is installed or its folder can take no
// settings file.
#pragma once

#include <string>

// The executable's full path as the file system names it (bytes, not decoded); empty when it
// cannot be found.
std::string ExecutablePath();

// The settings path for an executable path: its folder, with its final '/', followed by
// "Brimlo.ini". Empty when the path names no folder; a path is never shortened, so a long
// folder gives a long path rather than another file's.
std::string IniPathFromExecutable(const std::string& strExecutable);

// The settings path of the program: IniPathFromExecutable, unless the executable lies in the
// folder the build installs programs into (a package's /usr/bin), or its folder cannot be
// written and holds no settings file; then "Brimlo.ini" in strUserFolder. A program run from its
// build folder keeps its settings beside it.
std::string SettingsPathOfProgram(const std::string& strExecutable,
                                  const std::string& strUserFolder);
