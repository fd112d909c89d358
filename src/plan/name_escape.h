// Names in the plan's catalogue and the command line's listings: one line a record, fields split
// by tabs, so a name's own tab, newline and backslash are written as \t, \n and \\ (and read back
// by undoing just those).
#pragma once

#include <string>
#include <string_view>

// Appends strName to strOut with tab, newline and backslash escaped.
void AppendEscapedName(std::string& strOut, std::string_view strName);

// strName escaped, as AppendEscapedName writes it.
std::string EscapedName(std::string_view strName);
