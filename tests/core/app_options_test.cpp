// The options that survive a restart, and the whole file that a first run leaves behind.
#include "settings/app_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/target_list.h"
#include "profile_file.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings file as raw text as well as through ReadAppOptions, so that the lines and
// their order are pinned down along with the values. The fixture gives each test a temporary
// folder and one file path in it, which the table tests clear between cases. A test puts text in
// that file or leaves it absent, reads the options, and where it writes them compares ReadFile
// with the whole expected text.
class AppOptionsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }
    // A file that cannot be read counts as empty text, so the comparison fails with a message
    // instead of an exception.
    std::string ReadFile() const { return testing_folder::ReadAll(m_file).value_or(""); }

    testing_folder::TempFolder m_folder;
    // Built from m_folder, which must therefore stay declared above it.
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
    // The options are written after the targets yet stand above [Target00]: a new key goes to the
    // end of its section, not to the end of the file.
    EXPECT_EQ(ReadFile(), "[App]\n"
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
    // A flag is on for numbers other than 0, here 2 and -1. A limit that is no number reads as 0,
    // while an empty value gives the default, just as a missing key does.
    const struct {
        const char* pszName;
        // No value means no file at all, which is not the same as an empty one.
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
    // The text on disk is what shows that the options would outlast the process, as the reading
    // below goes through the same ProfileFile. bFilesystem, left at its default, adds no line.
    EXPECT_EQ(ReadFile(), "[App]\nbLimit=0\nnLimit=-5\nnSort=1\n");
    const AppOptions options = ReadAppOptions(file);
    EXPECT_FALSE(options.bLimit);
    EXPECT_EQ(options.nLimit, -5);
    EXPECT_TRUE(options.bQuickSort);
}

// The filesystem option joins the file only once it has been on, so a file that never had it keeps
// exactly the lines it always had; once there, it follows the option both ways.
TEST_F(AppOptionsTest, FilesystemOptionIsKeptOnceUsed)
{
    // The key's place tells the two ways of writing apart: a stored key is changed where it
    // stands, first in the section, and a new one is added last. A stored 2 reads as on and is
    // written back as 1.
    const struct {
        const char* pszName;
        const char* pszFile;
        bool bReadOn;
        bool bSetOn;  // the option at shutdown
        const char* pszWritten;
    } cases[] = {
        {"never on", "", false, false, "[App]\nbLimit=1\nnLimit=1000000\nnSort=0\n"},
        {"turned on", "", false, true, "[App]\nbLimit=1\nnLimit=1000000\nnSort=0\nbFilesystem=1\n"},
        {"on, kept", "[App]\nbFilesystem=1\n", true, true,
         "[App]\nbFilesystem=1\nbLimit=1\nnLimit=1000000\nnSort=0\n"},
        {"turned off", "[App]\nbFilesystem=1\n", true, false,
         "[App]\nbFilesystem=0\nbLimit=1\nnLimit=1000000\nnSort=0\n"},
        {"stored off", "[App]\nbFilesystem=0\n", false, false,
         "[App]\nbFilesystem=0\nbLimit=1\nnLimit=1000000\nnSort=0\n"},
        {"other number", "[App]\nbFilesystem=2\n", true, true,
         "[App]\nbFilesystem=1\nbLimit=1\nnLimit=1000000\nnSort=0\n"},
    };
    for (const auto& c : cases) {
        fs::remove(m_file);
        // Empty text stands for no file, so these cases begin like a first run.
        if (*c.pszFile != '\0')
            testing_folder::WriteAll(m_file, c.pszFile);
        ProfileFile file(m_file.string());
        AppOptions options = ReadAppOptions(file);
        EXPECT_EQ(options.bFilesystem, c.bReadOn) << c.pszName;
        options.bFilesystem = c.bSetOn;
        WriteAppOptions(file, options);
        EXPECT_EQ(ReadFile(), c.pszWritten) << c.pszName;
    }
}

}  // namespace
