#include <gtest/gtest.h>

#include <ostream>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <dirent.h>

#include "cli/cli_language.h"
#include "data/image_charge.h"
#include "data/path_units.h"
#include "image/image_writer.h"
#include "cli_run.h"
#include "image_pool.h"
#include "search/search_start.h"
#include "temp_tree.h"

namespace {

struct CliCase {
    const char* pszCase;
    const char* pszArgs;
    int nStatus;
    const char* pszOut;      // whole standard output
    const char* pszErrPart;  // a part of standard error
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CliCase& c, std::ostream* os)
{
    *os << c.pszCase;
}

const CliCase kCases[] = {
    {"results", "--sectors 6,5,5,4 --target 10", 0,
     "0\t10\t2\t1,4\n1\t10\t2\t2,3\n2\t9\t2\t2,4\n3\t9\t2\t3,4\n", ""},
    // Rows name items by data-list row, not by position: rows 2 and 4 forced (V 5, X 5 ...).
    {"forced_rows", "--sectors 3,5,2,5,4 --target 10 --force 3,5", 0, "0\t9\t3\t3,5,1\n", ""},
    {"limit", "--sectors 6,5,5,4 --target 10 --limit 2", 0, "0\t10\t2\t1,4\n1\t10\t2\t2,3\n", ""},
    {"count", "--sectors 10,9,8,7,6,5,4,3 --target 20 --count", 0, "28\n", ""},
    {"no_result", "--sectors 5,5 --target 3", 0, "", ""},
    // The fullest fill and its rows in stored order; then whether it is proven.
    {"best", "--sectors 10,9,8,7,6,5,4,3 --target 20 --best", 0, "20\t3\t1,4,8\nexact\n", ""},
    {"best_forced", "--sectors 3,5,2,5,4 --target 10 --force 3,5 --best", 0, "9\t3\t3,5,1\nexact\n",
     ""},
    {"best_nothing_fits", "--sectors 5,5 --target 3 --best", 6, "",
     "brimlo-search: --best: no combination fits the target\n"},
    {"count_all", "--sectors 10,9,8,7,6,5,4,3 --target 20 --count-all", 0, "28\n", ""},
    {"count_all_too_large", "--sectors 20000000,5 --target 16777217 --count-all", 2, "",
     "--count-all: cannot count"},
    {"best_and_count", "--sectors 6,5 --target 5 --best --count", 2, "",
     "brimlo-search: --best: cannot be given with --count\n"},
    // Plans: 5 + 5 and 4 + 3 + 3, where first-fit decreasing needs three discs.
    {"plan", "--sectors 5,5,4,3,3 --target 10 --plan", 0,
     "0\t10\t2\t1,2\n1\t10\t3\t3,4,5\nbound\t2\tdiscs\t2\toptimal\n", ""},
    // The forced rows 7 and 1 share the first disc; rows are listed in the search's order.
    {"plan_forced", "--sectors 6,6,6,4,4,4,1 --target 10 --force 7,1 --plan", 0,
     "0\t7\t2\t1,7\n1\t10\t2\t3,4\n2\t10\t2\t2,5\n3\t4\t1\t6\nbound\t4\tdiscs\t4\toptimal\n", ""},
    // Above the bound and proven: no two rows of 6 share a disc; six 4s and two 3s need the search.
    {"plan_above_bound", "--sectors 6,6,6 --target 10 --plan", 0,
     "0\t6\t1\t1\n1\t6\t1\t2\n2\t6\t1\t3\nbound\t2\tdiscs\t3\toptimal\n", ""},
    {"plan_searched_proof", "--sectors 4,4,4,4,4,4,3,3 --target 10 --plan", 0,
     "0\t10\t3\t1,7,8\n1\t8\t2\t2,3\n2\t8\t2\t4,5\n3\t4\t1\t6\nbound\t3\tdiscs\t4\toptimal\n", ""},
    // A row above the target is named and left out (status 7); data below the target is one disc.
    {"plan_row_too_large", "--sectors 3,12,4 --target 10 --plan", 7,
     "0\t7\t2\t3,1\nbound\t1\tdiscs\t1\toptimal\n", "row 2: larger than the target, left out"},
    {"plan_forced_over_target", "--sectors 6,5 --target 10 --force 1,2 --plan", 2, "",
     "選択データの合計が目標を超えています。"},
    {"plan_and_best", "--sectors 6,5 --target 5 --plan --best", 2, "",
     "brimlo-search: --best: cannot be given with --plan\n"},
    {"data_below_target", "--sectors 5,4 --target 10", 2, "", "データの合計が目標以下です。"},
    {"forced_over_target", "--sectors 6,5,5 --target 10 --force 1,2", 2, "",
     "選択データの合計が目標を超えています。"},
    {"target_0", "--sectors 6,5 --target 0", 2, "", "--target: 0 is no target"},
    {"limit_0", "--sectors 6,5 --target 5 --limit 0", 2, "", "--limit: below 1: 0"},
    {"limit_negative", "--sectors 6,5 --target 5 --limit -3", 2, "", "--limit: below 1: -3"},
    // A malformed line names the option at fault and the value it refused.
    {"size_0", "--sectors 6,0 --target 5", 2, "", "--sectors: out of range (1 to 4294967295): 0"},
    {"size_above_32_bits", "--sectors 4294967296 --target 5", 2, "",
     "--sectors: out of range (1 to 4294967295): 4294967296"},
    {"not_a_number", "--sectors 6,x --target 5", 2, "", "--sectors: not a number: x\n"},
    {"empty_entry", "--sectors 6,,5 --target 5", 2, "", "--sectors: empty entry: 6,,5"},
    {"signed_size", "--sectors +6 --target 5", 2, "", "--sectors: not a number: +6"},
    {"target_not_a_number", "--sectors 6 --target x", 2, "", "--target: not a number: x"},
    {"target_above_32_bits", "--sectors 6 --target 4294967296", 2, "",
     "--target: out of range (0 to 4294967295): 4294967296"},
    {"target_without_value", "--sectors 6 --target", 2, "", "--target: needs a value (T)"},
    {"limit_not_a_number", "--sectors 6,5 --target 5 --limit -x", 2, "",
     "--limit: not a number: -x"},
    {"limit_above_int", "--sectors 6,5 --target 5 --limit 2147483648", 2, "",
     "--limit: out of range (-2147483648 to 2147483647): 2147483648"},
    {"limit_lowest_int", "--sectors 6,5 --target 5 --limit -2147483648", 2, "",
     "--limit: below 1: -2147483648"},
    // The limit is checked whatever the mode, also where it changes nothing.
    {"limit_0_best", "--sectors 6,5 --target 5 --best --limit 0", 2, "", "--limit: below 1: 0"},
    {"limit_0_count_all", "--sectors 6,5 --target 5 --count-all --limit -1", 2, "",
     "--limit: below 1: -1"},
    {"limit_0_list", "--list / --limit 0", 2, "", "--limit: below 1: 0"},
    {"sectors_twice", "--sectors 6 --sectors 5 --target 5", 2, "", "--sectors: given twice"},
    {"missing_target", "--sectors 6,5", 2, "", "--target: needed to search"},
    {"unknown_option", "--sectors 6 --target 5 --fast 1", 2, "", "--fast: unknown option"},
    {"force_out_of_range", "--sectors 6,5 --target 5 --force 3", 2, "",
     "--force: no such row: 3 (--sectors gives 2)"},
    {"sectors_and_paths", "--sectors 6 --target 5 /tmp", 2, "",
     "--sectors: cannot be given with paths (/tmp)"},
    {"list_of_sectors", "--list --sectors 6", 2, "", "--list: takes paths, not --sectors"},
    {"no_rows", "--target 5", 2, "", "no data rows"},
    {"error_points_to_help", "--fast", 2, "", "Try 'brimlo-search --help'"},
};

class CliCases : public testing::TestWithParam<CliCase> {};

TEST_P(CliCases, PrintsResultsOrRefuses)
{
    const CliCase& c = GetParam();
    const RunOutput out = RunCli(c.pszArgs);
    EXPECT_EQ(out.nStatus, c.nStatus) << out.strErr;
    EXPECT_EQ(out.strOut, c.pszOut);
    EXPECT_NE(out.strErr.find(c.pszErrPart), std::string::npos) << out.strErr;
}

INSTANTIATE_TEST_SUITE_P(, CliCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszCase); });

TEST(Cli, HelpAndVersionWinOverTheRestOfTheLine)
{
    const struct {
        const char* pszArgs;
        const char* pszOutStart;
    } cases[] = {
        {"--help", "Usage: brimlo-search "},
        {"-h", "Usage: brimlo-search "},
        {"--sectors x --fast --help", "Usage: brimlo-search "},
        {"--version", "brimlo-search " BRIMLO_VERSION "\n"},
        {"--target 0 --version", "brimlo-search " BRIMLO_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const RunOutput out = RunCli(c.pszArgs);
        EXPECT_EQ(out.nStatus, 0) << c.pszArgs;
        EXPECT_EQ(out.strOut.rfind(c.pszOutStart, 0), 0u) << c.pszArgs << "\n" << out.strOut;
        EXPECT_EQ(out.strErr, "") << c.pszArgs;
    }
    EXPECT_EQ(RunCli("--version").strOut, "brimlo-search " BRIMLO_VERSION "\n");

    // The help names the exit statuses and keeps to 79 columns however long an option's line.
    const std::string strHelp = RunCli("--help").strOut;
    EXPECT_NE(strHelp.find("\nExit status:\n  0  "), std::string::npos) << strHelp;
    std::size_t nLineStart = 0;
    for (std::size_t nEnd; (nEnd = strHelp.find('\n', nLineStart)) != std::string::npos;
         nLineStart = nEnd + 1)
        EXPECT_LE(nEnd - nLineStart, 79u) << strHelp.substr(nLineStart, nEnd - nLineStart);

    // After "--" a "--help" is a path like any other.
    const RunOutput path = RunCli("--list -- --help");
    EXPECT_EQ(path.nStatus, 0);
    EXPECT_EQ(path.strOut, "");
    EXPECT_NE(path.strErr.find("--help: リストへの登録に失敗しました。"), std::string::npos);
}

// Whatever the output, a standard output that takes none of it is an error: results are lost.
TEST(Cli, OutputThatCannotBeWrittenIsAnError)
{
    const char* const kArgs[] = {
        "--sectors 6,5,5,4 --target 10",
        "--sectors 10,9,8,7,6,5,4,3 --target 20 --count",
        "--sectors 10,9,8,7,6,5,4,3 --target 20 --best",
        "--sectors 5,5,4,3,3 --target 10 --plan",
        "--list " BRIMLO_EN_TS,
        "--help",
        "--version",
        // Far more than any buffer: the first failure stops the writing.
        "--sectors 3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3 --target 30",
    };
    for (const char* pszArgs : kArgs) {
        const RunOutput out = RunCli(std::string(pszArgs) + " >/dev/full");
        EXPECT_EQ(out.nStatus, 2) << pszArgs;
        EXPECT_EQ(out.strErr, "brimlo-search: standard output: No space left on device\n")
            << pszArgs;
    }
    // A closed standard output too.
    const RunOutput closed = RunCli("--sectors 6,5,5,4 --target 10 >&-");
    EXPECT_EQ(closed.nStatus, 2);
    EXPECT_NE(closed.strErr.find("brimlo-search: standard output: "), std::string::npos);
}

// A name's tab, newline and backslash would break the line and field format: they are escaped,
// in the listing and in the messages that name a path.
TEST(Cli, NamesAreEscapedWhereverTheyArePrinted)
{
    TempTree tree;
    tree.Dir("d");
    tree.File("d/tab\there", 1);
    tree.File("d/new\nline", 2049);
    tree.File("d/back\\slash", 4097);
    const std::string strDir = tree.Path("d");
    const std::string strArgs = "'" + strDir + "/tab\there' '" + strDir + "/new\nline' '" + strDir +
                                "/back\\slash' '" + strDir + "/gone\tfile'";
    const RunOutput list = RunCli("--list " + strArgs);
    EXPECT_EQ(list.nStatus, 0) << list.strErr;
    EXPECT_EQ(list.strOut, "tab\\there\t1\t" + strDir + "/tab\\there\n" + "new\\nline\t2\t" +
                               strDir + "/new\\nline\n" + "back\\\\slash\t3\t" + strDir +
                               "/back\\\\slash\n");
    EXPECT_NE(list.strErr.find(strDir + "/gone\\tfile: リストへの登録に失敗しました。 (" + strDir +
                               "/gone\\tfile: No such file or directory)\n"),
              std::string::npos)
        << list.strErr;
    const RunOutput plan = RunCli("--plan --target 2 " + strArgs);
    EXPECT_NE(plan.strErr.find(strDir + "/back\\\\slash: larger than the target, left out\n"),
              std::string::npos)
        << plan.strErr;
}

// The messages follow the window's choice of language; the command line's own words stay English.
TEST(Cli, MessagesSpeakTheLanguageTheWindowWould)
{
    const struct {
        const char* pszEnv;
        bool bEnglish;
    } kCases[] = {
        {"LANG=en_US.UTF-8", true},
        {"LANG=ja_JP.UTF-8", false},
        {"", false},
        {"LANG=ja_JP.UTF-8 LANGUAGE=en", true},
        {"LANGUAGE=ja:en", false},
        {"LANG=de_DE.UTF-8 LANGUAGE=de:en", true},
        {"LANG=de_DE.UTF-8", false},
        {"LC_ALL=C LANGUAGE=en", false},
        {"LC_ALL=C.UTF-8 LANG=en_US.UTF-8", false},
        {"LANG=POSIX LANGUAGE=en", false},
        {"LC_MESSAGES=en_GB.UTF-8 LANG=ja_JP.UTF-8", true},
        {"LC_ALL=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8", false},
    };
    for (const auto& c : kCases) {
        const std::string strEnv =
            std::string("env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE ") + c.pszEnv + " ";
        const RunOutput out = RunCli("--sectors 5,4 --target 10", strEnv);
        EXPECT_EQ(out.nStatus, 2);
        EXPECT_EQ(out.strErr,
                  std::string("brimlo-search: ") +
                      (c.bEnglish ? "The total of the data is no larger than the target."
                                  : "データの合計が目標以下です。") +
                      "\n")
            << c.pszEnv;
    }
}

// The English the command line keeps for the core's texts is the window's translation.
TEST(Cli, EnglishMessagesAreTheWindowsTranslation)
{
    std::ifstream in(BRIMLO_EN_TS);
    const std::string strTs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(strTs.empty());
    for (const UiText& text : {kTextTooManyRows, kTextDataBelowTarget, kTextForcedOverTarget,
                               kTextOutOfMemory, kTextRegisterFailed}) {
        SCOPED_TRACE(text.pszSource);
        const std::size_t nContext =
            strTs.find(std::string("<name>") + text.pszContext + "</name>");
        ASSERT_NE(nContext, std::string::npos);
        const std::size_t nSource =
            strTs.find(std::string("<source>") + text.pszSource + "</source>", nContext);
        ASSERT_NE(nSource, std::string::npos);
        const std::size_t nStart = strTs.find("<translation>", nSource) + 13;
        const std::string strTranslation =
            strTs.substr(nStart, strTs.find("</translation>", nStart) - nStart);
        ASSERT_NE(EnglishOf(text), nullptr);
        EXPECT_EQ(EnglishOf(text), strTranslation);
    }
}

TEST(Cli, TooManyRowsIsRefusedAsInTheWindow)
{
    std::string strSizes = "1";
    for (int k = 1; k < 255; ++k)
        strSizes += ",1";
    const RunOutput out = RunCli("--sectors " + strSizes + " --target 3 --count");
    EXPECT_EQ(out.nStatus, 2);
    EXPECT_NE(out.strErr.find("処理データ数が多すぎます。254以下にしてください。"),
              std::string::npos);

    const RunOutput ok = RunCli("--sectors " + strSizes.substr(2) + " --target 254 --count");
    EXPECT_EQ(ok.nStatus, 0);
    EXPECT_EQ(ok.strOut, "1\n");
}

TEST(Cli, PathsBecomeRowsAsDropsDo)
{
    const TempTree tree;
    ASSERT_FALSE(tree.Root().empty());
    const std::string strDir = tree.Root();
    ASSERT_EQ(mkdir((strDir + "/folder").c_str(), 0755), 0);
    std::ofstream(strDir + "/folder/a") << std::string(5000, 'x');  // 3 sectors
    std::ofstream(strDir + "/folder/b") << "y";                     // 1 sector
    std::ofstream(strDir + "/one") << std::string(2048, 'z');       // 1 sector
    std::ofstream(strDir + "/empty");                               // 0: left out
    ASSERT_EQ(mkdir((strDir + "/broken").c_str(), 0755), 0);  // a good file, a link to nothing
    std::ofstream(strDir + "/broken/good") << "g";
    ASSERT_EQ(symlink("nowhere", (strDir + "/broken/gone").c_str()), 0);
    // Arguments 1 to 5; a separator at the end is dropped, as the window drops it.
    const std::string strPaths = strDir + "/folder/ " + strDir + "/missing " + strDir + "/empty " +
                                 strDir + "/one " + strDir + "/broken";

    // The link inside "broken" is held as a link: no data, no failure.
    const RunOutput list = RunCli("--list " + strPaths);
    EXPECT_EQ(list.nStatus, 0);
    EXPECT_EQ(list.strOut, "folder\t4\t" + strDir + "/folder\none\t1\t" + strDir +
                               "/one\nbroken\t1\t" + strDir + "/broken\n");
    EXPECT_NE(list.strErr.find(strDir + "/missing: リストへの登録に失敗しました。 (" + strDir +
                               "/missing: No such file or directory)\n"),
              std::string::npos)
        << list.strErr;
    EXPECT_NE(list.strErr.find("\nbrimlo-search: left out, as they hold no data (empty files or "
                               "folders): " +
                               strDir + "/empty\n"),
              std::string::npos)
        << list.strErr;

    // Items are numbered by their arguments, so the paths left out shift nothing.
    const RunOutput found = RunCli("--target 5 " + strPaths);
    EXPECT_EQ(found.nStatus, 0);
    EXPECT_EQ(found.strOut, "0\t5\t2\t1,4\n1\t5\t2\t1,5\n2\t2\t2\t4,5\n");
    const RunOutput forced = RunCli("--target 5 --force 4 " + strPaths);
    EXPECT_EQ(forced.nStatus, 0) << forced.strErr;
    EXPECT_EQ(forced.strOut, "0\t5\t2\t4,1\n1\t2\t2\t4,5\n");
    for (const char* pszForce : {"2", "3", "1,3"}) {  // missing, empty
        const RunOutput refused =
            RunCli("--target 5 --force " + std::string(pszForce) + " " + strPaths);
        EXPECT_EQ(refused.nStatus, 2) << pszForce;
        EXPECT_EQ(refused.strOut, "") << pszForce;
        EXPECT_NE(refused.strErr.find(" is empty or cannot be measured"), std::string::npos)
            << pszForce << ": " << refused.strErr;
    }
    EXPECT_EQ(RunCli("--target 5 --force 6 " + strPaths).nStatus, 2) << "no sixth path";

    // A plan splits a folder larger than the target (a on one disc, b beside one and broken),
    // names a file too large by its path below its argument, and its items by their arguments.
    const RunOutput plan = RunCli("--plan --target 3 " + strPaths);
    EXPECT_EQ(plan.nStatus, 0) << plan.strErr;
    EXPECT_EQ(plan.strOut, "0\t3\t1\t1\n1\t3\t3\t4,5,1\nbound\t2\tdiscs\t2\toptimal\nsplit\t1\n");
    const RunOutput planForced = RunCli("--plan --target 5 --force 4 " + strPaths);
    EXPECT_EQ(planForced.nStatus, 0) << planForced.strErr;
    EXPECT_EQ(planForced.strOut, "0\t5\t2\t4,1\n1\t1\t1\t5\nbound\t2\tdiscs\t2\toptimal\n");
    const RunOutput tooLarge = RunCli("--plan --target 2 " + strPaths);
    EXPECT_EQ(tooLarge.nStatus, 7);
    EXPECT_EQ(tooLarge.strOut, "0\t2\t2\t4,1\n1\t1\t1\t5\nbound\t2\tdiscs\t2\toptimal\nsplit\t1\n");
    EXPECT_NE(tooLarge.strErr.find(strDir + "/folder/a: larger than the target, left out"),
              std::string::npos)
        << tooLarge.strErr;
}

// A folder of 2000 files given 40000 times: 80 million files to measure, far more than a minute.
// Ctrl+C must stop it at once, with a status of its own; a measuring that went on would hit the
// watchdog instead.
TEST(Cli, InterruptStopsTheMeasuring)
{
    const TempTree tree;
    ASSERT_FALSE(tree.Root().empty());
    const std::string strDir = tree.Root();
    ASSERT_EQ(mkdir((strDir + "/F").c_str(), 0755), 0);
    for (int i = 0; i < 2000; ++i)
        std::ofstream(strDir + "/F/" + std::to_string(i)) << "x";
    std::vector<std::string> arrArgs = {BRIMLO_SEARCH_BIN, "--list"};
    arrArgs.resize(arrArgs.size() + 40000, "F");
    std::vector<char*> arrArgv;
    for (std::string& str : arrArgs)
        arrArgv.push_back(str.data());
    arrArgv.push_back(nullptr);
    const std::string strErr = strDir + "/stderr";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int nErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(nErr, 2);
        if (chdir(strDir.c_str()) != 0)
            _exit(126);
        execv(BRIMLO_SEARCH_BIN, arrArgv.data());
        _exit(127);
    }
    // Interrupted once it catches the signal, which it does only while it measures.
    const std::string strStatus = "/proc/" + std::to_string(pid) + "/status";
    bool bCaught = false;
    for (int i = 0; i < 60000 && !bCaught; ++i) {
        std::ifstream in(strStatus);
        std::string strLine;
        while (std::getline(in, strLine))
            if (strLine.rfind("SigCgt:", 0) == 0)
                bCaught = (std::stoull(strLine.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
        if (!bCaught)
            usleep(1000);
    }
    EXPECT_TRUE(bCaught) << "never measured";
    kill(pid, SIGINT);
    int nWait = 0;
    pid_t nEnded = 0;
    for (int i = 0; i < 600 && nEnded == 0; ++i) {  // a watchdog of a minute, not a measure
        nEnded = waitpid(pid, &nWait, WNOHANG);
        if (nEnded == 0)
            usleep(100000);
    }
    if (nEnded == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &nWait, 0);
        ADD_FAILURE() << "the measuring went on after Ctrl+C";
    } else {
        ASSERT_TRUE(WIFEXITED(nWait)) << "killed by the signal instead of stopping";
        EXPECT_EQ(WEXITSTATUS(nWait), 130);
        std::ifstream in(strErr);
        const std::string strText((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        EXPECT_NE(strText.find("interrupted"), std::string::npos) << strText;
    }
}

// --filesystem charges the items and takes the image's fixed part from the target; --image writes
// the chosen combination and prints the image's size, which is what xorriso measures for it.
// What only the Rock Ridge tree can hold is named on standard error, and the image is written.
TEST(Cli, ImageNamesWhatJolietLacks)
{
    TempTree tree;
    tree.Dir("box");
    tree.File("box/a", 5000);
    ASSERT_EQ(mkfifo(tree.Path("box/fifo").c_str(), 0644), 0);
    tree.File("large", 1000000);  // left out: the box alone fits
    const RunOutput image = RunCli("--filesystem --target 195 --image " + tree.Path("box.iso") +
                                   " " + tree.Path("box") + " " + tree.Path("large"));
    EXPECT_EQ(image.nStatus, 0) << image.strErr;
    EXPECT_NE(image.strErr.find("Joliet (what Windows reads) lacks 1 entry of the image"),
              std::string::npos)
        << image.strErr;
    EXPECT_NE(image.strErr.find(":\n/box/fifo\n"), std::string::npos) << image.strErr;
}

TEST(Cli, FilesystemSearchAndImage)
{
    TempTree tree;
    tree.Dir("folder");
    tree.File("folder/a", 5000);
    tree.File("folder/b", 1);
    tree.File("one", 2048);
    tree.File("-two", 4097);
    const std::string strPaths =
        tree.Path("folder") + " " + tree.Path("one") + " " + tree.Path("-two");

    const RunOutput list = RunCli("--filesystem --list " + strPaths);
    ASSERT_EQ(list.nStatus, 0) << list.strErr;
    // folder: 4 data + 2 directory sectors + its share; the files: data + their share.
    EXPECT_EQ(list.strOut, "folder\t7\t" + tree.Path("folder") + "\none\t2\t" + tree.Path("one") +
                               "\n-two\t4\t" + tree.Path("-two") + "\n");

    const RunOutput best = RunCli("--filesystem --target 194 --best " + strPaths);
    EXPECT_EQ(best.strOut, "194\t3\t1,3,2\nexact\n");  // 181 + 7 + 4 + 2
    const RunOutput some = RunCli("--filesystem --target 192 " + strPaths);
    EXPECT_EQ(some.strOut, "0\t192\t2\t1,3\n1\t190\t2\t1,2\n2\t187\t2\t3,2\n");

    const std::string strImage = tree.Path("disc.iso");
    const RunOutput image =
        RunCli("--filesystem --target 194 --image " + strImage + " " + strPaths);
    EXPECT_EQ(image.nStatus, 0) << image.strErr;
    const ImageResult measured =
        MeasureImage(ImageItemsOfPaths({tree.Path("folder"), tree.Path("one"), tree.Path("-two")}));
    EXPECT_EQ(image.strOut, std::to_string(measured.liSectors) + "\n");
    const RunOutput second =
        RunCli("--filesystem --target 192 --index 1 --image " + strImage + " " + strPaths);
    EXPECT_EQ(second.nStatus, 0) << second.strErr;
    EXPECT_EQ(
        second.strOut,
        std::to_string(
            MeasureImage(ImageItemsOfPaths({tree.Path("folder"), tree.Path("one")})).liSectors) +
            "\n");
    EXPECT_NE(
        RunCli("--filesystem --sectors 5,4 --target 200").strErr.find("--filesystem takes paths"),
        std::string::npos);

    const struct {
        const char* pszArgs;
        const char* pszEnv;
        int nStatus;
        const char* pszErrPart;
    } kRefusals[] = {
        {"--filesystem --target 181", "", 2, "fixed part"},
        {"--filesystem --target 192 --index 9 --image /dev/null/x", "", 2, "no result"},
        {"--target 10 --index 0", "", 2, "--index goes with --image"},
        {"--filesystem --target 194 --image /nonexistent-folder/x.iso", "", 5,
         "folder of FILE cannot be used: No such file"},
        {"--filesystem --target 194 --image x.iso", "PATH=/nonexistent ", 4, "needs xorriso"},
    };
    for (const auto& c : kRefusals) {
        const RunOutput out = RunCli(std::string(c.pszArgs) + " " + strPaths, c.pszEnv);
        EXPECT_EQ(out.nStatus, c.nStatus) << c.pszArgs << ": " << out.strErr;
        EXPECT_NE(out.strErr.find(c.pszErrPart), std::string::npos)
            << c.pszArgs << ": " << out.strErr;
    }
    // The rest works without xorriso.
    EXPECT_EQ(RunCli("--filesystem --target 194 --best " + strPaths, "PATH=/nonexistent ").nStatus,
              0);
}

// The 30 files of the standard set (as sparse files): with --filesystem, the exact best fill of a
// DVD-R makes an image that fits it, within a sector per item and four of the charge.
TEST(Cli, FilesystemBestFillOfThirtyFilesFitsADvd)
{
    const std::uint64_t kBytes[] = {
        654380630, 514998025, 640893858, 614259939, 577097524, 179303304, 702744133, 318024303,
        663744045, 301336006, 239675423, 845428079, 417847315, 188160919, 834280298, 352628244,
        75299714,  759879420, 684759181, 749745703, 523357425, 809653080, 690942825, 584042938,
        96145853,  376462075, 623315449, 644754220, 281475220, 234830878};
    TempTree tree;
    std::string strPaths;
    std::vector<std::string> arrPaths;
    for (std::size_t i = 0; i < 30; ++i) {
        const std::string strName = "video" + std::to_string(i) + ".mpg";
        tree.File(strName, kBytes[i]);
        arrPaths.push_back(tree.Path(strName));
        strPaths += " " + arrPaths.back();
    }
    const RunOutput best = RunCli("--filesystem --target 2298496 --best" + strPaths);
    ASSERT_EQ(best.nStatus, 0) << best.strErr;
    EXPECT_NE(best.strOut.find("\nexact\n"), std::string::npos);
    const unsigned long long liTotal = std::stoull(best.strOut);
    const std::size_t nTab = best.strOut.find('\t');
    const int nCount = std::stoi(best.strOut.substr(nTab + 1));
    std::vector<std::string> arrChosen;
    std::string strRows = best.strOut.substr(best.strOut.find('\t', nTab + 1) + 1);
    strRows = strRows.substr(0, strRows.find('\n'));
    for (std::size_t nPos = 0; nPos < strRows.size();) {
        const std::size_t nComma = strRows.find(',', nPos);
        arrChosen.push_back(arrPaths[std::stoul(strRows.substr(nPos, nComma - nPos)) - 1]);
        nPos = nComma == std::string::npos ? strRows.size() : nComma + 1;
    }
    ASSERT_EQ(static_cast<int>(arrChosen.size()), nCount);
    const ImageResult image = MeasureImage(ImageItemsOfPaths(arrChosen));
    ASSERT_EQ(image.eStatus, ImageStatus::kOk) << image.strMessage;
    EXPECT_LE(liTotal, 2298496u);
    EXPECT_LE(image.liSectors, liTotal);
    EXPECT_LE(liTotal, image.liSectors + arrChosen.size() + 4);
}

// Every write takes the image's exact size first: one sector over the target writes nothing and
// says both sizes, with the filesystem option or without it (where the items' sum fits).
TEST(Cli, ImageOneSectorOverTheTargetIsRefused)
{
    TempTree tree;
    tree.File("a", 1000 * 2048);
    tree.File("b", 900 * 2048);
    const std::uint64_t liImage = MeasureImage(ImageItemsOfPaths({tree.Path("a")})).liSectors;
    ASSERT_GT(liImage, 1000u);
    const std::string strPaths = tree.Path("a") + " " + tree.Path("b");
    const std::string strImage = tree.Path("x.iso");
    // The best fill is a alone (1000 of 1900 sectors), whose image is liImage.
    const RunOutput over =
        RunCli("--target " + std::to_string(liImage - 1) + " --image " + strImage + " " + strPaths);
    EXPECT_EQ(over.nStatus, 5);
    EXPECT_NE(over.strErr.find("takes " + std::to_string(liImage) +
                               " sectors, more than the target's " + std::to_string(liImage - 1)),
              std::string::npos)
        << over.strErr;
    struct stat st;
    EXPECT_NE(stat(strImage.c_str(), &st), 0);
    const RunOutput exact =
        RunCli("--target " + std::to_string(liImage) + " --image " + strImage + " " + strPaths);
    EXPECT_EQ(exact.nStatus, 0) << exact.strErr;
    EXPECT_EQ(exact.strOut, std::to_string(liImage) + "\n");
}

// Outputs that cannot take an image are refused before anything is written, with the reason;
// a disk too small for the image says its free space against the image's size (a small tmpfs in
// a namespace of its own, where the machine allows one).
TEST(Cli, ImageOutputsThatCannotTakeIt)
{
    TempTree tree;
    tree.File("a", 300 * 2048);
    tree.Dir("folder");
    tree.File("ro.iso", 5);
    ASSERT_EQ(chmod(tree.Path("ro.iso").c_str(), 0444), 0);
    tree.File("b", 2000 * 2048);
    // The best fill is a alone, whose image (about 480 sectors) the target holds: only the
    // output can refuse it.
    const std::string strArgs = "--filesystem --target 1000 --image ";
    const std::string strPaths = tree.Path("a") + " " + tree.Path("b");
    const struct {
        std::string strFile;
        const char* pszErrPart;
    } kCases[] = {
        {"/dev/null", "FILE is a device"},
        {tree.Path("folder"), "FILE is a folder"},
        {tree.Path("ro.iso"), "FILE is read-only: Permission denied"},
    };
    for (const auto& c : kCases) {
        const RunOutput out = RunCli(strArgs + c.strFile + " " + strPaths);
        EXPECT_EQ(out.nStatus, 5) << c.strFile;
        EXPECT_NE(out.strErr.find(c.pszErrPart), std::string::npos)
            << c.strFile << ": " << out.strErr;
    }
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(stat(tree.Path("ro.iso").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 5);

    tree.Dir("small");
    if (std::system("unshare -rm true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace to make a small disk in";
    const RunOutput full = RunCli(strArgs + tree.Path("small/x.iso") + " " + strPaths + "'",
                                  "unshare -rm sh -c 'mount -t tmpfs -o size=256k none " +
                                      tree.Path("small") + " && exec ");
    EXPECT_EQ(full.nStatus, 5) << full.strErr;
    EXPECT_NE(full.strErr.find("not enough room: 262144 bytes free, the image takes"),
              std::string::npos)
        << full.strErr;
}

// A disk that fills up while xorriso writes (another file takes the room once the write's own
// run has begun, after the room was checked): the error says the room the image had against its
// size, and the partial image is gone.
TEST(Cli, DiskFullMidWriteNamesTheRoom)
{
    if (std::system("unshare -rm true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace to make a small disk in";
    TempTree tree;
    tree.File("a", 300 * 2048);
    tree.File("b", 2000 * 2048);
    tree.Dir("small");
    tree.Dir("bin");
    // xorriso as the tests find it first on the path: the run that commits fills the disk first.
    {
        std::ofstream script(tree.Path("bin/xorriso"));
        script << "#!/bin/sh\n"
                  "case \" $* \" in *\" -commit \"*) cat /dev/zero > \"$BRIMLO_FILL\" "
                  "2>/dev/null;; esac\n"
                  "exec /usr/bin/xorriso \"$@\"\n";
    }
    ASSERT_EQ(chmod(tree.Path("bin/xorriso").c_str(), 0755), 0);
    // a alone is the best fill, an image of 483 sectors (989184 bytes): the 1 MiB disk holds it.
    const std::string strSmall = tree.Path("small");
    const RunOutput full = RunCli(
        "--filesystem --target 1000 --image " + strSmall + "/x.iso " + tree.Path("a") + " " +
            tree.Path("b") + "; s=$?; ls -A " + strSmall + " > " + tree.Path("left") + "; exit $s'",
        "PATH=" + tree.Path("bin") + ":$PATH BRIMLO_FILL=" + strSmall +
            "/filler unshare -rm sh -c '" + "mount -t tmpfs -o size=1m none " + strSmall + " && ");
    EXPECT_EQ(full.nStatus, 5) << full.strErr;
    const std::string strNeedle = "not enough room: ";
    const std::size_t nAt = full.strErr.find(strNeedle);
    ASSERT_NE(nAt, std::string::npos) << full.strErr;
    const std::uint64_t liFree = std::stoull(full.strErr.substr(nAt + strNeedle.size()));
    EXPECT_LT(liFree, 989184u) << full.strErr;
    EXPECT_NE(full.strErr.find(" bytes free, the image takes 989184 (483 sectors)"),
              std::string::npos)
        << full.strErr;
    std::ifstream left(tree.Path("left"));
    const std::string strLeft((std::istreambuf_iterator<char>(left)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(strLeft, "filler\n");  // no part of the image
}

// SIGINT, SIGTERM and SIGHUP in the middle of a write, to the program or to its whole process
// group (as a terminal's Ctrl+C comes): xorriso is ended, no part of the image is left, and the
// status is 128 + the signal.
TEST(Cli, SignalMidWriteLeavesNothing)
{
    TempTree tree;
    tree.Dir("big");
    for (int i = 0; i < 4; ++i)
        tree.File("big/p" + std::to_string(i), 2000000000ull);
    tree.Dir("out");
    const RunOutput list = RunCli("--filesystem --list " + tree.Path("big"));
    const std::string strCharge = list.strOut.substr(list.strOut.find('\t') + 1);
    const std::string strTarget = std::to_string(std::stoull(strCharge) + kImageFixedSectors);
    // The write refuses an image its folder has no room for before it writes anything.
    struct statvfs fs;
    ASSERT_EQ(statvfs(tree.Path("out").c_str(), &fs), 0);
    if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize <
        4 * 2000000000ull + (1ull << 30))
        GTEST_SKIP() << "the temporary folder has no room for the 8 GB image";
    const struct {
        int nSignal;
        bool bGroup;
        int nStatus;
    } kCases[] = {
        {SIGINT, true, 130}, {SIGTERM, false, 143}, {SIGHUP, false, 129}, {SIGTERM, true, 143}};
    for (const auto& c : kCases) {
        const std::string strImage = tree.Path("out/big.iso");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setpgid(0, 0);
            const int nNull = open("/dev/null", O_WRONLY);
            dup2(nNull, 1);
            dup2(nNull, 2);
            const std::string strBig = tree.Path("big");
            execl(BRIMLO_SEARCH_BIN, BRIMLO_SEARCH_BIN, "--filesystem", "--target",
                  strTarget.c_str(), "--image", strImage.c_str(), strBig.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Mid-write: once the partial image holds some bytes (a watchdog of two minutes).
        bool bWriting = false;
        int nWait = 0;
        bool bEnded = false;
        for (int i = 0; i < 120000 && !bWriting && !bEnded; ++i) {
            bEnded = waitpid(pid, &nWait, WNOHANG) == pid;
            if (DIR* pDir = opendir(tree.Path("out").c_str())) {
                while (const dirent* p = readdir(pDir)) {
                    struct stat st;
                    bWriting =
                        bWriting ||
                        (std::string(p->d_name).find(".part") != std::string::npos &&
                         stat(tree.Path("out/" + std::string(p->d_name)).c_str(), &st) == 0 &&
                         st.st_size > 0);
                }
                closedir(pDir);
            }
            if (!bWriting)
                usleep(1000);
        }
        ASSERT_FALSE(bEnded) << "ended before it wrote, with status " << WEXITSTATUS(nWait);
        EXPECT_TRUE(bWriting) << "never wrote";
        kill(c.bGroup ? -pid : pid, c.nSignal);
        ASSERT_EQ(waitpid(pid, &nWait, 0), pid);
        ASSERT_TRUE(WIFEXITED(nWait)) << "ended by signal " << c.nSignal << " instead of stopping";
        EXPECT_EQ(WEXITSTATUS(nWait), c.nStatus) << c.nSignal;
        DIR* pDir = opendir(tree.Path("out").c_str());
        ASSERT_NE(pDir, nullptr);
        std::vector<std::string> arrLeft;
        while (const dirent* p = readdir(pDir))
            if (std::string(p->d_name) != "." && std::string(p->d_name) != "..")
                arrLeft.push_back(p->d_name);
        closedir(pDir);
        EXPECT_TRUE(arrLeft.empty()) << arrLeft.front();
        // xorriso was waited for: no process names the tree any more.
        std::string strRunning;
        if (DIR* pProc = opendir("/proc")) {
            while (const dirent* p = readdir(pProc)) {
                // A process may end while it is read: read(2) then fails, and that is no match.
                const int fd =
                    open((std::string("/proc/") + p->d_name + "/cmdline").c_str(), O_RDONLY);
                if (fd < 0)
                    continue;
                std::string strCmd(65536, '\0');
                const ssize_t n = read(fd, strCmd.data(), strCmd.size());
                close(fd);
                strCmd.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
                if (strCmd.find(tree.Path("big")) != std::string::npos)
                    strRunning = strCmd;
            }
            closedir(pProc);
        }
        EXPECT_TRUE(strRunning.empty()) << strRunning;
    }
}

// --media NAME stands for --target of the medium's capacity; with --filesystem every total is an
// image size, a plan's discs' as the best fill's.
TEST(Cli, MediaNamesAndImageTotals)
{
    const struct {
        const char* pszArgs;
        int nStatus;
        const char* pszOut;
        const char* pszErrPart;
    } kCases[] = {
        {"--sectors 2298496,1 --media dvd-r --best", 0, "2298496\t1\t1\nexact\n", ""},
        {"--sectors 333000,1 --media cd-r74 --best", 0, "333000\t1\t1\nexact\n", ""},
        {"--sectors 62500864,62500865 --media bd-r-xl128 --count", 0, "1\n", ""},
        {"--sectors 5 --media dvd-rw --count", 2, "", "--media: unknown medium: dvd-rw"},
        {"--sectors 5 --media dvd-r --target 5 --count", 2, "",
         "--target: cannot be given with --media"},
        {"--sectors 5 --target 5 --media dvd-r --count", 2, "",
         "--media: cannot be given with --target"},
    };
    for (const auto& c : kCases) {
        const RunOutput out = RunCli(c.pszArgs);
        EXPECT_EQ(out.nStatus, c.nStatus) << c.pszArgs << ": " << out.strErr;
        EXPECT_EQ(out.strOut, c.pszOut) << c.pszArgs;
        EXPECT_NE(out.strErr.find(c.pszErrPart), std::string::npos)
            << c.pszArgs << ": " << out.strErr;
    }
    std::string strHelp = RunCli("--help").strOut;
    for (std::size_t n; (n = strHelp.find("\n ")) != std::string::npos;)
        strHelp.replace(n, 2, " ");
    for (std::size_t n; (n = strHelp.find("  ")) != std::string::npos;)
        strHelp.replace(n, 2, " ");
    EXPECT_NE(strHelp.find("cd-r74 (333000), cd-r80 (360000), dvd-r (2298496), dvd+r (2295104), "
                           "dvd-r-dl (4171712), dvd+r-dl (4173824), bd-r (12219392), bd-r-dl "
                           "(24438784), bd-r-xl100 (48878592), bd-r-xl128 (62500864)"),
              std::string::npos)
        << strHelp;

    TempTree tree;
    tree.Dir("folder");
    tree.File("folder/a", 5000);
    tree.File("one", 2048);
    const std::string strPaths = tree.Path("folder") + " " + tree.Path("one");
    // 181 + folder 5 + one 2 + their shares: the target the two fill exactly.
    const RunOutput best = RunCli("--filesystem --target 189 --best " + strPaths);
    const RunOutput plan = RunCli("--filesystem --target 189 --plan " + strPaths);
    ASSERT_EQ(best.nStatus, 0) << best.strErr;
    // One disc holds both: its line is "0<TAB>total<TAB>2<TAB>...", the best fill's
    // "total<TAB>2<TAB>...".
    const std::string strTotal = best.strOut.substr(0, best.strOut.find('\t'));
    EXPECT_EQ(plan.strOut.rfind("0\t" + strTotal + "\t2\t", 0), 0u) << plan.strOut << best.strOut;
}

}  // namespace
