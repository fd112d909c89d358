// The values of a settings file held as text, with the rules of the common private-profile
// functions (the first of duplicate sections or keys counts, a key that exists is replaced where
// it stands, a new key goes at the end of its section and a new section at the end of the file;
// profile_document.h keeps them): how a value is quoted as it is written, and how an integer is
// read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text written after "key=" so that reading it gives strValue back: a value that would lose
// its outer blanks or a pair of quotes is quoted, and line breaks, which would end the line and
// could forge other keys, become spaces.
std::string QuoteProfileValue(std::string_view strValue);
// Whether QuoteProfileValue changes the value; most values are written as they stand.
bool ProfileValueNeedsQuoting(std::string_view strValue);

// Leading blanks, an optional sign, decimal digits up to the first other character, taken modulo
// 2 to the power 32: "12abc" is 12, "abc" is 0, "4294967297" is 1.
std::int32_t ParseProfileInt(std::string_view strValue);
