// The name of a dropped path: the text after the last separator; separators at the end.
#include "data/path_name.h"

#include <gtest/gtest.h>

namespace {

TEST(PathNameTest, NameIsTheTextAfterTheLastSeparator)
{
    struct Case {
        const char* pszPath;
        const char* pszName;
    };
    const Case arrCases[] = {
        {"/home/user/file.txt", "file.txt"},
        {"/home/user/folder", "folder"},
        {"/", ""},  // a root
        {"/media/disc/", ""},
        {"/data/表示ソフト.txt", "表示ソフト.txt"},  // characters that held 0x5C in Shift-JIS
        {"/data/.hidden", ".hidden"},
        {"plain", "plain"},
    };
    for (const Case& c : arrCases)
        EXPECT_EQ(DataNameOfPath(c.pszPath), c.pszName) << c.pszPath;
}

TEST(PathNameTest, SeparatorsAtTheEndAreDropped)
{
    struct Case {
        const char* pszPath;
        const char* pszWithout;
    };
    const Case arrCases[] = {
        {"dir/", "dir"}, {"/a/b//", "/a/b"}, {"/a/b", "/a/b"},  {"/", "/"},
        {"///", "/"},    {"", ""},           {"a//b/", "a//b"},
    };
    for (const Case& c : arrCases)
        EXPECT_EQ(WithoutTrailingSeparators(c.pszPath), c.pszWithout) << c.pszPath;
}

}  // namespace
