// The character encoding of settings values. The file is written in UTF-8; a value that is not
// valid UTF-8 comes from a file written on a system with code page 932 and is read as Shift-JIS.
#pragma once

#include <cstddef>
#include <string>

bool IsValidUtf8(const std::string& str);

// UTF-8 text of a raw value: itself when it is valid UTF-8, else its code page 932 reading,
// else itself with every invalid sequence replaced by U+FFFD.
std::string DecodeProfileValue(const std::string& strRaw);

// The longest prefix of at most nMaxBytes bytes that does not end inside a UTF-8 character.
std::string CutUtf8(const std::string& str, std::size_t nMaxBytes);
