// Where the settings file goes: beside the executable, unless that folder can take no new file
// and holds none.
#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "test_folder.h"

namespace {

using testing_folder::GiveToChild;
using testing_folder::RunUnprivileged;

TEST(SettingsPathTest, ChoosesTheFolder)
{
    const struct {
        const char* pszName;
        mode_t nExeFolderMode;
        bool bFileThere;
        bool bBeside;
    } cases[] = {
        {"writable folder", 0755, false, true},
        {"read-only folder with a file", 0555, true, true},
        {"read-only folder without a file", 0555, false, false},
    };
    for (const auto& c : cases) {
        const testing_folder::TempFolder folder;
        ASSERT_TRUE(folder.Ok());
        const std::string strExe = (folder / "bin").string();
        const std::string strUser = (folder / "config").string();
        ASSERT_EQ(mkdir(strExe.c_str(), 0755), 0);
        ASSERT_TRUE(GiveToChild(strExe));
        if (c.bFileThere)
            testing_folder::WriteAll(strExe + "/Brimlo.ini", "");
        ASSERT_EQ(chmod(strExe.c_str(), c.nExeFolderMode), 0);
        const int nStatus = RunUnprivileged([&] {
            if ((access(strExe.c_str(), W_OK) == 0) != ((c.nExeFolderMode & 0200) != 0))
                return 92;  // the bits do not hold for this process
            const std::string strPath = ChooseSettingsPath(strExe, strUser);
            if (strPath == strExe + "/Brimlo.ini")
                return 1;
            return strPath == strUser + "/Brimlo.ini" ? 0 : 2;
        });
        EXPECT_EQ(nStatus, c.bBeside ? 1 : 0) << c.pszName;
    }
}

}  // namespace
