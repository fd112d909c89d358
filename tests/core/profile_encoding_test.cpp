// The encoding of a settings file, decided for the whole file; Shift-JIS and UTF-16 read into
// UTF-8; what fits code page 932; and cutting values where a buffer of 259 bytes in the file's own
// encoding cuts them, never inside a character.
#include "settings/profile_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "utf16_fixture.h"

namespace {

std::string Repeat(const std::string& str, int n)
{
    std::string strOut;
    for (int i = 0; i < n; ++i)
        strOut += str;
    return strOut;
}

TEST(ProfileEncodingTest, DecidesPerFile)
{
    const struct {
        const char* pszName;
        std::string strBytes;
        ProfileEncoding expected;
    } cases[] = {
        {"empty", "", ProfileEncoding::kUtf8},
        {"ASCII", "[App]\nnTarget=1\n", ProfileEncoding::kUtf8},
        {"UTF-8", "[T]\nstrName=目的\n", ProfileEncoding::kUtf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[T]\nstrName=目的\n", ProfileEncoding::kUtf8},
        {"UTF-16 LE", std::string("\xFF\xFE[\0", 4), ProfileEncoding::kUtf16Le},
        {"UTF-16 BE", std::string("\xFE\xFF\0[", 4), ProfileEncoding::kUtf16Be},
        {"UTF-16 LE without a mark",
         Utf16Bytes(u"[App]\r\nnTarget=1\r\n[T]\r\nstrName=目的\r\n", true),
         ProfileEncoding::kUtf16Le},
        {"UTF-16 BE without a mark", Utf16Bytes(u"[T]\nstrName=目的\n", false),
         ProfileEncoding::kUtf16Be},
        // 一 is U+4E00: its low byte is zero too, on the other side.
        {"UTF-16 LE without a mark, a name with zero low bytes",
         Utf16Bytes(u"[T]\nstrName=一\nk=一\n", true), ProfileEncoding::kUtf16Le},
        // A crash can leave the end of a rewritten file as zeros: both sides, no UTF-16.
        {"UTF-8 whose end is zeros", "[T]\nstrName=目的\n" + std::string(41, '\0'),
         ProfileEncoding::kUtf8},
        {"Shift-JIS whose end is zeros", "[T]\nstrName=\x96\xDA\n" + std::string(41, '\0'),
         ProfileEncoding::kCp932},
        // ﾃｧ is C3 A7, which alone would be UTF-8 for ç; the other name settles the file.
        {"Shift-JIS whose first name looks like UTF-8",
         "[T0]\nstrName=\xC3\xA7\n[T1]\nstrName=\x96\xDA\x93\x49\n", ProfileEncoding::kCp932},
        {"a byte-order mark before Shift-JIS", "\xEF\xBB\xBF[T]\nstrName=\x96\xDA\n",
         ProfileEncoding::kCp932},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectProfileEncoding(c.strBytes), c.expected) << c.pszName;
}

TEST(ProfileEncodingTest, ReadsShiftJis)
{
    const struct {
        const char* pszName;
        std::string strRaw;
        std::string strExpected;
    } cases[] = {
        {"ASCII", "DVD-R", "DVD-R"},
        // 目的 表 ソ; 表 and ソ end in the byte of a backslash.
        {"double-byte", "\x96\xDA\x93\x49\x95\x5C\x83\x5C", "目的表ソ"},
        {"half-width katakana that look like UTF-8", "\xC3\xA7", "ﾃｧ"},
        {"overlong UTF-8 bytes", "\xC0\xAF", "ﾀｯ"},
        {"a byte that begins no character",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"a lead byte at the end", "\x96\xDA\x93", "目\xEF\xBF\xBD"},
        {"byte-order mark kept", "\xEF\xBB\xBF[T]\x96\xDA", "\xEF\xBB\xBF[T]目"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932ToUtf8(c.strRaw), c.strExpected) << c.pszName;
}

TEST(ProfileEncodingTest, WritesShiftJisOnlyWhatReadsBack)
{
    const struct {
        const char* pszName;
        std::string strUtf8;
        bool bFits;
        std::string strRaw;
    } cases[] = {
        {"ASCII", "DVD-R", true, "DVD-R"},
        {"kanji and kana", "目的ｶﾅ", true, "\x96\xDA\x93\x49\xB6\xC5"},
        {"no code at all", "ç", false, ""},
        {"beyond the basic plane", "\xF0\x9F\x98\x80", false, ""},
        // The wave dash has the code of the full-width tilde, and would read back as that.
        {"a code shared with another character", "A〜B", false, ""},
    };
    for (const auto& c : cases) {
        std::string strRaw = "unchanged";
        EXPECT_EQ(Utf8ToCp932(c.strUtf8, strRaw), c.bFits) << c.pszName;
        if (c.bFits) {
            EXPECT_EQ(strRaw, c.strRaw) << c.pszName;
            EXPECT_EQ(Cp932ToUtf8(strRaw), c.strUtf8) << c.pszName;
        }
    }
}

TEST(ProfileEncodingTest, ReadsUtf16)
{
    const struct {
        const char* pszName;
        std::string strBytes;
        ProfileEncoding eEncoding;
        std::string strExpected;
    } cases[] = {
        {"LE", std::string("\xFF\xFE[\0T\0]\0\r\0\n\0\xEE\x76", 14), ProfileEncoding::kUtf16Le,
         "[T]\r\n目"},
        {"BE", std::string("\xFE\xFF\0a\x76\xEE", 6), ProfileEncoding::kUtf16Be, "a目"},
        {"surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), ProfileEncoding::kUtf16Le,
         "\xF0\x9F\x98\x80"},
        {"unpaired surrogate",
         std::string("\xFF\xFE\x3D\xD8"
                     "a\0",
                     6),
         ProfileEncoding::kUtf16Le,
         "\xEF\xBF\xBD"
         "a"},
        {"odd last byte",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         ProfileEncoding::kUtf16Le, "a\xEF\xBF\xBD"},
        {"LE without a mark", Utf16Bytes(u"[T]\n目", true), ProfileEncoding::kUtf16Le, "[T]\n目"},
        {"BE without a mark", Utf16Bytes(u"a目", false), ProfileEncoding::kUtf16Be, "a目"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.strBytes, c.eEncoding), c.strExpected) << c.pszName;
}

TEST(ProfileEncodingTest, ValidatesUtf8)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8(std::string(20, 'a') + "目" + std::string(20, 'b')));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));                     // U+1F600
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));                        // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));                    // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE3\x81"));                            // cut short
    EXPECT_FALSE(IsValidUtf8(std::string(16, 'a') + "\xFF" + "bc"));  // after a run of ASCII

    // Sixteen bytes of ASCII and kanji are checked at once: characters across the edge of such a
    // block, and faults inside one.
    const std::string strKanji = Repeat("片面", 6);
    const struct {
        const char* pszName;
        std::string str;
        bool bValid;
    } cases[] = {
        {"kanji across every edge", "a" + strKanji + "b" + strKanji + "cd" + strKanji, true},
        {"one continuation byte short",
         strKanji + "\xE7\x89"
                    "abcdefghijklmnop",
         false},
        {"one continuation byte more",
         strKanji + "\x80"
                    "abcdefghijklmnop",
         false},
        {"cut at the end", strKanji + "abcdefghijklmnop\xE9\x9D", false},
        {"surrogate among kanji", strKanji + "\xED\xA0\x80" + strKanji, false},
        {"two-byte character among kanji", strKanji + "\xC3\xA7" + strKanji, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.str), c.bValid) << c.pszName;
}

TEST(ProfileEncodingTest, CutsWhereTheBufferOfTheFilesEncodingCuts)
{
    const std::string strKanji = "\x96\xDA";  // 目 in code page 932
    const struct {
        const char* pszName;
        std::string strRaw;
        ProfileEncoding eFile;
        std::size_t nExpectedSize;
    } cases[] = {
        {"short", "abc", ProfileEncoding::kUtf8, 3},
        {"300 ASCII bytes", std::string(300, 'x'), ProfileEncoding::kUtf8, 259},
        {"exactly 259", std::string(259, 'x'), ProfileEncoding::kUtf8, 259},
        {"3-byte characters", Repeat("あ", 100), ProfileEncoding::kUtf8, 258},
        {"2 then 3-byte characters", "x" + Repeat("あ", 100), ProfileEncoding::kUtf8, 259},
        {"4-byte character at the cut", std::string(257, 'x') + "\xF0\x9F\x98\x80",
         ProfileEncoding::kUtf8, 257},
        // 100 kanji are 200 bytes in Shift-JIS: the buffer holds them all.
        {"100 Shift-JIS kanji", Repeat(strKanji, 100), ProfileEncoding::kCp932, 200},
        {"130 Shift-JIS kanji", Repeat(strKanji, 130), ProfileEncoding::kCp932, 258},
        {"one byte then 130 Shift-JIS kanji", "x" + Repeat(strKanji, 130), ProfileEncoding::kCp932,
         259},
        {"Shift-JIS half-width katakana", std::string(300, '\xB6'), ProfileEncoding::kCp932, 259},
        // Held as UTF-8, counted as the UTF-16 file stores it: two bytes a character.
        {"UTF-16 kanji", Repeat("目", 200), ProfileEncoding::kUtf16Le, 129 * 3},
        {"UTF-16 ASCII", std::string(300, 'x'), ProfileEncoding::kUtf16Be, 129},
        {"UTF-16 pair at the cut", std::string(128, 'x') + "\xF0\x9F\x98\x80",
         ProfileEncoding::kUtf16Le, 128},
    };
    for (const auto& c : cases) {
        const std::string_view strCut = CutProfileValue(c.strRaw, c.eFile, 259);
        EXPECT_EQ(strCut.size(), c.nExpectedSize) << c.pszName;
        EXPECT_EQ(c.strRaw.compare(0, strCut.size(), strCut), 0) << c.pszName;
    }
    EXPECT_EQ(CutUtf8(Repeat("あ", 100), 259), Repeat("あ", 86));
}

}  // namespace
