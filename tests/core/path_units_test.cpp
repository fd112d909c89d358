// Measuring files and folder trees: rounding per file, sums over trees, links (followed where
// dropped, held as links inside), the failures, long paths, counts that do not fit, folders a
// user cannot read, and how many folders are read at once.
#include "data/path_units.h"
#include "data/path_stat.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <grp.h>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "temp_tree.h"

namespace {

constexpr std::uint64_t kSector = 2048;

// One file (not a folder) measured on its own status alone, against which GetPathUnits is
// checked: its size in units, or kUnitsFailed. nShift is 1 to 31.
std::uint32_t GetFileUnits(const std::string& strPath, int nShift)
{
    PathBase base;
    struct stat st;
    if (nShift < 1 || nShift > 31 || !StatMeasuredPath(strPath, &base, &st, nullptr) ||
        S_ISDIR(st.st_mode))
        return kUnitsFailed;
    const std::uint64_t liUnits = UnitsOfLength(static_cast<std::uint64_t>(st.st_size), nShift);
    return liUnits < kUnitsFailed ? static_cast<std::uint32_t>(liUnits) : kUnitsFailed;
}

// One folder deeper, built with descriptors since the system refuses long paths whole: makes
// strName in the folder open on *pnFd, opens it in its place and appends it to *pstrPath.
void Descend(int* pnFd, std::string* pstrPath, const std::string& strName)
{
    ASSERT_EQ(mkdirat(*pnFd, strName.c_str(), 0755), 0);
    const int nNext = openat(*pnFd, strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(*pnFd);
    *pnFd = nNext;
    ASSERT_GE(nNext, 0);
    *pstrPath += "/" + strName;
}

TEST(PathUnitsTest, FilesRoundUpToWholeUnits)
{
    struct Case {
        std::uint64_t nLength;
        int nShift;
        std::uint32_t dwUnits;
    };
    const Case arrCases[] = {
        {0, 11, 0},    {1, 11, 1},         {2047, 11, 1}, {2048, 11, 1},
        {2049, 11, 2}, {1000000, 11, 489},  // 1000000 / 2048 = 488.28
        {4097, 12, 2}, {512, 9, 1},        {513, 9, 2},   {3, 1, 2},
    };
    TempTree tree;
    for (const Case& c : arrCases) {
        const std::string strName =
            "f" + std::to_string(c.nLength) + "_" + std::to_string(c.nShift);
        tree.File(strName, c.nLength);
        EXPECT_EQ(GetFileUnits(tree.Path(strName), c.nShift), c.dwUnits) << strName;
        EXPECT_EQ(GetPathUnits(tree.Path(strName), c.nShift), c.dwUnits) << strName;
    }
}

// Counts that reach the failure value fail instead of wrapping to the low 32 bits (an 8 TiB file
// would otherwise give 0 and be skipped as empty). Sparse files, so no space is used.
// Sizing reads as many folders at once as the cores the process may use, up to 4: pinned to one
// core (as taskset leaves it) it starts no second thread. Each case pins the test's thread to the
// first cores it may use, when it may use that many.
TEST(PathUnitsTest, SizingThreadsFollowTheCoresThisProcessMayUse)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    struct Case {
        int nCores;
        int nThreads;
    };
    const Case kCases[] = {{1, 1}, {2, 2}, {4, 4}, {6, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nCores) + " cores");
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int nCpu = 0, nLeft = c.nCores; nCpu < CPU_SETSIZE && nLeft > 0; ++nCpu) {
            if (CPU_ISSET(nCpu, &allowed)) {
                CPU_SET(nCpu, &pinned);
                --nLeft;
            }
        }
        if (CPU_COUNT(&pinned) < c.nCores)
            continue;  // the process may not use that many
        ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        EXPECT_EQ(DefaultSizingThreads(), c.nThreads);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
}

TEST(PathUnitsTest, CountsThatDoNotFitFail)
{
    struct Case {
        const char* pszName;
        std::vector<std::uint64_t> arrLengths;  // the files of one folder
        std::uint32_t dwUnits;
    };
    const Case arrCases[] = {
        {"largest_file", {0xFFFFFFFEull * kSector}, 0xFFFFFFFE},
        {"file_of_failure_value", {0xFFFFFFFFull * kSector}, kUnitsFailed},
        {"file_2p43_minus_1", {(1ull << 43) - 1}, kUnitsFailed},  // rounds up to 2^32
        {"largest_sum", {(1ull << 31) * kSector, ((1ull << 31) - 2) * kSector}, 0xFFFFFFFE},
        {"sum_of_2p32", {(1ull << 31) * kSector, (1ull << 31) * kSector}, kUnitsFailed},
    };
    TempTree tree;
    for (const Case& c : arrCases) {
        tree.Dir(c.pszName);
        for (std::size_t i = 0; i < c.arrLengths.size(); ++i) {
            const std::string strFile = std::string(c.pszName) + "/" + std::to_string(i);
            tree.File(strFile, c.arrLengths[i]);
            struct stat st;
            if (stat(tree.Path(strFile).c_str(), &st) != 0 ||
                static_cast<std::uint64_t>(st.st_size) != c.arrLengths[i])
                GTEST_SKIP() << "this file system does not hold sparse files of " << c.arrLengths[i]
                             << " bytes";
        }
        EXPECT_EQ(GetPathUnits(tree.Path(c.pszName), 11), c.dwUnits) << c.pszName;
        if (c.arrLengths.size() == 1) {
            EXPECT_EQ(GetFileUnits(tree.Path(std::string(c.pszName) + "/0"), 11), c.dwUnits);
        }
    }
}

// One tree, measured at several of its folders.
class PathUnitsTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        t.Dir("two");  // 1 + 2049 bytes: 1 + 2 units, not the 2 of their sum
        t.File("two/a", 1);
        t.File("two/b", 2049);
        t.Dir("empty");
        t.Dir("empties");
        t.Dir("empties/x");
        t.Dir("empties/x/y");
        t.Dir("empties/z");
        t.Dir("zeros");
        t.File("zeros/a", 0);
        t.File("zeros/b", 0);
        t.Dir("nested");
        t.File("nested/top", 4096);  // 2
        t.Dir("nested/l1");
        t.File("nested/l1/f", 1);  // 1
        t.Dir("nested/l1/l2");
        t.File("nested/l1/l2/f", 1000000);  // 489
        t.Dir("nested/l1/empty");
        t.Dir("dots");
        t.Dir("dots/.git");
        t.File("dots/.git/config", 10);  // 1
        t.Dir("dots/..x");
        t.File("dots/..x/f", 2048);  // 1
        t.Dir("dots/...");
        t.File("dots/.../f", 5000);  // 3
        t.File("dots/.hidden", 1);   // 1
        t.Dir("fifo_dir");
        t.File("fifo_dir/f", 1);
        ASSERT_EQ(mkfifo(t.Path("fifo_dir/fifo").c_str(), 0644), 0);  // opening it would block
        t.Dir("links");
        t.Link("links/to_file", "../two/b");              // 2
        t.Link("links/to_two", "../two");                 // 3
        t.Link("links/to_two_again", "../two");           // 3: reached twice, but not below itself
        t.Link("links/to_nested_abs", t.Path("nested"));  // 492
        t.Link("link_to_two", "two");
        t.Dir("dangling");
        t.File("dangling/f", 1);
        t.Link("dangling/gone", "nowhere");
        t.Link("dangling_link", "nowhere");
        t.Dir("cycle");
        t.File("cycle/f", 1);
        t.Dir("cycle/sub");
        t.Link("cycle/sub/up", "..");
        t.Dir("self");
        t.Link("self/me", ".");
        t.Dir("around");
        t.Dir("around/a");
        t.Dir("around/b");
        t.Link("around/a/to_b", "../b");
        t.Link("around/b/to_a", "../a");
        // 20 levels of two links each to the next: followed, 2^20 walks of the last level.
        for (int i = 0; i <= 20; ++i) {
            const std::string strLevel = "fan/l" + std::to_string(i);
            t.Dir(i == 0 ? "fan" : strLevel);
            t.File(strLevel + (i == 0 ? "_f" : "/f"), 1);
            if (i < 20) {
                const std::string strNext = (i == 0 ? "l1" : "../l" + std::to_string(i + 1));
                t.Link((i == 0 ? "fan/a" : strLevel + "/a"), strNext);
                t.Link((i == 0 ? "fan/b" : strLevel + "/b"), strNext);
            }
        }
    }
    TempTree t;
};

TEST_F(PathUnitsTreeTest, FoldersSumTheirFilesRoundedSizes)
{
    struct Case {
        const char* pszPath;
        std::uint32_t dwUnits;
    };
    const Case arrCases[] = {
        {"two", 3},
        {"empty", 0},
        {"empties", 0},
        {"zeros", 0},
        {"nested", 492},
        {"nested/l1", 490},
        {"dots", 6},      // only "." and ".." are skipped
        {"fifo_dir", 1},  // a FIFO counts its length, 0, and is never opened
        // A link inside a folder is held as a link (no data), as a copy or an image holds it;
        // a dropped link is what the user chose, and is followed.
        {"links", 0},
        {"links/to_file", 2},
        {"links/to_two", 3},
        {"link_to_two", 3},
        {"dangling", 1},  // a link to nothing costs nothing
        {"cycle", 1},     // a link back up is not entered
        {"cycle/sub", 0},
        {"self", 0},
        {"around", 0},
        {"fan", 21},  // one file per level, each level once
        {"two/", 3},
        {"two/.", 3},
        {"nested/l1/..", 492},
    };
    for (const Case& c : arrCases) {
        EXPECT_EQ(GetPathUnits(t.Path(c.pszPath), 11), c.dwUnits) << c.pszPath;
        EXPECT_EQ(GetPathUnits(t.Path(c.pszPath), 11, nullptr, 1), c.dwUnits) << c.pszPath;
    }
}

TEST_F(PathUnitsTreeTest, WhatCannotBeMeasuredFails)
{
    struct Case {
        const char* pszPath;
        const char* pszWhy;
        const char* pszFailed;  // the path the failure names; null where the order decides
        SizingError eError;
        int nErrno;
    };
    const Case arrCases[] = {
        {"missing", "no such path", "missing", SizingError::kSystem, ENOENT},
        {"dangling_link", "a link to nothing, dropped", "dangling_link", SizingError::kSystem,
         ENOENT},
        {"dangling/gone", "the same, inside a folder", "dangling/gone", SizingError::kSystem,
         ENOENT},
        {"", "an empty path", "", SizingError::kSystem, ENOENT},
    };
    for (const Case& c : arrCases) {
        const std::string strPath = *c.pszPath != '\0' ? t.Path(c.pszPath) : std::string();
        EXPECT_EQ(GetPathUnits(strPath, 11), kUnitsFailed) << c.pszWhy;
        for (int nThreads : {1, 4}) {
            SizingFailure failure;
            EXPECT_EQ(GetPathUnits(strPath, 11, nullptr, nThreads, &failure), kUnitsFailed)
                << c.pszWhy;
            if (c.pszFailed != nullptr) {
                EXPECT_EQ(failure.strPath, *c.pszFailed != '\0' ? t.Path(c.pszFailed) : "")
                    << c.pszWhy;
            }
            EXPECT_EQ(failure.eError, c.eError) << c.pszWhy;
            EXPECT_EQ(failure.nErrno, c.nErrno) << c.pszWhy;
        }
    }
    EXPECT_EQ(GetFileUnits(t.Path("two"), 11), kUnitsFailed) << "a folder is no file";
    EXPECT_EQ(GetFileUnits(t.Path("missing"), 11), kUnitsFailed);
    for (int nShift : {0, 32, -1})
        EXPECT_EQ(GetPathUnits(t.Path("two"), nShift), kUnitsFailed) << "shift " << nShift;
}

// A chain of folders whose paths pass PATH_MAX: measured from its top and through its own long
// path, with nothing cut.
TEST(PathUnitsTest, PathsLongerThanThePlatformLimit)
{
    TempTree tree;
    tree.Dir("top");
    const std::string strPiece(200, 'd');
    std::string strLong = tree.Path("top");
    int nFd = open(strLong.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(nFd, 0);
    for (int i = 0; i < 45; ++i)  // about 9000 bytes
        ASSERT_NO_FATAL_FAILURE(Descend(&nFd, &strLong, strPiece));
    const int nFile = openat(nFd, "leaf", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(nFile, 0);
    ASSERT_EQ(ftruncate(nFile, 4097), 0);  // 3 units
    close(nFile);
    ASSERT_EQ(symlinkat("..", nFd, "up"), 0);
    ASSERT_GT(strLong.size(), 2u * 4096);

    EXPECT_EQ(GetFileUnits(strLong + "/leaf", 11), 3u);
    EXPECT_EQ(GetPathUnits(strLong + "/leaf", 11), 3u);
    EXPECT_EQ(GetPathUnits(strLong + "/up/" + strPiece + "/leaf", 11), 3u) << "a link on the way";
    EXPECT_EQ(GetPathUnits(tree.Path("top"), 11), 3u) << "a link back up, deep down, not entered";
    ASSERT_EQ(unlinkat(nFd, "up", 0), 0);
    close(nFd);
    EXPECT_EQ(GetPathUnits(tree.Path("top"), 11), 3u);
    EXPECT_EQ(GetPathUnits(tree.Path("top"), 11, nullptr, 1), 3u);
    EXPECT_EQ(GetPathUnits(strLong, 11), 3u);
    EXPECT_EQ(GetFileUnits(strLong + "/missing", 11), kUnitsFailed);
    EXPECT_EQ(GetPathUnits(strLong + "/" + std::string(300, 'x'), 11), kUnitsFailed)
        << "a name longer than the system allows";
}

// A path over PATH_MAX is opened in pieces cut at a separator. Where a run of separators lies
// at the cut, the next piece must not start with one: it would be taken as absolute, and another
// file measured ("/leaf" here, which does not exist) instead of the path's own.
TEST(PathUnitsTest, ALongPathIsNeverCutIntoAnother)
{
    TempTree tree;
    std::string strLong = tree.Root();
    int nFd = open(strLong.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(nFd, 0);
    // Folders until the path is PATH_MAX - 2 bytes long: the cut then falls on the separator
    // right after it, the first of the run.
    while (strLong.size() < PATH_MAX - 2) {
        const std::size_t nLeft = PATH_MAX - 2 - strLong.size() - 1;  // for a name after a '/'
        const std::string strName(nLeft > 255 ? 200 : nLeft, 'd');    // NAME_MAX is 255
        ASSERT_NO_FATAL_FAILURE(Descend(&nFd, &strLong, strName));
    }
    ASSERT_EQ(strLong.size(), static_cast<std::size_t>(PATH_MAX - 2));
    const int nFile = openat(nFd, "leaf", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(nFile, 0);
    ASSERT_EQ(ftruncate(nFile, 100000), 0);  // 49 units
    close(nFile);
    close(nFd);
    for (const char* pszRun : {"/", "//", "///", "////"}) {
        const std::string strPath = strLong + pszRun + "leaf";
        EXPECT_EQ(GetPathUnits(strPath, 11), 49u) << pszRun;
        EXPECT_EQ(GetFileUnits(strPath, 11), 49u) << pszRun;
    }
    EXPECT_EQ(GetPathUnits(strLong + "//", 11), 49u) << "the folder itself";
}

// A folder mounted again below itself (a bind mount) is the one way left to reach a folder below
// itself, links being held as links: it fails as a cycle instead of being entered without end. The
// mount is made in a mount namespace of a child process of its own, so it goes with the child.
TEST(PathUnitsTest, AFolderMountedBelowItselfIsACycle)
{
    TempTree tree;
    tree.Dir("loop");
    tree.File("loop/f", 1);
    tree.Dir("loop/sub");
    tree.Dir("loop/sub/inner");
    enum { kCycle = 0, kNoNamespace = 100, kOther = 101 };
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(tree.Path("loop").c_str(), tree.Path("loop/sub/inner").c_str(), nullptr, MS_BIND,
                  nullptr) != 0)
            _exit(kNoNamespace);
        SizingFailure failure;
        const std::uint32_t dw = GetPathUnits(tree.Path("loop"), 11, nullptr, 4, &failure);
        _exit(dw == kUnitsFailed && failure.eError == SizingError::kCycle &&
                      failure.strPath == tree.Path("loop/sub/inner")
                  ? kCycle
                  : kOther);
    }
    int nWait = 0;
    ASSERT_EQ(waitpid(pid, &nWait, 0), pid);
    ASSERT_TRUE(WIFEXITED(nWait));
    if (WEXITSTATUS(nWait) == kNoNamespace)
        GTEST_SKIP() << "no mount namespace to be had (not root)";
    EXPECT_EQ(WEXITSTATUS(nWait), kCycle);
}

// Mount points of the kernel's own file systems on this machine, by type.
std::vector<std::pair<std::string, std::string>> PseudoMounts()
{
    std::vector<std::pair<std::string, std::string>> arrMounts;
    std::ifstream in("/proc/self/mountinfo");
    std::string strLine;
    while (std::getline(in, strLine)) {
        std::istringstream fields(strLine);
        std::string strId, strParent, strDev, strRoot, strMount;
        fields >> strId >> strParent >> strDev >> strRoot >> strMount;
        const std::size_t nDash = strLine.find(" - ");
        if (nDash == std::string::npos || strMount.find('\\') != std::string::npos)
            continue;  // a mount point with escaped characters is left out
        std::istringstream rest(strLine.substr(nDash + 3));
        std::string strType;
        rest >> strType;
        for (const char* pszType :
             {"proc", "sysfs", "cgroup", "cgroup2", "devtmpfs", "debugfs", "tracefs", "securityfs",
              "pstore", "bpf", "configfs", "efivarfs", "devpts", "mqueue"})
            if (strType == pszType)
                arrMounts.emplace_back(strType, strMount);
    }
    return arrMounts;
}

// Their links lead back into the whole tree and their sizes are made up: dropped, or through a
// dropped link, they fail at once instead of being walked for minutes. A link to them inside a
// folder is only a link.
TEST(PathUnitsTest, PseudoFileSystemsFailAtOnce)
{
    std::vector<std::pair<std::string, std::string>> arrCases = PseudoMounts();
    bool bProc = false;
    for (const auto& mount : arrCases)
        bProc = bProc || mount.first == "proc";
    ASSERT_TRUE(bProc) << "no /proc to test with";
    arrCases.emplace_back("a file on proc", "/proc/self/status");
    arrCases.emplace_back("a folder on proc", "/proc/self");
    TempTree tree;
    tree.Dir("to_proc");
    tree.File("to_proc/real", 1);
    tree.Link("to_proc/self", "/proc/self");  // a folder there, reached through a link
    tree.Dir("to_proc_file");
    tree.File("to_proc_file/real", 1);
    tree.Link("to_proc_file/status", "/proc/self/status");  // a file there
    tree.Link("proc_link", "/proc/self");
    tree.Link("proc_file_link", "/proc/self/status");
    arrCases.emplace_back("a dropped link to a folder on proc", tree.Path("proc_link"));
    arrCases.emplace_back("a dropped link to a file on proc", tree.Path("proc_file_link"));
    for (const auto& [strWhat, strPath] : arrCases) {
        for (int nThreads : {1, 4}) {
            SizingFailure failure;
            EXPECT_EQ(GetPathUnits(strPath, 11, nullptr, nThreads, &failure), kUnitsFailed)
                << strWhat << " " << strPath;
            EXPECT_EQ(failure.eError, SizingError::kPseudoFs) << strWhat << " " << strPath;
        }
    }
    EXPECT_EQ(GetPathUnits(tree.Path("to_proc"), 11), 1u);
    EXPECT_EQ(GetPathUnits(tree.Path("to_proc_file"), 11), 1u);
    // A file system that holds files, even one in memory, is measured.
    tree.Dir("real");
    tree.File("real/f", 2049);
    EXPECT_EQ(GetPathUnits(tree.Path("real"), 11), 2u);
    // tmpfs holds files: only devtmpfs, which reports itself as tmpfs as well, is refused.
    char szShm[] = "/dev/shm/brimlo-test-XXXXXX";
    const int nShm = mkstemp(szShm);
    if (nShm >= 0) {
        EXPECT_EQ(write(nShm, "x", 1), 1);
        close(nShm);
        EXPECT_EQ(GetPathUnits(szShm, 11), 1u);
        unlink(szShm);
    }
}

// Permission bits. Root ignores them, so as root the measuring runs in a child process that has
// become nobody (65534), and first proves that the bits now hold.
TEST(PathUnitsTest, WhatAUserMayNotReadFails)
{
    struct Case {
        const char* pszPath;
        std::uint32_t dwUnits;
        const char* pszFailed;  // what the failure names, once (not "locked//…/locked")
    };
    const Case arrCases[] = {
        {"secret", 2, ""},       // mode 000, but measuring never opens a file: it counts
        {"with_secret", 3, ""},  // a 1-byte file and the secret one
        {"locked", kUnitsFailed, "locked"},          // mode 000: cannot be read
        {"list_only", kUnitsFailed, "list_only/f"},  // mode 444: names listed, nothing measured
        {"mixed", kUnitsFailed, "mixed/locked"},     // a good file beside a locked folder
    };
    TempTree tree;
    ASSERT_EQ(chmod(tree.Root().c_str(), 0755), 0);
    tree.File("secret", 2049);
    tree.Dir("with_secret");
    tree.File("with_secret/ok", 1);
    tree.File("with_secret/secret", 2049);
    tree.Dir("locked");
    tree.File("locked/f", 1);
    tree.Dir("list_only");
    tree.File("list_only/f", 1);
    tree.Dir("mixed");
    tree.File("mixed/ok", 1);
    tree.Dir("mixed/locked");
    tree.File("mixed/locked/f", 1);
    for (const char* psz : {"secret", "with_secret/secret"})
        ASSERT_EQ(chmod(tree.Path(psz).c_str(), 0), 0);
    for (const char* psz : {"locked", "mixed/locked"})
        ASSERT_EQ(chmod(tree.Path(psz).c_str(), 0), 0);
    ASSERT_EQ(chmod(tree.Path("list_only").c_str(), 0444), 0);

    enum { kMeasured = 0, kCannotDrop = 100, kBitsIgnored = 101, kUnreachable = 102 };
    const auto measure = [&](int nOut) {
        const int nProbe = open(tree.Path("locked").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (nProbe >= 0)
            return kBitsIgnored;
        if (GetPathUnits(tree.Path("with_secret/ok"), 11) != 1)
            return kUnreachable;
        for (const Case& c : arrCases) {
            SizingFailure failure;
            const std::uint32_t dw = GetPathUnits(tree.Path(c.pszPath), 11, nullptr, 1, &failure);
            const std::string strFailed = dw == kUnitsFailed ? failure.strPath : std::string();
            const std::uint32_t arr[2] = {
                dw, strFailed == (*c.pszFailed != '\0' ? tree.Path(c.pszFailed) : "") ? 1u : 0u};
            if (write(nOut, arr, sizeof arr) != sizeof arr)
                return kUnreachable;
        }
        return kMeasured;
    };
    int arrPipe[2];
    ASSERT_EQ(pipe(arrPipe), 0);
    int nStatus = kMeasured;
    if (geteuid() != 0) {
        nStatus = measure(arrPipe[1]);
    } else {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(arrPipe[0]);
            if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                setresuid(65534, 65534, 65534) != 0)
                _exit(kCannotDrop);
            _exit(measure(arrPipe[1]));
        }
        int nWait = 0;
        ASSERT_EQ(waitpid(pid, &nWait, 0), pid);
        ASSERT_TRUE(WIFEXITED(nWait));
        nStatus = WEXITSTATUS(nWait);
    }
    close(arrPipe[1]);
    if (nStatus == kCannotDrop)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";
    ASSERT_NE(nStatus, kBitsIgnored) << "permission bits do not hold for this user";
    ASSERT_NE(nStatus, kUnreachable) << "the temporary folder is not reachable for this user";
    ASSERT_EQ(nStatus, kMeasured);
    for (const Case& c : arrCases) {
        std::uint32_t arr[2] = {0, 0};
        ASSERT_EQ(read(arrPipe[0], arr, sizeof arr), static_cast<ssize_t>(sizeof arr));
        EXPECT_EQ(arr[0], c.dwUnits) << c.pszPath;
        EXPECT_EQ(arr[1], 1u) << c.pszPath << ": the failure names another path";
    }
    close(arrPipe[0]);
}

}  // namespace
