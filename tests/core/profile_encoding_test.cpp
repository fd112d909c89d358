// Decoding settings values: UTF-8 as it stands, Shift-JIS from files of the old platform, and
// cutting to the buffer size without splitting a character.
#include "settings/profile_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProfileEncodingTest, DecodesValues)
{
    const struct {
        const char* pszName;
        std::string strRaw;
        std::string strExpected;
    } cases[] = {
        {"ASCII", "DVD-R", "DVD-R"},
        {"UTF-8", "目的表", "目的表"},
        // 目的 表 ソ in code page 932; 表 and ソ end in the byte of a backslash.
        {"Shift-JIS", "\x96\xDA\x93\x49\x95\x5C\x83\x5C", "目的表ソ"},
        {"Shift-JIS half-width katakana", "\xB6\xC5", "ｶﾅ"},
        {"neither", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        // Cut short as Shift-JIS; of the bytes, DA 93 happen to form a UTF-8 character.
        {"truncated Shift-JIS", "\x96\xDA\x93", "\xEF\xBF\xBD\xDA\x93"},
        {"UTF-8 overlong read as Shift-JIS", "\xC0\xAF", "ﾀｯ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeProfileValue(c.strRaw), c.strExpected) << c.pszName;
}

TEST(ProfileEncodingTest, ValidatesUtf8)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));       // U+1F600
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));          // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));      // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE3\x81"));              // cut short
}

TEST(ProfileEncodingTest, CutsWithoutSplittingACharacter)
{
    std::string strHundredA;
    for (int i = 0; i < 100; ++i)
        strHundredA += "あ";  // 3 bytes each
    const struct {
        const char* pszName;
        std::string str;
        std::size_t nExpectedSize;
    } cases[] = {
        {"short", "abc", 3},
        {"300 ASCII bytes", std::string(300, 'x'), 259},
        {"exactly 259", std::string(259, 'x'), 259},
        {"3-byte characters", strHundredA, 258},
        {"2 then 3-byte characters", "x" + strHundredA, 259},
        {"4-byte character at the cut", std::string(257, 'x') + "\xF0\x9F\x98\x80", 257},
    };
    for (const auto& c : cases) {
        const std::string strCut = CutUtf8(c.str, 259);
        EXPECT_EQ(strCut.size(), c.nExpectedSize) << c.pszName;
        EXPECT_EQ(c.str.compare(0, strCut.size(), strCut), 0) << c.pszName;
        EXPECT_TRUE(IsValidUtf8(strCut)) << c.pszName;
    }
}

}  // namespace
