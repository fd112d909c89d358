// The name a dropped path shows in the data list: the text after its last separator, so a root
// shows an empty name. In UTF-8 no byte of a multibyte character equals '/', so a plain search
// for the last one never cuts a character.
#pragma once

#include <string>

std::string DataNameOfPath(const std::string& strPath);
