// The reading of a signed-integer field such as the result limit, which is stored and shown as
// a signed number.
#pragma once

#include <string_view>

// Blanks, an optional minus sign, decimal digits, then blanks. Empty text, anything else and
// values outside the 32-bit signed range read as 0.
int ReadSignedInt(std::string_view strText);
