/*
 * Parses a text into a 32-bit int in one pass from left to right, gathering the magnitude in 64
 * bits and applying the sign last.
 */
#include "data/signed_field.h"

#include <cstdint>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

}  // namespace

int ReadSignedInt(std::string_view strText)
{
    std::size_t i = 0;
    while (i < strText.size() && IsBlank(strText[i]))
        ++i;
    const bool bNegative = i < strText.size() && strText[i] == '-';
    if (bNegative)
        ++i;
    // The magnitude may reach 2^31 only when negative.
    const std::int64_t nMax = bNegative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t nValue = 0;
    std::size_t nDigits = 0;
    for (; i < strText.size() && strText[i] >= '0' && strText[i] <= '9'; ++i, ++nDigits) {
        // The limit is tested after each digit, so nValue cannot overflow: "2147483648" exceeds
        // nMax and gives 0, "-2147483648" just passes.
        nValue = nValue * 10 + (strText[i] - '0');
        if (nValue > nMax)
            return 0;
    }
    while (i < strText.size() && IsBlank(strText[i]))
        ++i;
    if (nDigits == 0 || i != strText.size())
        return 0;
    return static_cast<int>(bNegative ? -nValue : nValue);
}
