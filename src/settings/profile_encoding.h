// The character encoding of a settings file, decided once for the whole file: a UTF-16
// byte-order mark, little or big endian, is UTF-16, and so is a start whose units' high bytes are
// mostly zero on one side (UTF-16 without a mark); valid UTF-8 throughout (with or without a
// byte-order mark) is UTF-8; anything else was written on a system with code page 932 and is
// Shift-JIS. Deciding per value would misread a Shift-JIS name whose bytes happen to form UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class ProfileEncoding { kUtf8, kUtf16Le, kUtf16Be, kCp932 };

ProfileEncoding DetectProfileEncoding(std::string_view strBytes);

bool IsValidUtf8(std::string_view str);

// The text of a UTF-16 file (with or without its byte-order mark) in UTF-8, without the mark. An
// unpaired surrogate or a last odd byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view strBytes, ProfileEncoding eEncoding);

// Code page 932 text in UTF-8; a byte that begins no character becomes U+FFFD. A UTF-8
// byte-order mark at the start stays one.
std::string Cp932ToUtf8(std::string_view strRaw);

// The code page 932 form of UTF-8 text, or false when a character has none that reads back as
// the same character.
bool Utf8ToCp932(std::string_view strUtf8, std::string& strOut);

// The longest prefix of a raw value that whole characters fill in a buffer of nMaxBytes bytes
// of the file's own encoding. In a UTF-16 file the value is held as UTF-8 but counted in UTF-16.
std::string_view CutProfileValue(std::string_view strRaw, ProfileEncoding eFile,
                                 std::size_t nMaxBytes);

// The longest prefix of at most nMaxBytes bytes that does not end inside a UTF-8 character.
std::string CutUtf8(const std::string& str, std::size_t nMaxBytes);
