// The settings file on disk: the four operations against the exact bytes of the file, a file
// from the old platform, and writes that fail (read-only folder or file, a write cut short)
// leaving the old file whole, and writers at once that keep each other's keys.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "profile_file.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_folder::GiveToChild;
using testing_folder::ReadAll;
using testing_folder::RunUnprivileged;
using testing_folder::WriteAll;

// Puts bytes on disk with WriteAll, runs settings operations through a ProfileFile on that path,
// then compares the whole file with ReadAll. A ProfileFile keeps just the path and loads the file
// again for each operation, so a later call sees what an earlier one wrote. Tests of failing
// writes hand the file over with GiveToChild and write inside RunUnprivileged, whose code tells
// the outcome: 0 for a refused write, 1 for one that succeeded, 91 to 93 for a setup that did not
// hold.
class ProfileFileTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a folder that was
    // not made.
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }
    // Files in the folder besides the settings file: a temporary file left behind.
    int StrayFiles() const
    {
        int n = 0;
        // The walk does not descend: a subfolder counts as one stray entry. Tests that work in a
        // subfolder therefore count its entries themselves.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Path()))
            n += entry.path() != m_file;
        return n;
    }

    // Must stay declared before m_file, whose initializer uses it: members are initialized in the
    // order of declaration.
    testing_folder::TempFolder m_folder;
    const fs::path m_file = m_folder / "Brimlo.ini";
};

TEST_F(ProfileFileTest, WritesGiveTheExactBytes)
{
    const struct {
        const char* pszName;
        std::optional<std::string> strBefore;  // nothing: no file
        // A function rather than one key and value, so that a case can make several writes through
        // the same ProfileFile.
        std::function<void(ProfileFile&)> write;
        std::string strAfter;
    } cases[] = {
        {"fresh file", std::nullopt,
         [](ProfileFile& f) {
             // The third write returns to a section that is no longer the last: nTargetSel has to
             // land before [Target00], not at the end of the file.
             f.WriteSettingInt("App", "nTarget", 3);
             f.WriteSettingString("Target00", "strName", "DVD-R");
             f.WriteSettingInt("App", "nTargetSel", 0);
         },
         "[App]\nnTarget=3\nnTargetSel=0\n[Target00]\nstrName=DVD-R\n"},
        {"key replaced in place", "[App]\nnTarget=3\nnLimit=1000000\n",
         [](ProfileFile& f) { f.WriteSettingInt("app", "NLIMIT", -5); },
         "[App]\nnTarget=3\nnLimit=-5\n"},
        {"new key at the end of its section", "[App]\nnTarget=3\n\n[Target00]\ndwSector=1\n",
         [](ProfileFile& f) { f.WriteSettingInt("App", "nSort", 1); },
         "[App]\nnTarget=3\nnSort=1\n\n[Target00]\ndwSector=1\n"},
        {"integers with %d", std::nullopt,
         [](ProfileFile& f) {
             // 3000000000 does not fit a signed 32-bit int: less 2^32 it is -1294967296, and that
             // text is what the file holds.
             f.WriteSettingInt("T", "dwSector", static_cast<int>(3000000000u));
             f.WriteSettingInt("T", "min", INT32_MIN);
         },
         "[T]\ndwSector=-1294967296\nmin=-2147483648\n"},
        {"comments kept", "; mine\n[App]\n;nSort=1\n",
         [](ProfileFile& f) { f.WriteSettingInt("App", "nSort", 0); },
         "; mine\n[App]\n;nSort=1\nnSort=0\n"},
    };
    for (const auto& c : cases) {
        // Cases share one path, so the file of the case before has to go, or a case without
        // strBefore would not start from a missing file. Removing a file that is not there is no
        // error.
        fs::remove(m_file);
        if (c.strBefore)
            WriteAll(m_file, *c.strBefore);
        ProfileFile file(m_file.string());
        c.write(file);
        EXPECT_EQ(ReadAll(m_file), c.strAfter) << c.pszName;
        EXPECT_EQ(StrayFiles(), 0) << c.pszName;
    }
}

TEST_F(ProfileFileTest, ReadsWithDefaults)
{
    // The long name is 300 one-byte characters, so that the cut at 259 bytes shows in the read
    // below.
    WriteAll(m_file, "[App]\nnTarget=-3\nnTargetSel=99999999999\nempty=\nword=abc\nnum=12abc\n"
                     "[Target00]\nstrName=" +
                         std::string(300, 'n') + "\n");
    ProfileFile file(m_file.string());
    // A default of 7 tells apart the two ways to get no number: an empty or missing value gives
    // the default, while text without leading digits, such as abc, is parsed and gives 0.
    const struct {
        const char* pszKey;
        int nDefault;
        int nExpected;
    } ints[] = {
        {"nTarget", 0, -3}, {"nTargetSel", 0, 1215752191},  // beyond 32 bits: modulo 2^32
        {"empty", 7, 7},    {"word", 7, 0},
        {"num", 7, 12},     {"missing", 7, 7},
    };
    for (const auto& c : ints)
        EXPECT_EQ(file.ReadSettingInt("App", c.pszKey, c.nDefault), c.nExpected) << c.pszKey;
    EXPECT_EQ(file.ReadSettingInt("None", "nTarget", 4), 4);
    EXPECT_EQ(file.ReadSettingString("Target00", "strName", ""), std::string(259, 'n'));
    EXPECT_EQ(file.ReadSettingString("Target00", "missing", "def"), "def");

    // No file of this name is made, so both reads have to fall back to the default.
    ProfileFile none((m_folder / "none.ini").string());
    EXPECT_EQ(none.ReadSettingInt("App", "nTarget", 5), 5);
    EXPECT_EQ(none.ReadSettingString("App", "nTarget", "d"), "d");
}

TEST_F(ProfileFileTest, OldShiftJisFileWithCrLfLoadsAndKeepsItsLines)
{
    // 目的 and 表ソ in code page 932 (the second byte of 表 and ソ is a backslash).
    const std::string strOld = "[App]\r\nnTarget=2\r\n[Target00]\r\nstrName=\x96\xDA\x93\x49\r\n"
                               "dwSector=100\r\n[Target01]\r\nstrName=\x95\x5C\x83\x5C\r\n";
    // The bytes 96 DA are not valid UTF-8, which settles the encoding for the whole file, its
    // ASCII lines included.
    WriteAll(m_file, strOld);
    ProfileFile file(m_file.string());
    EXPECT_EQ(file.ReadSettingInt("App", "nTarget", 0), 2);
    EXPECT_EQ(file.ReadSettingString("Target00", "strName", ""), "目的");
    EXPECT_EQ(file.ReadSettingInt("Target00", "dwSector", 0), 100);
    EXPECT_EQ(file.ReadSettingString("Target01", "strName", ""), "表ソ");

    // The file stays Shift-JIS; untouched lines keep their bytes and the CR LF ends.
    EXPECT_TRUE(file.WriteSettingString("Target00", "strName", "目的表"));
    // nSort is new, so it goes to the end of [App] and takes CR LF from the file's first line.
    // This write loads what the write before it saved, so the bytes below show both.
    EXPECT_TRUE(file.WriteSettingInt("App", "nSort", 1));
    EXPECT_EQ(ReadAll(m_file),
              "[App]\r\nnTarget=2\r\nnSort=1\r\n[Target00]\r\nstrName=\x96\xDA\x93\x49\x95\x5C\r\n"
              "dwSector=100\r\n[Target01]\r\nstrName=\x95\x5C\x83\x5C\r\n");
}

TEST_F(ProfileFileTest, ReplacementKeepsPermissionsAndLinks)
{
    WriteAll(m_file, "[App]\nnSort=0\n");
    // 0640 is not the mode a new file gets under the usual umask of 022, so a replacement that did
    // not copy the old mode would show.
    ASSERT_EQ(chmod(m_file.c_str(), 0640), 0);
    ProfileFile file(m_file.string());
    EXPECT_TRUE(file.WriteSettingInt("App", "nSort", 1));
    struct stat st;
    ASSERT_EQ(stat(m_file.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits with set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const fs::path link = m_folder / "link.ini";
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target old. The checks below cover both: the link is still a link, and m_file holds the
    // new value.
    fs::create_symlink(m_file, link);
    ProfileFile linked(link.string());
    EXPECT_TRUE(linked.WriteSettingInt("App", "nSort", 2));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(m_file), "[App]\nnSort=2\n");
}

TEST_F(ProfileFileTest, WriteCutShortLeavesTheOldFileWhole)
{
    const std::string strOld = "[App]\nnTarget=0\n";
    WriteAll(m_file, strOld);
    ASSERT_TRUE(GiveToChild(m_file));
    // A file-size limit makes the write of the new content fail as a full disk would.
    const int nStatus = RunUnprivileged([&] {
        if (access(m_file.c_str(), W_OK) != 0)
            return 93;  // the write would fail for another reason
        // By default this signal ends the process. Ignored, it lets the write past the limit
        // return an error, which is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        // The old text has 16 bytes and the new one 16 + 109 = 125, so a limit of 8 bytes stops
        // the write partway through.
        const rlimit limit{8, 8};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 91;
        ProfileFile file(m_file.string());
        // The codes are turned round from an exit status: 1 means the write claimed success, which
        // fails the test.
        return file.WriteSettingString("App", "strLong", std::string(100, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(nStatus, 0) << "the write must report its failure";
    EXPECT_EQ(ReadAll(m_file), strOld);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileFileTest, InPlaceWriteThatCannotGrowLeavesTheOldFileWhole)
{
    const std::string strOld = "[App]\nnTarget=0\n";
    const fs::path readOnly = m_folder / "ro";
    const fs::path file = readOnly / "Brimlo.ini";
    fs::create_directory(readOnly);
    WriteAll(file, strOld);
    ASSERT_TRUE(GiveToChild(readOnly));
    ASSERT_TRUE(GiveToChild(file));
    // Comes after the file is made, since a folder without write permission takes no new entry.
    // For the same reason the save below cannot put a temporary file beside the old one and has to
    // write into the file itself.
    ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    const int nStatus = RunUnprivileged([&] {
        // A privileged process passes access() whatever the bits say. The save could then use the
        // folder, and the in-place path would go untested.
        if (access(readOnly.c_str(), W_OK) == 0 || access(file.c_str(), W_OK) != 0)
            return 92;  // the bits do not hold for this process
        signal(SIGXFSZ, SIG_IGN);
        // 32 bytes lie between the old 16 and the new 125: the old content fits under the limit,
        // but the file cannot grow to the new size.
        const rlimit limit{32, 32};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 91;
        ProfileFile settings(file.string());
        return settings.WriteSettingString("App", "strLong", std::string(100, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(nStatus, 0) << "the write must report its failure";
    EXPECT_EQ(ReadAll(file), strOld);
}

// Each case gives the folder and the file their own modes. The folder's mode decides whether a new
// file can be made beside the old one, the file's own mode whether it may be read or changed.
TEST_F(ProfileFileTest, PermissionCases)
{
    const std::string strOld = "[App]\nnTarget=1\n";
    const fs::path readOnly = m_folder / "ro";
    const struct {
        const char* pszName;
        fs::path file;
        bool bFileExists;
        mode_t nFileMode;
        mode_t nFolderMode;
        bool bWriteSucceeds;
    } cases[] = {
        {"read-only folder, writable file: rewritten in place", readOnly / "a.ini", true, 0644,
         0555, true},
        {"read-only folder, no file", readOnly / "b.ini", false, 0, 0555, false},
        {"read-only file", readOnly / "c.ini", true, 0444, 0755, false},
        {"read-only file in read-only folder", readOnly / "d.ini", true, 0444, 0555, false},
        {"unreadable file is not overwritten", readOnly / "e.ini", true, 0200, 0755, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(readOnly);
        fs::create_directory(readOnly);
        ASSERT_TRUE(GiveToChild(readOnly));
        if (c.bFileExists) {
            WriteAll(c.file, strOld);
            ASSERT_TRUE(GiveToChild(c.file));
            // Set after the content is written, since a mode such as 0444 would stop an
            // unprivileged WriteAll.
            ASSERT_EQ(chmod(c.file.c_str(), c.nFileMode), 0);
        }
        ASSERT_EQ(chmod(readOnly.c_str(), c.nFolderMode), 0);
        // The owner's write bit: 0755 has it, 0555 does not.
        const bool bFolderWritable = c.nFolderMode & 0200;
        const int nStatus = RunUnprivileged([&] {
            // The bits must hold for this process, or the case would prove nothing.
            if ((access(readOnly.c_str(), W_OK) == 0) != bFolderWritable)
                return 92;
            ProfileFile file(c.file.string());
            return file.WriteSettingInt("App", "nTarget", 2) ? 1 : 0;
        });
        EXPECT_EQ(nStatus, c.bWriteSucceeds ? 1 : 0) << c.pszName;
        // Gives the folder its write bit back, without which an unprivileged remove_all could not
        // empty it for the next case.
        chmod(readOnly.c_str(), 0755);
        if (c.bWriteSucceeds) {
            EXPECT_EQ(ReadAll(c.file), "[App]\nnTarget=2\n") << c.pszName;
        } else if (c.bFileExists) {
            // The 0200 case left the file without a read bit, so the mode is opened before
            // ReadAll.
            chmod(c.file.c_str(), 0644);
            EXPECT_EQ(ReadAll(c.file), strOld) << c.pszName;
        } else {
            EXPECT_FALSE(fs::exists(c.file)) << c.pszName;
        }
        // One entry where a file was, none where there was none: a temporary file left by a save
        // would raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(readOnly), fs::directory_iterator()),
                  c.bFileExists ? 1 : 0)
            << c.pszName;
    }
}

// Each write reads the file, sets its key and writes the file back: two programs writing at once
// must not write back a file read before the other's write, or that key is lost.
TEST_F(ProfileFileTest, WritersAtOnceKeepEachOthersKeys)
{
    const auto Key = [](int nWriter, int i) {
        return "k" + std::to_string(nWriter) + "_" + std::to_string(i);
    };
    constexpr int kWriters = 2, kKeys = 40;
    WriteAll(m_file, "[App]\n");
    pid_t pids[kWriters];
    for (int nWriter = 0; nWriter < kWriters; ++nWriter) {
        pids[nWriter] = fork();
        // The child builds its own ProfileFile and shares nothing with the other writer but the
        // file on disk.
        if (pids[nWriter] == 0) {
            ProfileFile file(m_file.string());
            bool bOk = true;
            // The write stands before && bOk, so after one failure the remaining keys are still
            // written; the other way round they would be skipped.
            for (int i = 0; i < kKeys; ++i)
                bOk = file.WriteSettingInt("App", Key(nWriter, i), i) && bOk;
            // Leaves at once: returning would carry on with the rest of the test, and of the test
            // run, in the child as well.
            _exit(bOk ? 0 : 1);
        }
        ASSERT_GT(pids[nWriter], 0);
    }
    for (const pid_t pid : pids) {
        int nStatus = -1;
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        // WIFEXITED rules out a writer killed by a signal, whose status holds no exit code.
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    }
    ProfileFile file(m_file.string());
    int nMissing = 0;
    for (int nWriter = 0; nWriter < kWriters; ++nWriter) {
        // The default -1 is no value a writer stores (0 to 39), so a lost key counts as missing
        // even for i = 0. All 2 * 40 = 80 keys must be there.
        for (int i = 0; i < kKeys; ++i)
            nMissing += file.ReadSettingInt("App", Key(nWriter, i), -1) != i;
    }
    EXPECT_EQ(nMissing, 0);
    EXPECT_EQ(StrayFiles(), 0);
}

// A save does not make the missing folder but returns false; a read gives its default, as for a
// missing key.
TEST_F(ProfileFileTest, MissingFolderFailsQuietly)
{
    ProfileFile file((m_folder / "none" / "Brimlo.ini").string());
    EXPECT_FALSE(file.WriteSettingInt("App", "nTarget", 1));
    EXPECT_EQ(file.ReadSettingInt("App", "nTarget", 3), 3);
}

}  // namespace
