// Reading and setting keys in settings text: the lookup rules, where writes put their lines, and
// the reading of integers.
#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "profile_lookup.h"

namespace {

// Runs the lookup and set rules on text in memory, with no file involved. Find and Set wrap the
// text in a stream and hand it to the helpers of profile_lookup.h, which build a new
// ProfileDocument per call, so no state passes from one case to the next. The tables check each
// direction alone; the round-trip test feeds the text that Set returns to Find. ParseProfileInt is
// tested apart from both, on bare value text.
std::optional<std::string> Find(const std::string& strText, const char* pszSection,
                                const char* pszKey)
{
    std::istringstream in(strText);
    return FindProfileValue(in, pszSection, pszKey);
}

std::string Set(const std::string& strText, const char* pszSection, const char* pszKey,
                const std::string& strValue)
{
    std::istringstream in(strText);
    return SetProfileValue(in, pszSection, pszKey, strValue);
}

struct FindCase {
    const char* pszName;
    std::string strText;
    const char* pszSection;
    const char* pszKey;
    // Nothing and an empty string are different results: a missing key gives std::nullopt, while
    // "k=" gives "".
    std::optional<std::string> expected;
};

// A lookup settles on the first section of that name, and within it on the first line with the
// key. A key that stands only in a later section of the same name is therefore not found.
TEST(ProfileTextTest, FindsValuesByTheLookupRules)
{
    // Trimming comes before the quotes are removed, and just one matching pair goes: k= " a b "
    // keeps its inner blanks, and ""x"" becomes "x" with one pair left. A single quote character
    // is no pair and stays. Tab, vertical tab and form feed count as blanks too.
    const FindCase cases[] = {
        {"plain", "[App]\nnTarget=3\n", "App", "nTarget", "3"},
        {"no file content", "", "App", "nTarget", std::nullopt},
        {"missing section", "[Other]\nnTarget=3\n", "App", "nTarget", std::nullopt},
        {"missing key", "[App]\nnLimit=3\n", "App", "nTarget", std::nullopt},
        {"key of another section", "[App]\n[Target00]\nnTarget=3\n", "App", "nTarget",
         std::nullopt},
        {"key before any section", "nTarget=3\n[App]\n", "App", "nTarget", std::nullopt},
        {"section case", "[aPP]\nnTarget=3\n", "App", "nTarget", "3"},
        {"key case", "[App]\nNTARGET=3\n", "App", "nTarget", "3"},
        {"blanks around names and value", " \t[ App ]\t\n \vnTarget \t= \f 3 \t\n", "App",
         "nTarget", "3"},
        {"inner blanks kept", "[App]\nk=a  b\n", "App", "k", "a  b"},
        {"empty value", "[App]\nk=\n", "App", "k", ""},
        {"double quotes", "[App]\nk= \" a b \" \n", "App", "k", " a b "},
        {"single quotes", "[App]\nk='x'\n", "App", "k", "x"},
        {"mixed quotes kept", "[App]\nk=\"x'\n", "App", "k", "\"x'"},
        {"one pair only", "[App]\nk=\"\"x\"\"\n", "App", "k", "\"x\""},
        {"lone quote", "[App]\nk=\"\n", "App", "k", "\""},
        {"value holds =", "[App]\nk=a=b\n", "App", "k", "a=b"},
        {"comment is no key", "[App]\n;k=1\nk=2\n", "App", "k", "2"},
        {"comment after blanks", "[App]\n  ; k=1\n", "App", "k", std::nullopt},
        {"line without = is no key", "[App]\nk\nk=2\n", "App", "k", "2"},
        {"first duplicate key", "[App]\nk=1\nk=2\n", "App", "k", "1"},
        {"first duplicate section", "[App]\nk=1\n[App]\nk=2\n", "App", "k", "1"},
        {"later duplicate section unread", "[App]\n[B]\n[App]\nk=2\n", "App", "k", std::nullopt},
        {"CR LF", "[App]\r\nk=1\r\nj=2\r\n", "App", "j", "2"},
        {"lone CR", "[App]\rk=1\rj=2\r", "App", "j", "2"},
        // Line ends and a header's ']' further than sixteen bytes on.
        {"long line, CR LF", "[App]\r\nk=" + std::string(40, 'v') + "\r\nj=2\r\n", "App", "k",
         std::string(40, 'v')},
        {"long header and line, lone CR",
         "[A section name past sixteen]\rk=" + std::string(40, 'v') + "\rj=2\r",
         "A section name past sixteen", "j", "2"},
        {"no last line end", "[App]\nk=1", "App", "k", "1"},
        {"byte-order mark", "\xEF\xBB\xBF[App]\nk=1\n", "App", "k", "1"},
        {"text after ]", "[App] ; note\nk=1\n", "App", "k", "1"},
        {"unclosed [ is no section", "[App\nk=1\n", "App", "k", std::nullopt},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(Find(c.strText, c.pszSection, c.pszKey), c.expected) << c.pszName;
}

// The expected text is the whole document, so a case also fails when a line that should be
// untouched changes.
struct SetCase {
    const char* pszName;
    std::string strText;
    const char* pszSection;
    const char* pszKey;
    std::string strValue;
    std::string strExpected;
};

// A key that exists is replaced on its own line and keeps the spelling the file has for it. A new
// key goes after the last line of its section that is not blank, and a new section goes to the end
// of the text.
TEST(ProfileTextTest, SetsKeysWhereThePrivateProfileFunctionsPutThem)
{
    // Line ends come from two places. A replaced line keeps its own, so "k=1\n" under a CR LF
    // header stays LF, while an added line copies the first line's. A last line without an end
    // gets one before anything is added after it, or the new text would run on in the same line.
    // The last case turns CR and LF in a value into blanks, so that the value stays on one line.
    const SetCase cases[] = {
        {"new file", "", "App", "nTarget", "3", "[App]\nnTarget=3\n"},
        {"replaced in place", "[App]\nnTarget=3\nnSort=0\n", "App", "nTarget", "5",
         "[App]\nnTarget=5\nnSort=0\n"},
        {"new key at end of its section", "[App]\nnTarget=3\n[Target00]\nstrName=x\n", "App",
         "nSort", "1", "[App]\nnTarget=3\nnSort=1\n[Target00]\nstrName=x\n"},
        {"new key before trailing blank line", "[App]\na=1\n\n[B]\n", "App", "b", "2",
         "[App]\na=1\nb=2\n\n[B]\n"},
        {"new key in empty section", "[App]\n[B]\n", "App", "k", "1", "[App]\nk=1\n[B]\n"},
        {"new section at end", "[App]\nnTarget=3\n", "Target00", "strName", "DVD-R",
         "[App]\nnTarget=3\n[Target00]\nstrName=DVD-R\n"},
        {"last line without end", "[App]\nk=1", "B", "j", "2", "[App]\nk=1\n[B]\nj=2\n"},
        {"section header last without end", "[App]", "App", "k", "1", "[App]\nk=1\n"},
        {"case-insensitive names keep the file's", "[APP]\nNTARGET=3\n", "App", "nTarget", "4",
         "[APP]\nNTARGET=4\n"},
        {"blanks around the old line dropped", "[App]\n  k = 1  \n", "App", "k", "2",
         "[App]\nk=2\n"},
        {"first duplicate replaced", "[App]\nk=1\nk=2\n[App]\nk=3\n", "App", "k", "9",
         "[App]\nk=9\nk=2\n[App]\nk=3\n"},
        {"new key goes to the first duplicate section", "[App]\n[B]\n[App]\n", "App", "k", "1",
         "[App]\nk=1\n[B]\n[App]\n"},
        {"comments and other lines kept", "; head\n[App]\njunk\n;k=1\n", "App", "k", "2",
         "; head\n[App]\njunk\n;k=1\nk=2\n"},
        {"CR LF kept, new lines take it", "[App]\r\nk=1\r\n", "App", "j", "2",
         "[App]\r\nk=1\r\nj=2\r\n"},
        {"lone CR kept", "[App]\rk=1\r", "App", "k", "2", "[App]\rk=2\r"},
        {"own line end of the replaced line", "[App]\r\nk=1\n", "App", "k", "2", "[App]\r\nk=2\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[App]\nk=1\n", "App", "k", "2",
         "\xEF\xBB\xBF[App]\nk=2\n"},
        {"blanks around value quoted", "", "T", "strName", " a ", "[T]\nstrName=\" a \"\n"},
        {"quoted value quoted again", "", "T", "strName", "\"a\"", "[T]\nstrName=\"\"a\"\"\n"},
        {"line break cannot forge a key", "", "T", "strName", "a\n[App]\rnTarget=-1",
         "[T]\nstrName=a [App] nTarget=-1\n"},
    };
    for (const SetCase& c : cases)
        EXPECT_EQ(Set(c.strText, c.pszSection, c.pszKey, c.strValue), c.strExpected) << c.pszName;
}

// Set has to add quotes exactly where Find would otherwise trim blanks or strip a pair, so the two
// rules must change together.
TEST(ProfileTextTest, WrittenValuesReadBackUnchanged)
{
    // " lead" and "trail\t" would lose their blank without added quotes, and "q" in quotes would
    // lose its own pair. A lone quote needs none. ;x and [x] have a meaning at the start of a line
    // but not after the equals sign.
    const std::string values[] = {"",   "DVD-R", " lead", "trail\t", "\"q\"",    "'q'",
                                  "\"", "a=b",   ";x",    "[x]",     "目的 ソ表"};
    for (const std::string& strValue : values) {
        // The text already holds another key, so that the second check below can show that the
        // write left it alone.
        const std::string strText = Set("[T]\nother=1\n", "T", "strName", strValue);
        EXPECT_EQ(Find(strText, "T", "strName"), strValue) << strText;
        EXPECT_EQ(Find(strText, "T", "other"), "1") << strText;
    }
}

// Parsing skips leading blanks, takes one sign and stops at the first character that is no digit:
// 0x10 gives 0, and so does "- 5", where a blank follows the sign. There is no error result: abc
// and 0 both give 0, so a caller that wants a default for an empty value has to test for that
// before parsing.
TEST(ProfileTextTest, ParsesIntegers)
{
    const struct {
        const char* pszText;
        // Values past 31 bits keep their low 32 bits, read as signed: 2147483648 becomes
        // -2147483648, and 4294967295, which is 2^32 - 1, becomes -1.
        std::int32_t nExpected;
    } cases[] = {
        {"0", 0},
        {"1000000", 1000000},
        {"-5", -5},
        {"+7", 7},
        {"  \t42", 42},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN},  // a size of 2^31 sectors: same bits as its "%d" text
        {"4294967295", -1},
        {"4294967297", 1},            // taken modulo 2^32
        {"99999999999", 1215752191},  // 99999999999 - 23 * 2^32
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseProfileInt(c.pszText), c.nExpected) << c.pszText;
}

}  // namespace
