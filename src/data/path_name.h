// The name a dropped path shows in the data list: the text after its last separator, so a root
// shows an empty name. In UTF-8 no byte of a multibyte character equals '/', so a plain search
// for the last one never cuts a character; a name that is not UTF-8 is kept byte for byte.
#pragma once

#include <string>

std::string DataNameOfPath(const std::string& strPath);

// The path without the separators it ends in ("dir/" is "dir"); the root "/" stays itself.
std::string WithoutTrailingSeparators(const std::string& strPath);
