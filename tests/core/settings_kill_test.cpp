// The shutdown save killed at random moments, in both of its ways: replacing the file through a
// temporary one (a folder the user may write), and rewriting it in place (a read-only folder
// holding a file the user may write; as an unprivileged user when the tests run as root). After
// each kill and the next start, the file holds exactly the old content or the new one, and no
// temporary file or recovery copy remains. The saves run in a program of their own, started
// afresh each time (a fork of this process would cost more than the save).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "settings/file_replace.h"
#include "settings/settings_file.h"
#include "settings/target_list.h"
#include "target_sections.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_folder::WriteAll;

constexpr int kKillsPerMode = 300;

// A file of a hundred kilobytes and more: a write of it spans many pages, so a kill can cut it.
std::string OldContent()
{
    std::string str = "[App]\nnTarget=200\nnTargetSel=3\nbLimit=1\nnLimit=1000000\nnSort=0\n";
    for (int i = 0; i < 200; ++i)
        str += "[" + TargetSectionName(i) + "]\nstrName=old target " + std::to_string(i) +
               std::string(30, 'o') + "\ndwSector=" + std::to_string(1000 + i) + "\n";
    for (int i = 0; i < 1500; ++i)
        str += "; " + std::string(78, static_cast<char>('a' + i % 26)) + "\n";
    return str;
}

// The file's bytes; a missing file reads as empty.
std::string ReadAll(const fs::path& path)
{
    std::string str;
    bool bExists = false;
    ReadFileContents(path.string(), str, bExists);
    return str;
}

struct Places {
    fs::path folder, file, recovery;
    bool bUnprivileged;
};

// Starts the probe (settings_kill_probe.cpp) as a separate program, as the unprivileged user
// when asked and the tests run as root (through setpriv, as that user's session would run it);
// its standard output goes to fdOut when one is given, and with fdIn it waits for a byte there
// before it saves.
pid_t StartProbe(const char* pszMode, const Places& places, int fdOut, int fdIn = -1)
{
    std::vector<std::string> arrArgs;
    if (places.bUnprivileged && geteuid() == 0)
        arrArgs = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    arrArgs.insert(arrArgs.end(),
                   {BRIMLO_KILL_PROBE, pszMode, places.file.string(), places.recovery.string()});
    if (fdIn >= 0)
        arrArgs.emplace_back("wait");
    std::vector<char*> arrArgv;
    for (std::string& str : arrArgs)
        arrArgv.push_back(str.data());
    arrArgv.push_back(nullptr);
    // Killed at random, most runs never reach the exit where leaks would be counted; the other
    // tests count them on the same code.
    std::vector<std::string> arrEnvironment;
    bool bAsanOptions = false;
    for (char** p = environ; *p; ++p) {
        arrEnvironment.emplace_back(*p);
        if (arrEnvironment.back().rfind("ASAN_OPTIONS=", 0) == 0) {
            arrEnvironment.back() += ":detect_leaks=0";
            bAsanOptions = true;
        }
    }
    if (!bAsanOptions)
        arrEnvironment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> arrEnvp;
    for (std::string& str : arrEnvironment)
        arrEnvp.push_back(str.data());
    arrEnvp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fdOut >= 0)
        posix_spawn_file_actions_adddup2(&actions, fdOut, STDOUT_FILENO);
    if (fdIn >= 0)
        posix_spawn_file_actions_adddup2(&actions, fdIn, STDIN_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, arrArgv[0], &actions, nullptr, arrArgv.data(), arrEnvp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid)
{
    int nStatus = 0;
    if (pid < 0 || waitpid(pid, &nStatus, 0) != pid)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
}

// A start of the program: finishes or clears what a killed save left, reads the file. A start
// that must be the saving user's (its recovery copy is that user's alone) runs as the probe; any
// other runs here, which costs less than starting a program.
int NextStart(const Places& places)
{
    if (places.bUnprivileged && geteuid() == 0)
        return Wait(StartProbe("start", places, -1));
    SettingsFile file(places.file.string(), places.recovery.string());
    return file.Load() ? 0 : 1;
}

// Starts a save; returns its pid once it has loaded and changed the settings and is about to
// save, or -1. With pfdGo the save waits until a byte is written to *pfdGo.
pid_t StartSave(const Places& places, bool bGrow, int* pfdGo = nullptr)
{
    int fds[2], fdsGo[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    if (pfdGo && pipe2(fdsGo, O_CLOEXEC) != 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    const pid_t pid = StartProbe(bGrow ? "grow" : "shrink", places, fds[1], fdsGo[0]);
    close(fds[1]);
    if (pfdGo) {
        close(fdsGo[0]);
        *pfdGo = fdsGo[1];
    }
    char c = 0;
    const bool bReady = pid > 0 && read(fds[0], &c, 1) == 1;
    close(fds[0]);
    if (!bReady) {
        if (pfdGo)
            close(*pfdGo);
        Wait(pid);
        return -1;
    }
    return pid;
}

// Names in the folders besides the settings file and the recovery folder itself.
std::vector<std::string> Leftovers(const Places& places)
{
    std::vector<std::string> arr;
    for (const fs::path& folder : {places.folder, places.recovery}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path() != places.file && entry.path() != places.recovery)
                arr.push_back(entry.path().filename().string());
        }
    }
    return arr;
}

// The folders of one mode, and the old content with what an unkilled save of each kind makes
// of it.
class SettingsKillTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override;

    testing_folder::TempFolder temp;
    Places places;
    std::string strOld, strNew[2];
    double dSpread = 0;  // a little more than a save takes
};

void SettingsKillTest::SetUp()
{
    const bool bInPlace = GetParam();
    ASSERT_TRUE(temp.Ok());
    places = {temp / "program", temp / "program" / "Brimlo.ini", temp / "recovery", bInPlace};
    fs::create_directory(places.folder);
    fs::create_directory(places.recovery);
    strOld = OldContent();
    WriteAll(places.file, strOld);
    for (const fs::path& path : {places.folder, places.file, places.recovery})
        ASSERT_TRUE(testing_folder::GiveToChild(path));
    if (bInPlace) {
        ASSERT_EQ(chmod(places.folder.c_str(), 0555), 0);
    }
    // The bits must hold for the saving user, or the in-place case would prove nothing.
    const int nFolderWritable = testing_folder::RunUnprivileged(
        [&] { return access(places.folder.c_str(), W_OK) == 0 ? 1 : 0; });
    ASSERT_EQ(nFolderWritable, bInPlace ? 0 : 1);

    // Unkilled saves give the new contents, and how long a save takes, to spread the kills over.
    std::vector<double> arrSeconds;
    for (int nRun = 0; nRun < 6; ++nRun) {
        const bool bGrow = nRun % 2 == 0;
        WriteAll(places.file, strOld);
        const pid_t pid = StartSave(places, bGrow);
        const auto tStart = std::chrono::steady_clock::now();
        ASSERT_EQ(Wait(pid), 0);
        arrSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count());
        strNew[bGrow] = ReadAll(places.file);
        ASSERT_NE(strNew[bGrow], strOld);
    }
    ASSERT_GT(strNew[1].size(), strOld.size());
    ASSERT_LT(strNew[0].size(), strOld.size());
    std::sort(arrSeconds.begin(), arrSeconds.end());
    dSpread = arrSeconds[arrSeconds.size() / 2] * 1.25;
}

TEST_P(SettingsKillTest, KilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    const bool bInPlace = GetParam();
    std::mt19937 random(12);
    std::uniform_real_distribution<double> delay(0.0, dSpread);
    int nOld = 0, nNew = 0, nMended = 0;
    for (int nKill = 0; nKill < kKillsPerMode; ++nKill) {
        const bool bGrow = nKill % 2 == 0;
        WriteAll(places.file, strOld);
        const pid_t pid = StartSave(places, bGrow);
        ASSERT_GT(pid, 0);
        const double dSeconds = delay(random);
        const timespec ts{0, static_cast<long>(dSeconds * 1e9)};
        nanosleep(&ts, nullptr);
        kill(pid, SIGKILL);
        Wait(pid);
        const std::string strKilled = ReadAll(places.file);
        // Replacing switches in one rename; in place, the recovery copy mends at the next start.
        if (!bInPlace) {
            ASSERT_TRUE(strKilled == strOld || strKilled == strNew[bGrow])
                << "kill " << nKill << ": " << strKilled.size() << " bytes";
        }
        ASSERT_EQ(NextStart(places), 0);
        const std::string strNow = ReadAll(places.file);
        nMended += strKilled != strNow;
        if (strNow == strOld) {
            ++nOld;
        } else {
            ASSERT_TRUE(strNow == strNew[bGrow])
                << "kill " << nKill << " after " << dSeconds << " s: " << strNow.size() << " bytes";
            ++nNew;
        }
        ASSERT_EQ(Leftovers(places), std::vector<std::string>()) << "kill " << nKill;
    }
    // The kills fell before, during and after the save.
    EXPECT_GT(nOld, 0);
    EXPECT_GT(nNew, 0);
    std::printf("%d kills: %d old, %d new, %d mended at the next start (save %.2f ms)\n",
                kKillsPerMode, nOld, nNew, nMended, dSpread / 1.25 * 1000);
    chmod(places.folder.c_str(), 0755);
}

// Two programs that close at once (a session that ends) save one file together: the file ends
// whole, as one of them wrote it, with nothing left beside it.
TEST_P(SettingsKillTest, TwoSavesAtOnceLeaveOneWholeFile)
{
    constexpr int kRounds = 60;
    int nWritten[2] = {0, 0};
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        WriteAll(places.file, strOld);
        int fdGo[2] = {-1, -1};
        const pid_t pids[2] = {StartSave(places, true, &fdGo[0]),
                               StartSave(places, false, &fdGo[1])};
        ASSERT_GT(pids[0], 0);
        ASSERT_GT(pids[1], 0);
        for (const int fd : fdGo) {
            ASSERT_EQ(write(fd, "g", 1), 1);
            close(fd);
        }
        EXPECT_EQ(Wait(pids[0]), 0) << "round " << nRound;
        EXPECT_EQ(Wait(pids[1]), 0) << "round " << nRound;
        const std::string strNow = ReadAll(places.file);
        const bool bGrown = strNow == strNew[1];
        ASSERT_TRUE(bGrown || strNow == strNew[0])
            << "round " << nRound << ": " << strNow.size() << " bytes";
        ++nWritten[bGrown];
        ASSERT_EQ(Leftovers(places), std::vector<std::string>()) << "round " << nRound;
    }
    std::printf("%d rounds: the growing save last %d times, the shrinking one %d\n", kRounds,
                nWritten[1], nWritten[0]);
    chmod(places.folder.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Modes, SettingsKillTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InPlace" : "Replaced";
                         });

}  // namespace
