// The order of names in the data list: character by character by code page 932 value (a single
// byte's value, or lead x 256 + trail for a double-byte character), so ASCII uppercase comes
// before lowercase and Japanese after ASCII; a character code page 932 cannot hold comes after
// all that it can, in Unicode order. Names are UTF-8.
#pragma once

#include <cstdint>
#include <string>

// Below 0 when strLeft comes first, 0 when the names are the same, above 0 when strRight comes
// first. A name that is the start of the other comes first.
int CompareDataNames(const std::string& strLeft, const std::string& strRight);

// The sort key of one code point: its code page 932 value (below 0x10000), else 0x10000 plus the
// code point.
std::uint32_t NameCharKey(char32_t cp);
