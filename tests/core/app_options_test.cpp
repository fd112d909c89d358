// The options that survive a restart, and the whole file that a first run leaves behind.
#include "settings/app_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/profile_file.h"
#include "settings/target_list.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

class AppOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }
    std::string ReadFile() const { return testing_folder::ReadAll(m_file).value_or(""); }

    testing_folder::TempFolder m_folder;
    const fs::path m_file = m_folder / "Brimlo.ini";
};

// A start and a shutdown in the order of the dialog: targets, their choice, then the options.
TEST_F(AppOptionsTest, FirstRunWritesExactlyTheStandardFile)
{
    ProfileFile file(m_file.string());
    TargetList list;
    int nSel = -1;
    ASSERT_EQ(list.Load(file, nSel), TargetResult::kOk);
    const AppOptions options = ReadAppOptions(file);
    list.Save(file, nSel);
    WriteAppOptions(file, options);
    EXPECT_EQ(ReadFile(),
              "[App]\n"
              "nTarget=3\n"
              "nTargetSel=0\n"
              "bLimit=1\n"
              "nLimit=1000000\n"
              "nSort=0\n"
              "[Target00]\n"
              "strName=DVD-R\n"
              "dwSector=2294922\n"
              "[Target01]\n"
              "strName=DVD-R Limit\n"
              "dwSector=2298325\n"
              "[Target02]\n"
              "strName=DVD-R DL\n"
              "dwSector=4150391\n");
}

TEST_F(AppOptionsTest, ReadsStoredValuesAndDefaults)
{
    const struct {
        const char* pszName;
        std::optional<std::string> strFile;
        AppOptions expected;
    } cases[] = {
        {"no file", std::nullopt, {true, 1000000, false}},
        {"missing keys", "[App]\nnTarget=3\n", {true, 1000000, false}},
        {"stored", "[App]\nbLimit=0\nnLimit=-5\nnSort=1\n", {false, -5, true}},
        {"other numbers", "[App]\nbLimit=2\nnLimit=abc\nnSort=-1\n", {true, 0, true}},
        {"empty values", "[App]\nbLimit=\nnLimit=\nnSort=\n", {true, 1000000, false}},
    };
    for (const auto& c : cases) {
        fs::remove(m_file);
        if (c.strFile)
            testing_folder::WriteAll(m_file, *c.strFile);
        ProfileFile file(m_file.string());
        const AppOptions options = ReadAppOptions(file);
        EXPECT_EQ(options.bLimit, c.expected.bLimit) << c.pszName;
        EXPECT_EQ(options.nLimit, c.expected.nLimit) << c.pszName;
        EXPECT_EQ(options.bQuickSort, c.expected.bQuickSort) << c.pszName;
    }
}

TEST_F(AppOptionsTest, ChangedOptionsSurviveARestart)
{
    ProfileFile file(m_file.string());
    WriteAppOptions(file, AppOptions{false, -5, true});
    EXPECT_EQ(ReadFile(), "[App]\nbLimit=0\nnLimit=-5\nnSort=1\n");
    const AppOptions options = ReadAppOptions(file);
    EXPECT_FALSE(options.bLimit);
    EXPECT_EQ(options.nLimit, -5);
    EXPECT_TRUE(options.bQuickSort);
}

}  // namespace
