// The settings kept in memory: changes on the one parsed copy give the bytes that the same changes
// one file at a time give, nothing reaches the file before the save, each file keeps one
// encoding, a read-only file is never written, links are written through, and what killed saves
// left is cleared at the next start.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "settings/in_place_write.h"
#include "profile_lookup.h"
#include "test_folder.h"
#include "utf16_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_folder::ReadAll;
using testing_folder::WriteAll;

using Write = std::pair<std::string, std::string>;  // "section/key", value

// Each test works on Brimlo.ini in a temporary folder of its own. Most tests put exact bytes
// there, change settings through a SettingsFile and compare the bytes after Save, since line ends,
// blank lines and encoding are part of what is promised. Listing the folder as well shows whether
// a save left a temporary file behind.
class SettingsFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }
    std::vector<std::string> Names(const fs::path& folder) const
    {
        // Names beginning with a dot are listed too, so a leftover ".Brimlo.ini.<pid>.<n>.tmp"
        // makes the comparison fail. Folders below are not entered.
        std::vector<std::string> arr;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            arr.push_back(entry.path().filename().string());
        // A directory iterator gives names in no set order; sorting makes the result comparable.
        std::sort(arr.begin(), arr.end());
        return arr;
    }
    // Files anywhere in the folder whose name ends in ".tmp".
    int TemporaryFiles() const
    {
        int n = 0;
        // Recursive, because a save through a link may put its temporary file in the folder the
        // link leads to.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder.Path())) {
            const std::string strName = entry.path().filename().string();
            // The length is checked first: for a name of 3 characters size() - 4 would wrap to a
            // huge position and compare would throw. The comparison adds 0 or 1.
            n += strName.size() > 4 && strName.compare(strName.size() - 4, 4, ".tmp") == 0;
        }
        return n;
    }
    // Loads the file, makes the writes and saves.
    bool LoadWriteSave(const std::vector<Write>& arrWrites, const fs::path& path)
    {
        // The second argument is the recovery folder, empty here. The function returns false both
        // when the load and when the save fails.
        SettingsFile file(path.string(), std::string());
        if (!file.Load())
            return false;
        for (const Write& write : arrWrites) {
            // The first slash parts section from key, so a section in these tables cannot hold a
            // slash. "App/nTarget" gives "App" and "nTarget".
            const std::size_t nSlash = write.first.find('/');
            file.WriteSettingString(write.first.substr(0, nSlash), write.first.substr(nSlash + 1),
                                    write.second);
        }
        return file.Save();
    }

    testing_folder::TempFolder m_folder;
    // Must stay declared after m_folder: members are initialised in the order of declaration, and
    // this path is built from the folder.
    const fs::path m_file = m_folder / "Brimlo.ini";
};

TEST_F(SettingsFileTest, ChangesInMemoryGiveTheBytesOfChangesOneAtATime)
{
    // The expected bytes are not written down but worked out by SetProfileValue, so a new case
    // needs just a starting text and its writes. The order of the writes is part of a case, as it
    // decides where new keys and sections land.
    const struct {
        const char* pszName;
        std::string strBefore;
        std::vector<Write> arrWrites;
    } cases[] = {
        {"new file, keys into earlier sections",
         "",
         {{"App/nTarget", "2"},
          {"Target00/strName", "A"},
          {"App/nTargetSel", "0"},
          {"Target00/dwSector", "1"},
          {"Target01/strName", "B"},
          {"App/bLimit", "1"}}},
        {"last line without an end, then new sections",
         "[App]\nk=1",
         {{"App/j", "2"}, {"B/x", "1"}, {"C/y", "2"}, {"B/z", "3"}}},
        {"blank lines after a section keep their place",
         "[App]\nk=1\n\n\n[B]\nx=1\n  ",
         {{"App/j", "2"}, {"App/k", "5"}, {"B/y", "2"}, {"D/d", "1"}}},
        {"CR LF and duplicates",
         "[App]\r\nk=1\r\nk=2\r\n[app]\r\nj=1\r\n",
         {{"App/k", "9"}, {"APP/j", "3"}, {"App/k", "8"}}},
        {"a key replaced twice and a value quoted",
         "; c\n[T]\n  strName = a  \n",
         {{"T/strName", " b "}, {"T/strName", "\"c\""}, {"T/other", "x\ny"}}},
        {"byte-order mark and a lone CR",
         "\xEF\xBB\xBF[App]\rk=1\r",
         {{"App/j", "1"}, {"N/k", "2"}}},
        {"replaced out of order, the last line without an end",
         "[A]\na=1\nb=2",
         {{"A/b", "3"}, {"A/a", "4"}, {"A/b", "5"}, {"A/c", "6"}, {"B/x", "1"}, {"A/d", "7"}}},
        {"a blank last line without an end", "[A]\na=1\n  ", {{"A/b", "2"}, {"B/c", "3"}}},
        {"many lines of one section replaced in order",
         "[A]\na=1\nb=2\nc=3\nd=4\ne=5\n",
         {{"A/a", "6"}, {"A/b", "7"}, {"A/c", "8"}, {"A/d", "9"}, {"A/e", "0"}, {"A/c", "1"}}},
        {"keys before any section are no keys", "k=1\n[A]\nk=2\n", {{"A/k", "3"}, {"B/k", "4"}}},
    };
    for (const auto& c : cases) {
        // Each round parses the text the previous round produced and applies one write. The case
        // with five replaced lines thus goes through six full parses here, while SettingsFile gets
        // the same six writes on one parsed copy and saves once.
        std::string strExpected = c.strBefore;
        for (const Write& write : c.arrWrites) {
            const std::size_t nSlash = write.first.find('/');
            // The stream holds its own copy of the text, so strExpected can be assigned while the
            // stream is being read.
            std::istringstream in(strExpected);
            strExpected = SetProfileValue(in, write.first.substr(0, nSlash),
                                          write.first.substr(nSlash + 1), write.second);
        }
        // Also wipes out the result of the case before.
        WriteAll(m_file, c.strBefore);
        ASSERT_TRUE(LoadWriteSave(c.arrWrites, m_file)) << c.pszName;
        EXPECT_EQ(ReadAll(m_file), strExpected) << c.pszName;
    }
}

TEST_F(SettingsFileTest, NothingReachesTheFileBeforeTheSave)
{
    const std::string strOld = "[App]\nnSort=0\n";
    WriteAll(m_file, strOld);
    struct stat stBefore, stAfter;
    // The inode tells whether the file was replaced: a new file renamed over the path would bring
    // another number.
    ASSERT_EQ(stat(m_file.c_str(), &stBefore), 0);
    SettingsFile file(m_file.string(), std::string());
    ASSERT_TRUE(file.Load());
    file.WriteSettingInt("App", "nSort", 1);
    // The change is visible to a read through the object at once, while the file on disk still
    // holds the old bytes.
    EXPECT_EQ(file.ReadSettingInt("App", "nSort", 0), 1);
    EXPECT_EQ(ReadAll(m_file), strOld);
    // Setting the value back makes the content equal to what was loaded. Save must then succeed
    // without writing, although two writes were made since the load.
    file.WriteSettingInt("App", "nSort", 0);
    // The same content again: the file is not rewritten at all.
    ASSERT_TRUE(file.Save());
    ASSERT_EQ(stat(m_file.c_str(), &stAfter), 0);
    EXPECT_EQ(stAfter.st_ino, stBefore.st_ino);
    file.WriteSettingInt("App", "nSort", 1);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadAll(m_file), "[App]\nnSort=1\n");
    // After a real save the folder holds the settings file alone, with no temporary file beside
    // it.
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"Brimlo.ini"});
}

TEST_F(SettingsFileTest, EachFileKeepsOneEncoding)
{
    // 100 characters of two bytes each are 200 bytes in Shift-JIS; the same text in UTF-8 below
    // takes three bytes each, 300 in all.
    const std::string strHundredKanji = [] {
        std::string str;
        for (int i = 0; i < 100; ++i)
            str += "\x96\xDA";  // 目
        return str;
    }();
    std::string strHundredKanjiUtf8;
    for (int i = 0; i < 100; ++i)
        strHundredKanjiUtf8 += "目";
    // strBefore and strAfter are the raw bytes of the file, while strRead and the writes are UTF-8
    // whatever the file holds. The second byte of 表 (95 5C) and ソ (83 5C) is an ASCII backslash,
    // so these must be handled as whole characters. Texts with zero bytes are built with an
    // explicit length or a helper, as a plain literal would end at its first zero.
    const struct {
        const char* pszName;
        std::string strBefore;
        std::string strReadKey;  // "section/key" read before the writes
        std::string strRead;
        std::vector<Write> arrWrites;
        std::string strAfter;
    } cases[] = {
        {"Shift-JIS stays Shift-JIS while every value fits",
         "[T]\nstrName=\x96\xDA\nother=\x95\x5C\n",
         "T/strName",
         "目",
         {{"T/strName", "表ソ"}},
         "[T]\nstrName=\x95\x5C\x83\x5C\nother=\x95\x5C\n"},
        {"Shift-JIS becomes UTF-8 as a whole when a value does not fit",
         "; \x83\x52\x83\x81\x83\x93\x83\x67\n[T]\nstrName=\x96\xDA\nnew=x\n",
         "T/strName",
         "目",
         {{"T/new", "ç"}, {"T/last", "表"}},
         "; コメント\n[T]\nstrName=目\nnew=ç\nlast=表\n"},
        // ﾃｧ (C3 A7) would be ç read as UTF-8; the second name makes the file Shift-JIS.
        {"half-width katakana that look like UTF-8",
         "[T]\nstrName=\xC3\xA7\nb=\x96\xDA\n",
         "T/strName",
         "ﾃｧ",
         {{"T/strName", "ﾃｧ"}},
         "[T]\nstrName=\xC3\xA7\nb=\x96\xDA\n"},
        // ED 40 and FA 5C are the same character; a name written back unchanged keeps its code.
        {"a character of two codes keeps its bytes",
         "[T]\nstrName=\xED\x40\nb=\x96\xDA\n",
         "T/strName",
         "纊",
         {{"T/strName", "纊"}, {"T/c", "纊"}},
         "[T]\nstrName=\xED\x40\nb=\x96\xDA\nc=\xFA\x5C\n"},
        {"100 kanji fit the buffer in Shift-JIS",
         "[T]\nstrName=" + strHundredKanji + "\n",
         "T/strName",
         strHundredKanjiUtf8,
         {{"T/strName", strHundredKanjiUtf8}},
         "[T]\nstrName=" + strHundredKanji + "\n"},
        {"UTF-16 is read and written as UTF-8",
         std::string("\xFF\xFE[\0T\0]\0\r\0\n\0k\0=\0\xEE\x76\r\0\n\0", 22),
         "T/k",
         "目",
         {{"T/j", "1"}},
         "[T]\r\nk=目\r\nj=1\r\n"},
        // Once read as Shift-JIS, with the new key appended in ASCII: two encodings in one file.
        {"UTF-16 LE without a mark is read and written as UTF-8",
         Utf16Bytes(u"[App]\r\nnTarget=1\r\n[Target00]\r\nstrName=目的\r\n", true),
         "Target00/strName",
         "目的",
         {{"Target00/dwSector", "7"}},
         "[App]\r\nnTarget=1\r\n[Target00]\r\nstrName=目的\r\ndwSector=7\r\n"},
        {"UTF-16 BE without a mark is read and written as UTF-8",
         Utf16Bytes(u"[T]\nk=目\n", false),
         "T/k",
         "目",
         {{"T/k", "表"}},
         "[T]\nk=表\n"},
        {"UTF-8 whose end is zeros stays UTF-8",
         "[T]\nk=目\n" + std::string(41, '\0'),
         "T/k",
         "目",
         {{"T/k", "ç"}},
         "[T]\nk=ç\n" + std::string(41, '\0')},
        {"UTF-8 with a byte-order mark keeps it",
         "\xEF\xBB\xBF[T]\nk=目\n",
         "T/k",
         "目",
         {{"T/k", "ç"}},
         "\xEF\xBB\xBF[T]\nk=ç\n"},
    };
    for (const auto& c : cases) {
        WriteAll(m_file, c.strBefore);
        // A new object for each case, so that the encoding is worked out from this case's bytes
        // alone.
        SettingsFile file(m_file.string(), std::string());
        ASSERT_TRUE(file.Load()) << c.pszName;
        const std::size_t nSlash = c.strReadKey.find('/');
        // The read comes before the writes, so it shows how the loaded bytes were decoded. No
        // strRead is empty, so a key that is not found gives the default "" and fails.
        EXPECT_EQ(file.ReadSettingString(c.strReadKey.substr(0, nSlash),
                                         c.strReadKey.substr(nSlash + 1), ""),
                  c.strRead)
            << c.pszName;
        for (const Write& write : c.arrWrites) {
            const std::size_t n = write.first.find('/');
            file.WriteSettingString(write.first.substr(0, n), write.first.substr(n + 1),
                                    write.second);
        }
        ASSERT_TRUE(file.Save()) << c.pszName;
        // Bytes are compared, so untouched lines count as well: once ç forces UTF-8, the comment
        // line and strName must have been converted along with the new value.
        EXPECT_EQ(ReadAll(m_file), c.strAfter) << c.pszName;
    }
}

// Root may write anything; the mode bits say what the user wants.
TEST_F(SettingsFileTest, ReadOnlyFileIsNeverWritten)
{
    const std::string strOld = "[App]\nnSort=0\n";
    WriteAll(m_file, strOld);
    ASSERT_EQ(chmod(m_file.c_str(), 0444), 0);
    SettingsFile file(m_file.string(), std::string());
    ASSERT_TRUE(file.Load());
    // A save without changes succeeds even on a read-only file; only a pending change makes it
    // fail.
    EXPECT_TRUE(file.Save()) << "nothing changed, nothing to write";
    file.WriteSettingInt("App", "nSort", 1);
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(ReadAll(m_file), strOld);
    struct stat st;
    ASSERT_EQ(stat(m_file.c_str(), &st), 0);
    // The mask strips the file type from st_mode and leaves the permission bits, which the refused
    // save must not have changed.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(Names(m_folder.Path()), std::vector<std::string>{"Brimlo.ini"});
}

TEST_F(SettingsFileTest, LinksAreWrittenThrough)
{
    const fs::path other = m_folder / "other";
    // Made once for all cases, since links and targets of the later ones lie in it.
    fs::create_directory(other);
    // A relative link is resolved from the folder that holds it: Brimlo.ini leads to
    // other/middle.ini, whose "../other/real.ini" starts from other/ and ends at other/real.ini.
    const struct {
        const char* pszName;
        std::vector<std::pair<std::string, std::string>> arrLinks;  // link -> what it says
        std::string strTarget;                                      // in the test's folder
        bool bTargetExists;
    } cases[] = {
        {"a link to a file", {{"Brimlo.ini", "real.ini"}}, "real.ini", true},
        {"a link that leads nowhere yet", {{"Brimlo.ini", "real.ini"}}, "real.ini", false},
        {"a chain of links into another folder",
         {{"Brimlo.ini", "other/middle.ini"}, {"other/middle.ini", "../other/real.ini"}},
         "other/real.ini",
         false},
        {"an absolute link", {{"Brimlo.ini", (other / "abs.ini").string()}}, "other/abs.ini", true},
    };
    for (const auto& c : cases) {
        for (const auto& link : c.arrLinks) {
            // create_symlink fails when the name is taken. remove deletes the link of the case
            // before, not what it leads to, and does nothing if there is none.
            fs::remove(m_folder.Path() / link.first);
            fs::create_symlink(link.second, m_folder.Path() / link.first);
        }
        const fs::path target = m_folder.Path() / c.strTarget;
        // Without a target the load has to accept a link that leads nowhere, and the save has to
        // create the file at its end. Both ways lead to the same final bytes.
        if (c.bTargetExists)
            WriteAll(target, "[App]\nnSort=0\n");
        ASSERT_TRUE(LoadWriteSave({{"App/nSort", "1"}}, m_file)) << c.pszName;
        // A rename onto the link's own path would have put a plain file in its place and left the
        // target as it was.
        EXPECT_TRUE(fs::is_symlink(m_file)) << c.pszName;
        EXPECT_EQ(ReadAll(target), "[App]\nnSort=1\n") << c.pszName;
        EXPECT_EQ(TemporaryFiles(), 0) << c.pszName;
        // The first two cases share real.ini; if it stayed, the second link would no longer lead
        // nowhere.
        fs::remove(target);
    }
}

TEST_F(SettingsFileTest, NextStartRemovesOnlyWhatDeadSavesLeft)
{
    // Gives a process number whose process has ended. It has to be waited for as well, because a
    // child that has exited keeps its number until it is reaped.
    const pid_t pidDead = fork();
    // _exit skips the exit handlers and the buffered output that the child copied from the test
    // process.
    if (pidDead == 0)
        _exit(0);
    // Checked before the wait, since waitpid with -1 would wait for any child.
    ASSERT_GT(pidDead, 0);
    ASSERT_EQ(waitpid(pidDead, nullptr, 0), pidDead);
    const std::string strDead = std::to_string(pidDead), strLive = std::to_string(getpid());
    const fs::path recovery = m_folder / "recovery";
    fs::create_directory(recovery);
    WriteAll(m_file, "[App]\n");
    const std::string strCopy = RecoveryCopyName(m_file.string());
    // A save's temporary name ends in its process number, a counter and ".tmp"; beside the file it
    // starts with a dot and the file's name, in the recovery folder with the copy's name. Both the
    // name and a dead process are needed for removal: a live process number, a missing counter or
    // another file's name keeps the file.
    const std::vector<std::pair<fs::path, bool>> arrFiles = {
        // name, removed
        {m_folder / (".Brimlo.ini." + strDead + ".7.tmp").c_str(), true},
        {recovery / (strCopy + "." + strDead + ".3.tmp").c_str(), true},
        {m_folder / (".Brimlo.ini." + strLive + ".1.tmp").c_str(), false},  // a live save's
        {recovery / (strCopy + "." + strLive + ".2.tmp").c_str(), false},
        {m_folder / (".Brimlo.ini." + strDead + ".tmp").c_str(), false},   // no name a save gives
        {m_folder / (".Other.ini." + strDead + ".1.tmp").c_str(), false},  // another file's
    };
    for (const auto& file : arrFiles)
        WriteAll(file.first, "x");
    // The recovery folder is passed here, so the clearing covers both places.
    SettingsFile file(m_file.string(), recovery.string());
    ASSERT_TRUE(file.Load());
    for (const auto& entry : arrFiles)
        EXPECT_EQ(fs::exists(entry.first), !entry.second) << entry.first;
    EXPECT_EQ(ReadAll(m_file), "[App]\n");
}

// In place, the content is first kept whole in the recovery folder, and the copy goes once the
// file holds it; a save that cannot keep its copy does not touch the file.
TEST_F(SettingsFileTest, InPlaceSaveNeedsItsRecoveryCopy)
{
    const std::string strOld = "[App]\nnTarget=1\n";
    // The folder will get mode 0555, so no new file can be made in it and renamed over the old
    // one. The file itself stays writable, which leaves writing in place.
    const fs::path readOnly = m_folder / "ro", file = readOnly / "Brimlo.ini";
    const fs::path blocker = m_folder / "blocker";
    const struct {
        const char* pszName;
        fs::path recovery;
        bool bSaved;
    } cases[] = {
        {"a recovery folder made as needed", m_folder / "state" / "brimlo", true},
        {"a recovery folder that cannot be made", blocker / "brimlo", false},
    };
    // A plain file where a folder is needed: nothing can be created below it, so the second case
    // cannot keep a copy.
    WriteAll(blocker, "");
    for (const auto& c : cases) {
        fs::remove_all(readOnly);
        fs::create_directory(readOnly);
        WriteAll(file, strOld);
        // Both go to the unprivileged user before the folder is locked, so the mode bits set for
        // the owner are the ones that count in the child.
        for (const fs::path& path : {readOnly, file})
            ASSERT_TRUE(testing_folder::GiveToChild(path));
        ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
        // The child reports by exit status: 1 for saved, 0 for refused. 92 and 93 stand for a
        // setup that did not hold, so neither can pass for an expected result.
        const int nStatus = testing_folder::RunUnprivileged([&] {
            if (access(readOnly.c_str(), W_OK) == 0)
                return 92;  // the bits do not hold for this process
            SettingsFile settings(file.string(), c.recovery.string());
            if (!settings.Load())
                return 93;
            settings.WriteSettingInt("App", "nTarget", 2);
            return settings.Save() ? 1 : 0;
        });
        EXPECT_EQ(nStatus, c.bSaved ? 1 : 0) << c.pszName;
        EXPECT_EQ(ReadAll(file), c.bSaved ? "[App]\nnTarget=2\n" : strOld) << c.pszName;
        if (c.bSaved) {
            // is_empty throws for a path that does not exist, so this shows both that the folder
            // was made and that the copy is gone again.
            EXPECT_TRUE(fs::is_empty(c.recovery)) << c.pszName;
        }
        // Gives write permission back, without which the files inside could not be removed by an
        // ordinary user for the next case or at the end.
        chmod(readOnly.c_str(), 0755);
    }
}

}  // namespace
