// The list of targets: loading it from the settings file (standard targets, damaged files, the
// chosen entry), the changes of the add, edit and delete buttons, and saving it back.
#include "settings/target_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "profile_file.h"
#include "target_sections.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// These tests drive a TargetList through loading, changing and saving, and compare its entries,
// copied into plain name and size pairs, with expected lists. The fixture gives each file-based
// test its own folder and settings path; the last test works on a list in memory alone. Saving
// empties the list, so a test that wants to look at the targets afterwards must load them again.
// With ProfileFile the saved text can be read from disk at once, while SettingsFile needs its own
// Load before and Save after the list's calls.
struct Target {
    std::string strName;
    std::uint32_t dwSector;
    bool operator==(const Target& o) const
    {
        return strName == o.strName && dwSector == o.dwSector;
    }
};

// Copies the entries in list order, so the result stays valid when the list is later changed or
// emptied by Save.
std::vector<Target> Targets(const TargetList& list)
{
    std::vector<Target> arr;
    for (int i = 0; i < list.Count(); ++i)
        arr.push_back({list.At(i).strName, list.At(i).dwSector});
    return arr;
}

// Expected after loading with no file or a count of 0, and also the starting list of the add, edit
// and delete cases. The order matters: a choice of 0 means "DVD-R".
const std::vector<Target> kStandard = {
    {"DVD-R", 2294922}, {"DVD-R Limit", 2298325}, {"DVD-R DL", 4150391}};

class TargetsTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its folder.
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }
    void WriteFile(const std::string& strContent) { testing_folder::WriteAll(m_file, strContent); }
    // A file that can't be read gives an empty string, so a comparison with expected text fails
    // instead of throwing.
    std::string ReadFile() const { return testing_folder::ReadAll(m_file).value_or(""); }

    testing_folder::TempFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const fs::path m_file = m_folder / "Brimlo.ini";
};

TEST_F(TargetsTest, LoadsFromTheFile)
{
    // A missing or negative choice becomes 0 and one past the end becomes -1, both judged against
    // the list actually loaded: a negative count leaves no targets, so even the default choice 0
    // turns into -1. Sizes are kept modulo 2^32: -1294967296 + 4294967296 = 3000000000.
    const struct {
        const char* pszName;
        std::optional<std::string> strFile;  // nothing: no file
        std::vector<Target> expected;
        int nExpectedSel;
    } cases[] = {
        {"no file: standard targets", std::nullopt, kStandard, 0},
        {"count 0: standard targets", "[App]\nnTarget=0\nnTargetSel=2\n", kStandard, 2},
        {"negative count: none", "[App]\nnTarget=-1\n", {}, -1},
        {"stored targets and choice",
         "[App]\nnTarget=2\nnTargetSel=1\n[Target00]\nstrName=CD\ndwSector=359846\n"
         "[Target01]\nstrName=BD\ndwSector=12219392\n",
         {{"CD", 359846}, {"BD", 12219392}},
         1},
        {"count beyond the sections",
         "[App]\nnTarget=3\n[Target00]\nstrName=CD\ndwSector=1\n[Target01]\n",
         {{"CD", 1}, {"", 0}, {"", 0}},
         0},
        {"sections beyond the count unread",
         "[App]\nnTarget=1\n[Target00]\nstrName=A\ndwSector=1\n[Target01]\nstrName=B\n",
         {{"A", 1}},
         0},
        {"empty and duplicate names kept",
         "[App]\nnTarget=3\n[Target00]\nstrName=\ndwSector=5\n[Target01]\nstrName=A\n"
         "dwSector=abc\n[Target02]\nstrName=A\ndwSector=7\n",
         {{"", 5}, {"A", 0}, {"A", 7}},
         0},
        {"negative choice: the first", "[App]\nnTargetSel=-1\n", kStandard, 0},
        {"choice beyond the list: none", "[App]\nnTargetSel=3\n", kStandard, -1},
        {"size of 2^31 and more stored negative",
         "[App]\nnTarget=1\n[Target00]\nstrName=X\ndwSector=-1294967296\n",
         {{"X", 3000000000u}},
         0},
        {"section numbers of two digits and more",
         "[App]\nnTarget=1\n[Target0]\nstrName=wrong\n[Target00]\nstrName=right\ndwSector=1\n",
         {{"right", 1}},
         0},
    };
    for (const auto& c : cases) {
        // Clears the previous case's file, so that a case without strFile really meets a missing
        // one.
        fs::remove(m_file);
        if (c.strFile)
            WriteFile(*c.strFile);
        ProfileFile file(m_file.string());
        TargetList list;
        // No case expects 99, so a Load that forgot to set the choice would be noticed.
        int nSel = 99;
        EXPECT_EQ(list.Load(file, nSel), TargetResult::kOk) << c.pszName;
        EXPECT_EQ(Targets(list), c.expected) << c.pszName;
        EXPECT_EQ(nSel, c.nExpectedSel) << c.pszName;
    }
}

// Every target the file holds loads, however many, and is saved again; a count beyond them gives
// no more targets than the file has sections, so a huge count from a damaged file costs nothing.
TEST_F(TargetsTest, LoadsEveryStoredTargetAndNoMore)
{
    // The list's length is the smaller of nTarget and the number of sections in the file. With two
    // targets and [App] that is min(2147483647, 3) = 3, one more than was stored.
    const struct {
        const char* pszName;
        int nStored;
        int nCount;  // "nTarget"
        int nChosen;
        int nExpected;
    } cases[] = {
        {"1001 targets, the last chosen", 1001, 1001, 1000, 1001},
        {"10000 targets", 10000, 10000, 9999, 10000},
        // Three sections, [App] among them: the third target is empty.
        {"a huge count over two targets", 2, 2147483647, 1, 3},
    };
    for (const auto& c : cases) {
        std::string strFile = "[App]\nnTarget=" + std::to_string(c.nCount) +
                              "\nnTargetSel=" + std::to_string(c.nChosen) + "\n";
        for (int i = 0; i < c.nStored; ++i)
            strFile += "[" + TargetSectionName(i) + "]\nstrName=T" + std::to_string(i) +
                       "\ndwSector=" + std::to_string(i + 1) + "\n";
        WriteFile(strFile);
        SettingsFile file(m_file.string(), std::string());
        ASSERT_TRUE(file.Load()) << c.pszName;
        TargetList list;
        int nSel = -1;
        ASSERT_EQ(list.Load(file, nSel), TargetResult::kOk) << c.pszName;
        // Must stop the test on a wrong count: std::equal below is given no end for the loaded
        // list and would read past it if that were shorter than nStored.
        ASSERT_EQ(list.Count(), c.nExpected) << c.pszName;
        EXPECT_EQ(nSel, c.nChosen) << c.pszName;
        // Every one in its place: the names of the sections are counted up from one to the next.
        std::vector<Target> arrExpected;
        for (int i = 0; i < c.nStored; ++i)
            arrExpected.push_back(
                Target{"T" + std::to_string(i), static_cast<std::uint32_t>(i + 1)});
        const std::vector<Target> arrLoaded = Targets(list);
        // Compares the stored targets alone; the extra empty one of the huge-count case lies
        // beyond the compared range.
        EXPECT_TRUE(std::equal(arrExpected.begin(), arrExpected.end(), arrLoaded.begin()))
            << c.pszName;
        // This hands the targets to the settings object; the file on disk changes with file.Save()
        // on the next line.
        list.Save(file, nSel);
        ASSERT_TRUE(file.Save()) << c.pszName;
        // The count written back is that of the loaded list, so the damaged 2147483647 is replaced
        // by 3. The closing line break keeps a longer number with the same first digits from
        // matching.
        EXPECT_NE(ReadFile().find("nTarget=" + std::to_string(c.nExpected) + "\n"),
                  std::string::npos)
            << c.pszName;
    }
}

TEST_F(TargetsTest, SaveAndLoadRoundTrip)
{
    // Names that a plain key=value file could easily spoil: non-ASCII letters, outer blanks,
    // quotes, nothing at all and 300 characters. The last two sizes don't fit a signed 32-bit
    // number and must still come back unchanged.
    const std::vector<Target> saved = {
        {"片面 DVD", 2294922},      {" blanks ", 1},      {"\"quoted\"", 2},   {"", 3},
        {std::string(300, 'n'), 4}, {"big", 0x80000000u}, {"max", 0xFFFFFFFFu}};
    TargetList list;
    // Fills the array directly, so the test depends on Save and Load without going through Add and
    // its refusal of size 0.
    for (const Target& t : saved)
        list.m_arrTargets.push_back({t.strName, t.dwSector});
    ProfileFile file(m_file.string());
    list.Save(file, 2);
    EXPECT_EQ(list.Count(), 0);

    TargetList loaded;
    int nSel = -1;
    ASSERT_EQ(loaded.Load(file, nSel), TargetResult::kOk);
    std::vector<Target> expected = saved;
    // Entry 4 is the name of 300 letters; 259 of them survive the round trip.
    expected[4].strName.resize(259);
    EXPECT_EQ(Targets(loaded), expected);
    EXPECT_EQ(nSel, 2);
}

TEST_F(TargetsTest, DeletingEveryTargetBringsBackTheStandardOnes)
{
    ProfileFile file(m_file.string());
    TargetList list;
    int nSel = 0;
    list.Load(file, nSel);
    // Puts three real sections into the file, then the next Load refills the list that this Save
    // emptied. Without that Load the loop below would have nothing to delete.
    list.Save(file, 0);
    list.Load(file, nSel);
    // Deleting index 0 moves the rest up, so the loop takes one target per turn and ends when the
    // empty list answers something other than kOk.
    while (list.Delete(0) == TargetResult::kOk) {
    }
    list.Save(file, -1);
    // Saving an empty list sets the count to 0 but leaves the old sections in place; it is the
    // count that makes the next Load supply the standard targets.
    EXPECT_EQ(ReadFile(), "[App]\nnTarget=0\nnTargetSel=-1\n"
                          "[Target00]\nstrName=DVD-R\ndwSector=2294922\n"
                          "[Target01]\nstrName=DVD-R Limit\ndwSector=2298325\n"
                          "[Target02]\nstrName=DVD-R DL\ndwSector=4150391\n");
    list.Load(file, nSel);
    EXPECT_EQ(Targets(list), kStandard);
    EXPECT_EQ(nSel, 0);
}

TEST_F(TargetsTest, HundredAndOneTargetsUseThreeDigitSections)
{
    EXPECT_EQ(TargetSectionName(0), "Target00");
    EXPECT_EQ(TargetSectionName(99), "Target99");
    EXPECT_EQ(TargetSectionName(100), "Target100");
    TargetList list;
    // Sizes start at 1 because Add refuses a size of 0, which would leave the list one target
    // short.
    for (int i = 0; i < 101; ++i)
        list.Add("T" + std::to_string(i), static_cast<std::uint32_t>(i + 1));
    ProfileFile file(m_file.string());
    list.Save(file, 100);
    EXPECT_NE(ReadFile().find("[Target100]\nstrName=T100\ndwSector=101\n"), std::string::npos);
    int nSel = 0;
    list.Load(file, nSel);
    // Guards the access to index 100 below, which exists only if all 101 targets were loaded.
    ASSERT_EQ(list.Count(), 101);
    EXPECT_EQ(list.At(100).strName, "T100");
    EXPECT_EQ(nSel, 100);
}

TEST(TargetListTest, AddEditDelete)
{
    // A refused change must return kUnchanged and leave the whole list as it was: an edit to size
    // 0 may not take over the new name either. Indexes -1 and 3 are the nearest ones outside a
    // list of three.
    const struct {
        const char* pszName;
        std::function<TargetResult(TargetList&)> change;
        TargetResult expectedResult;
        std::vector<Target> expected;
    } cases[] = {
        {"add goes last",
         [](TargetList& l) { return l.Add("新規目的", 9); },
         TargetResult::kOk,
         {kStandard[0], kStandard[1], kStandard[2], {"新規目的", 9}}},
        {"add of size 0", [](TargetList& l) { return l.Add("x", 0); }, TargetResult::kUnchanged,
         kStandard},
        {"edit",
         [](TargetList& l) { return l.Edit(1, "CD", 7); },
         TargetResult::kOk,
         {kStandard[0], {"CD", 7}, kStandard[2]}},
        {"edit to a longer name",
         [](TargetList& l) { return l.Edit(0, "片面 DVD+R DL", 8); },
         TargetResult::kOk,
         {{"片面 DVD+R DL", 8}, kStandard[1], kStandard[2]}},
        {"edit to size 0 keeps the name too", [](TargetList& l) { return l.Edit(1, "CD", 0); },
         TargetResult::kUnchanged, kStandard},
        {"edit with nothing chosen", [](TargetList& l) { return l.Edit(-1, "CD", 7); },
         TargetResult::kUnchanged, kStandard},
        {"edit beyond the list", [](TargetList& l) { return l.Edit(3, "CD", 7); },
         TargetResult::kUnchanged, kStandard},
        {"delete moves the later ones up",
         [](TargetList& l) { return l.Delete(0); },
         TargetResult::kOk,
         {kStandard[1], kStandard[2]}},
        {"delete with nothing chosen", [](TargetList& l) { return l.Delete(-1); },
         TargetResult::kUnchanged, kStandard},
    };
    for (const auto& c : cases) {
        // A fresh list per case keeps one case's change from reaching the next.
        TargetList list;
        for (const Target& t : kStandard)
            list.Add(t.strName, t.dwSector);
        // The change runs inside this check, so the contents have to be compared after it.
        EXPECT_EQ(c.change(list), c.expectedResult) << c.pszName;
        EXPECT_EQ(Targets(list), c.expected) << c.pszName;
    }
}

}  // namespace
