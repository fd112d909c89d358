// The order of names: code page 932 values character by character, characters outside the code
// page after all others in Unicode order, and names that are the start of others first.
#include "data/name_order.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

// The converter's mapping is what the order rests on; these values are the code page's own.
TEST(NameOrderTest, CharactersTakeTheirCodePageValue)
{
    struct Case {
        char32_t cp;
        std::uint32_t dwKey;
    };
    const Case arrCases[] = {
        {U'A', 0x41},
        {U'a', 0x61},
        {U'\\', 0x5C},
        {U'~', 0x7E},
        {U'ｱ', 0xB1},  // half-width katakana: one byte
        {U'あ', 0x82A0},
        {U'ア', 0x8341},
        {U'ソ', 0x835C},  // trail byte 0x5C
        {U'亜', 0x889F},
        {U'一', 0x88EA},
        {U'Ａ', 0x8260},
        {U'é', 0x100E9},
        {U'😀', 0x1F600 + 0x10000},  // not in the code page
    };
    for (const Case& c : arrCases)
        EXPECT_EQ(NameCharKey(c.cp), c.dwKey) << std::hex << static_cast<std::uint32_t>(c.cp);
}

TEST(NameOrderTest, NamesCompareCharacterByCharacter)
{
    struct Case {
        const char* pszFirst;
        const char* pszSecond;  // comes after pszFirst
    };
    const Case arrCases[] = {
        {"B", "a"},  // case is not folded
        {"abc", "abd"},
        {"ab", "abc"},  // the start of a name comes first
        {"", "a"},
        {"9lives", "Zeta"},
        {"zzz", "あ"},  // every ASCII name before a Japanese one
        {"~", "ｱ"},     // single-byte katakana after ASCII
        {"ｱ", "あ"},    // ... and before double-byte characters
        {"あ", "ア"},
        {"亜", "一"},  // 0x889F before 0x88EA, though U+4E9C is after U+4E00
        {"ソ", "ゾ"},
        {"データ2.txt", "データ3.txt"},
        {"data.txt", "データ.txt"},
        {"熙", "é"},                     // outside the code page after everything in it
        {"é", "😀"},                      // ... in Unicode order among themselves
        {"😀", "\xFF"},                   // a byte that is no UTF-8 after every character
        {"a\xE3\x81\x82", "a\xE3\x81"},  // a character cut short is such bytes
    };
    for (const Case& c : arrCases) {
        EXPECT_LT(CompareDataNames(c.pszFirst, c.pszSecond), 0)
            << c.pszFirst << " < " << c.pszSecond;
        EXPECT_GT(CompareDataNames(c.pszSecond, c.pszFirst), 0)
            << c.pszSecond << " > " << c.pszFirst;
    }
    for (const char* psz : {"", "same", "データ", "\xFF"})
        EXPECT_EQ(CompareDataNames(psz, psz), 0) << psz;
}

}  // namespace
