// Where the settings file lies: beside the executable, under the name "Brimlo.ini".
#pragma once

#include <string>

// The executable's full path as the file system names it (bytes, not decoded); empty when it
// cannot be found.
std::string ExecutablePath();

// The settings path for an executable path: its folder, with its final '/', followed by
// "Brimlo.ini". Empty when the path names no folder; a path is never shortened, so a long
// folder gives a long path rather than another file's.
std::string IniPathFromExecutable(const std::string& strExecutable);
