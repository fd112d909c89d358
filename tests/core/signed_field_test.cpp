// The result-limit field read as a signed 32-bit number: what the next start shows is what the
// field held, and anything that is no such number is stored as 0.
#include "data/signed_field.h"

#include <gtest/gtest.h>

namespace {

TEST(SignedFieldTest, Reading)
{
    const struct {
        const char* pszText;
        int nExpected;
    } cases[] = {
        {"1000000", 1000000},
        {"-5", -5},
        {"  42 ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},  // beyond the range: no valid number
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"", 0},
        {"-", 0},
        {"5x", 0},
        {"+5", 0},
        {"- 5", 0},
        {"1 2", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSignedInt(c.pszText), c.nExpected) << c.pszText;
}

}  // namespace
