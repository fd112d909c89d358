// Where the settings file goes: beside the executable, unless the program is installed or its
// folder can take no new file and holds none.
#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "test_folder.h"

namespace {

using testing_folder::GiveToChild;
using testing_folder::RunUnprivileged;

enum class Place { kBeside = 1, kUser = 0, kNone = 3 };

TEST(SettingsPathTest, ChoosesTheFolder)
{
    const struct {
        const char* pszName;
        mode_t nExeFolderMode;
        bool bFileThere;
        const char* pszInstall;  // the install folder, in the test's folder; "" for none
        bool bUserFolder;
        Place ePlace;
    } cases[] = {
        {"writable folder", 0755, false, "", true, Place::kBeside},
        {"read-only folder with a file", 0555, true, "", true, Place::kBeside},
        {"read-only folder without a file", 0555, false, "", true, Place::kUser},
        {"another install folder", 0755, false, "config", true, Place::kBeside},
        // As root /usr/bin is writable and may hold a file a root run left there.
        {"installed, writable, with a file", 0755, true, "bin", true, Place::kUser},
        {"installed, named through a link", 0755, false, "link", true, Place::kUser},
        {"installed, no user folder", 0755, true, "bin", false, Place::kNone},
    };
    for (const auto& c : cases) {
        const testing_folder::TempFolder folder;
        ASSERT_TRUE(folder.Ok());
        const std::string strExe = (folder / "bin").string();
        const std::string strUser = c.bUserFolder ? (folder / "config").string() : std::string();
        const std::string strInstall = *c.pszInstall ? (folder / c.pszInstall).string() : "";
        ASSERT_EQ(mkdir(strExe.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((folder / "config").c_str(), 0755), 0);
        ASSERT_EQ(symlink("bin", (folder / "link").c_str()), 0);
        ASSERT_TRUE(GiveToChild(strExe));
        if (c.bFileThere)
            testing_folder::WriteAll(strExe + "/Brimlo.ini", "");
        ASSERT_EQ(chmod(strExe.c_str(), c.nExeFolderMode), 0);
        const int nStatus = RunUnprivileged([&] {
            if ((access(strExe.c_str(), W_OK) == 0) != ((c.nExeFolderMode & 0200) != 0))
                return 92;  // the bits do not hold for this process
            const std::string strPath = ChooseSettingsPath(strExe, strUser, strInstall);
            if (strPath == strExe + "/Brimlo.ini")
                return static_cast<int>(Place::kBeside);
            if (strPath.empty())
                return static_cast<int>(Place::kNone);
            return strPath == strUser + "/Brimlo.ini" ? static_cast<int>(Place::kUser) : 2;
        });
        EXPECT_EQ(nStatus, static_cast<int>(c.ePlace)) << c.pszName;
    }
}

}  // namespace
