// The size units: the rounding of each conversion, the two field readings, and what leaving
// each of the three linked fields writes into the others.
#include "data/size_units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// These table-driven tests check conversions between bytes, sectors of 2048 bytes and MBytes of
// 1000000 bytes. The first three tests pin the rounding and the two text readers separately; the
// last two pass a field's text through reading and conversion together and compare the values
// meant for the other fields. The expected numbers rest on two rounding rules: sectors round up,
// while MBytes go to the nearest whole number with an exact half going down. The tests share no
// changing state, so they can run in any order.
constexpr std::uint64_t kMax64 = 0xFFFFFFFFFFFFFFFFull;

struct ConversionCase {
    const char* szName;
    std::uint64_t qwIn;
    std::uint64_t qwOut;
};

TEST(SizeUnits, Conversions)
{
    const ConversionCase toSectors[] = {
        {"zero", 0, 0},
        {"one byte is a whole sector", 1, 1},
        {"exactly one sector", 2048, 1},
        {"one byte over", 2049, 2},
        {"the addition wraps near 2^64", kMax64, 0},  // (2^64 - 1 + 2047) mod 2^64 = 2046
    };
    for (const ConversionCase& c : toSectors)
        EXPECT_EQ(BytesToSectors(c.qwIn), c.qwOut) << c.szName;

    // 4706969600 bytes are 4706.97 MByte and give 4707, while 8500000768 are barely over 8500 and
    // stay there. The three values around 500000 fix where the step lies.
    const ConversionCase toMByte[] = {
        {"just under half", 499999, 0},    {"exact half rounds down", 500000, 0},
        {"just over half", 500001, 1},     {"one and a half rounds down", 1500000, 1},
        {"DVD-R limit", 4706969600, 4707}, {"DL limit", 8500000768, 8500},
    };
    for (const ConversionCase& c : toMByte)
        EXPECT_EQ(BytesToMByte(c.qwIn), c.qwOut) << c.szName;

    // The standard targets, sectors -> bytes.
    EXPECT_EQ(SectorsToBytes(2298325), 4706969600u);
    // Both standard sizes exceed 2^32, so the product must be formed in 64 bits; cut to 32 bits,
    // 4706969600 would become 412002304.
    EXPECT_EQ(SectorsToBytes(4150391), 8500000768u);
    // MByte -> sectors rounds up through the bytes: 1001472 = 489 * 2048.
    EXPECT_EQ(BytesToSectors(MByteToBytes(1)), 489u);
    // 2000000 / 2048 is 976.56, so 977: the rounding happens once on the whole size, not per
    // MByte, which would give 2 * 489 = 978.
    EXPECT_EQ(BytesToSectors(MByteToBytes(2)), 977u);
    EXPECT_EQ(MByteToBytes(4294967295u), 4294967295000000u);
}

// This reader takes blanks on either side but no sign and no other characters, and answers 0 for
// whatever it rejects. A caller therefore can't tell a typed 0 from bad text.
TEST(SizeUnits, ReadUnsignedInt)
{
    const struct {
        const char* szText;
        std::uint32_t dwValue;
    } cases[] = {
        {"", 0},           {"0", 0},
        {"245", 245},      {"  245", 245},
        {"\t7", 7},        {"12 ", 12},
        {"abc", 0},        {"12abc", 0},
        {"-1", 0},         {"+1", 0},
        {"1 2", 0},        {"4294967295", 4294967295u},
        {"4294967296", 0}, {"99999999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadUnsignedInt(c.szText), c.dwValue) << '"' << c.szText << '"';
}

// Unlike ReadUnsignedInt, this reader stops at the first character after the digits, accepts a
// sign directly before them, and works modulo 2^64, so "-1" becomes 2^64 - 1. Text without digits
// gives nullopt, which keeps it distinct from a real 0.
TEST(SizeUnits, ReadByteCount)
{
    const struct {
        const char* szText;
        std::optional<std::uint64_t> qwValue;
    } cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"- 5", std::nullopt},
        {"500000", 500000},
        {" \t\n42", 42},
        {"12abc", 12},
        {"+5", 5},
        {"-1", kMax64},
        {"-0", 0},
        {"18446744073709551615", kMax64},
        {"18446744073709551616", 0},  // the low 64 bits of 2^64
        {"18446744073709551617", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadByteCount(c.szText), c.qwValue) << '"' << c.szText << '"';
}

TEST(SizeUnits, LeavingTheByteField)
{
    // For "500000" the sector count rounds up to 245 and the bytes become 245 * 2048 = 501760, yet
    // MByte stays 0 because it comes from the typed number; taken from 501760 it would be 1. For
    // "-1" the limit must apply before the round-up, whose addition would wrap and give 0 sectors.
    const struct {
        const char* szText;
        std::uint32_t dwMByte;
        std::uint64_t qwBytes;
        std::uint32_t dwSector;
    } cases[] = {
        {"500000", 0, 501760, 245},  // MByte from the typed count, bytes from 245 sectors
        {"1", 0, 2048, 1},
        {"0", 0, 0, 0},
        {"  1500000", 1, 1501184, 733},
        {"4706969600", 4707, 4706969600, 2298325},
        {"8796093020160", 8796093, 8796093020160, 4294967295u},  // the largest sector count
        // Beyond it the size is cut to the largest sector count in all three fields.
        {"8796093020161", 8796093, 8796093020160, 4294967295u},
        {"-1", 8796093, 8796093020160, 4294967295u},
    };
    for (const auto& c : cases) {
        const std::optional<FromByte> to = ConvertFromByte(c.szText);
        // Stops the test when nothing was read, since the lines below dereference the optional.
        ASSERT_TRUE(to) << c.szText;
        EXPECT_EQ(to->dwMByte, c.dwMByte) << c.szText;
        EXPECT_EQ(to->qwBytes, c.qwBytes) << c.szText;
        EXPECT_EQ(to->dwSector, c.dwSector) << c.szText;
    }
    EXPECT_FALSE(ConvertFromByte(""));     // an empty field changes nothing
    EXPECT_FALSE(ConvertFromByte("abc"));  // nor does one without digits
}

TEST(SizeUnits, LeavingTheMByteAndSectorFields)
{
    // Bad text counts as 0 here and clears the other fields, where the byte field would leave them
    // alone. bRewrite marks the case in which the typed MByte itself must be replaced because its
    // sectors exceed 32 bits.
    const struct {
        const char* szText;
        std::uint64_t qwBytes;
        std::uint32_t dwSector;
        bool bRewrite;
    } mbyte[] = {
        {"1", 1001472, 489, false},
        {" 2", 2000896, 977, false},
        {"", 0, 0, false},
        {"abc", 0, 0, false},
        {"8796093", 8796093001728, 4294967286u, false},
        {"8796094", 8796093020160, 4294967295u, true},  // 4294967774 sectors do not fit
    };
    for (const auto& c : mbyte) {
        const FromMByte to = ConvertFromMByte(c.szText);
        EXPECT_EQ(to.qwBytes, c.qwBytes) << c.szText;
        EXPECT_EQ(to.dwSector, c.dwSector) << c.szText;
        EXPECT_EQ(to.bRewriteMByte, c.bRewrite) << c.szText;
    }
    EXPECT_EQ(ConvertFromMByte("8796094").dwMByte, 8796093u);

    // 245 sectors show 1 MByte, since 501760 is just over half, although typing 500000 bytes leads
    // to the same 245 sectors with 0 MByte. The result depends on which field was left.
    const struct {
        const char* szText;
        std::uint64_t qwBytes;
        std::uint32_t dwMByte;
    } sector[] = {
        {"245", 501760, 1},
        {"2298325", 4706969600, 4707},
        {"4150391", 8500000768, 8500},
        {"", 0, 0},
        {" 1", 2048, 0},
        {"4294967295", 8796093020160, 8796093},
        {"4294967296", 0, 0},  // not a 32-bit number: reads as 0
    };
    for (const auto& c : sector) {
        const FromSector to = ConvertFromSector(c.szText);
        EXPECT_EQ(to.qwBytes, c.qwBytes) << c.szText;
        EXPECT_EQ(to.dwMByte, c.dwMByte) << c.szText;
    }
}

}  // namespace
