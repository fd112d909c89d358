// What cannot be read is refused with its reason and left as it is, and a save that fails says
// why: the system's error, or one of the cases of our own. Each case runs as an unprivileged
// user, so that permission bits hold when the tests run as root.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>

#include "settings/file_replace.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_folder::GiveToChild;
using testing_folder::ReadAll;
using testing_folder::RunUnprivileged;
using testing_folder::WriteAll;
using Kind = SettingsError::Kind;

// An error as a child's exit status: 100 and the errno for a system error, 10 and the kind for
// ours; below 10 the child's own failures.
int Encode(const SettingsError& error)
{
    return error.eKind == Kind::kSystem ? 100 + error.nErrno : 10 + static_cast<int>(error.eKind);
}

class SettingsErrorsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }
    testing_folder::TempFolder m_folder;
    const fs::path m_file = m_folder / "Brimlo.ini";
};

TEST_F(SettingsErrorsTest, UnreadableFileIsRefusedWithItsReasonAndLeftAlone)
{
    const std::string strOld = "[App]\nnSort=0\n";
    const struct {
        const char* pszName;
        std::function<void(const fs::path&)> fnMake;
        SettingsError expected;
    } cases[] = {
        {"a folder", [](const fs::path& path) { fs::create_directory(path); },
         SettingsError::Of(Kind::kNotAFile)},
        // Opening it for reading would wait for a writer that never comes.
        {"a FIFO", [](const fs::path& path) { mkfifo(path.c_str(), 0644); },
         SettingsError::Of(Kind::kNotAFile)},
        {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         SettingsError::Of(Kind::kNotAFile)},
        {"a loop of links",
         [](const fs::path& path) {
             fs::create_symlink(path.filename().string() + ".2", path);
             fs::create_symlink(path.filename(), path.string() + ".2");
         },
         SettingsError::System(ELOOP)},
        // Sparse: it takes no room, but reading it would take more memory than is safe.
        {"one byte beyond the largest file read",
         [&](const fs::path& path) {
             WriteAll(path, strOld);
             fs::resize_file(path, kMaxSettingsFileBytes + 1);
         },
         SettingsError::Of(Kind::kTooLarge)},
        {"a file its user may not read",
         [&](const fs::path& path) {
             WriteAll(path, strOld);
             chmod(path.c_str(), 0200);
         },
         SettingsError::System(EACCES)},
    };
    for (const auto& c : cases) {
        fs::remove_all(m_file);
        fs::remove(m_file.string() + ".2");
        c.fnMake(m_file);
        if (!fs::is_symlink(m_file)) {
            ASSERT_TRUE(GiveToChild(m_file)) << c.pszName;
        }
        const auto nEntries = std::distance(fs::directory_iterator(m_folder.Path()), {});
        struct stat stBefore;
        ASSERT_EQ(lstat(m_file.c_str(), &stBefore), 0) << c.pszName;
        const int nStatus = RunUnprivileged([&] {
            SettingsFile file(m_file.string(), std::string());
            if (file.Load())
                return 1;
            const SettingsError error = file.LastError();
            file.WriteSettingInt("App", "nSort", 1);
            if (file.Save())
                return 2;
            return file.LastError() == error ? Encode(error) : 3;
        });
        EXPECT_EQ(nStatus, Encode(c.expected)) << c.pszName;
        struct stat stAfter;
        ASSERT_EQ(lstat(m_file.c_str(), &stAfter), 0) << c.pszName;
        EXPECT_EQ(stAfter.st_ino, stBefore.st_ino) << c.pszName;
        EXPECT_EQ(stAfter.st_mode, stBefore.st_mode) << c.pszName;
        EXPECT_EQ(stAfter.st_size, stBefore.st_size) << c.pszName;
        EXPECT_EQ(stAfter.st_mtim.tv_sec, stBefore.st_mtim.tv_sec) << c.pszName;
        EXPECT_EQ(stAfter.st_mtim.tv_nsec, stBefore.st_mtim.tv_nsec) << c.pszName;
        EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), {}), nEntries)
            << c.pszName << ": nothing made beside it";
    }
}

TEST_F(SettingsErrorsTest, FailedSaveSaysWhy)
{
    const std::string strOld = "[App]\nnTarget=0\n";
    const fs::path ro = m_folder / "ro";
    const struct {
        const char* pszName;
        fs::path file;
        mode_t nFileMode;  // 0: no file
        mode_t nFolderMode;
        rlim_t nFileSizeLimit;  // 0: none; else a write beyond fails as on a full disk
        int nErrno;
    } cases[] = {
        {"a read-only file", ro / "Brimlo.ini", 0444, 0755, 0, EACCES},
        {"a read-only folder and no file", ro / "Brimlo.ini", 0, 0555, 0, EACCES},
        {"a folder that is a file", ro / "file" / "Brimlo.ini", 0, 0755, 0, ENOTDIR},
        {"no room for the new file", ro / "Brimlo.ini", 0644, 0755, 8, EFBIG},
        {"no room to grow in place", ro / "Brimlo.ini", 0644, 0555, 20, EFBIG},
    };
    for (const auto& c : cases) {
        fs::remove_all(ro);
        fs::create_directory(ro);
        WriteAll(ro / "file", "");
        if (c.nFileMode != 0) {
            WriteAll(c.file, strOld);
            ASSERT_TRUE(GiveToChild(c.file));
            ASSERT_EQ(chmod(c.file.c_str(), c.nFileMode), 0);
        }
        ASSERT_TRUE(GiveToChild(ro));
        ASSERT_EQ(chmod(ro.c_str(), c.nFolderMode), 0);
        const int nStatus = RunUnprivileged([&] {
            // The bits must hold for this process, or the case would prove nothing.
            if ((access(ro.c_str(), W_OK) == 0) != ((c.nFolderMode & 0200) != 0))
                return 4;
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.nFileSizeLimit, c.nFileSizeLimit};
            if (c.nFileSizeLimit != 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 5;
            SettingsFile file(c.file.string(), std::string());
            if (!file.Load())
                return 6;
            file.WriteSettingString("App", "strLong", std::string(100, 'x'));
            return file.Save() ? 1 : Encode(file.LastError());
        });
        EXPECT_EQ(nStatus, Encode(SettingsError::System(c.nErrno))) << c.pszName;
        chmod(ro.c_str(), 0755);
        if (c.nFileMode != 0) {
            chmod(c.file.c_str(), 0644);
            EXPECT_EQ(ReadAll(c.file), strOld) << c.pszName;
        }
    }
}

}  // namespace
