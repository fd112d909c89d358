#include <gtest/gtest.h>

#include <ostream>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct RunOutput {
    int nStatus;
    std::string strOut;
    std::string strErr;
};

RunOutput RunCli(const std::string& strArgs)
{
    char szErr[] = "/tmp/brimlo-cli-err-XXXXXX";
    const int fdErr = mkstemp(szErr);
    EXPECT_GE(fdErr, 0);
    close(fdErr);
    const std::string strCmd = std::string(BRIMLO_SEARCH_BIN) + " " + strArgs + " 2>" + szErr;
    RunOutput out{-1, {}, {}};
    FILE* pPipe = popen(strCmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pPipe)) > 0)
        out.strOut.append(buf, n);
    const int nWait = pclose(pPipe);
    out.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    if (FILE* pErr = fopen(szErr, "r")) {
        while ((n = fread(buf, 1, sizeof buf, pErr)) > 0)
            out.strErr.append(buf, n);
        fclose(pErr);
    }
    remove(szErr);
    return out;
}

struct CliCase {
    const char* pszCase;
    const char* pszArgs;
    int nStatus;
    const char* pszOut;      // whole standard output
    const char* pszErrPart;  // a part of standard error
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.pszCase; }

const CliCase kCases[] = {
    {"results", "--sectors 6,5,5,4 --target 10", 0,
     "0\t10\t2\t1,4\n1\t10\t2\t2,3\n2\t9\t2\t2,4\n3\t9\t2\t3,4\n", ""},
    // Rows name items by data-list row, not by position: rows 2 and 4 forced (V 5, X 5 ...).
    {"forced_rows", "--sectors 3,5,2,5,4 --target 10 --force 3,5", 0,
     "0\t9\t3\t3,5,1\n", ""},
    {"limit", "--sectors 6,5,5,4 --target 10 --limit 2", 0, "0\t10\t2\t1,4\n1\t10\t2\t2,3\n", ""},
    {"count", "--sectors 10,9,8,7,6,5,4,3 --target 20 --count", 0, "28\n", ""},
    {"no_result", "--sectors 5,5 --target 3", 0, "", ""},
    // The fullest fill and its rows in stored order; then whether it is proven.
    {"best", "--sectors 10,9,8,7,6,5,4,3 --target 20 --best", 0, "20\t3\t1,4,8\nexact\n", ""},
    {"best_forced", "--sectors 3,5,2,5,4 --target 10 --force 3,5 --best", 0,
     "9\t3\t3,5,1\nexact\n", ""},
    {"best_nothing_fits", "--sectors 5,5 --target 3 --best", 0, "0\t0\t\nexact\n", ""},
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
    // A row above the target is named and left out; data below the target is one disc.
    {"plan_row_too_large", "--sectors 3,12,4 --target 10 --plan", 0,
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

TEST(Cli, TooManyRowsIsRefusedAsInTheWindow)
{
    std::string strSizes = "1";
    for (int k = 1; k < 255; ++k)
        strSizes += ",1";
    const RunOutput out = RunCli("--sectors " + strSizes + " --target 3 --count");
    EXPECT_EQ(out.nStatus, 2);
    EXPECT_NE(out.strErr.find("処理データ数が多すぎます。254以下にしてください。"), std::string::npos);

    const RunOutput ok = RunCli("--sectors " + strSizes.substr(2) + " --target 254 --count");
    EXPECT_EQ(ok.nStatus, 0);
    EXPECT_EQ(ok.strOut, "1\n");
}

TEST(Cli, PathsBecomeRowsAsDropsDo)
{
    char szDir[] = "/tmp/brimlo-cli-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    const std::string strDir = szDir;
    ASSERT_EQ(mkdir((strDir + "/folder").c_str(), 0755), 0);
    std::ofstream(strDir + "/folder/a") << std::string(5000, 'x');  // 3 sectors
    std::ofstream(strDir + "/folder/b") << "y";                      // 1 sector
    std::ofstream(strDir + "/one") << std::string(2048, 'z');        // 1 sector
    std::ofstream(strDir + "/empty");                                 // 0: left out
    const std::string strPaths = strDir + "/folder " + strDir + "/missing " + strDir + "/empty " +
                                 strDir + "/one";

    const RunOutput list = RunCli("--list " + strPaths);
    EXPECT_EQ(list.nStatus, 0);
    EXPECT_EQ(list.strOut, "folder\t4\t" + strDir + "/folder\none\t1\t" + strDir + "/one\n");
    EXPECT_NE(list.strErr.find(strDir + "/missing: リストへの登録に失敗しました。"), std::string::npos);

    // Rows are numbered as listed: the folder is row 1, the file row 2.
    const RunOutput search = RunCli("--target 4 --force 1,2 " + strPaths);
    EXPECT_EQ(search.nStatus, 2);  // the forced folder (4) and file (1) are above the target
    const RunOutput found = RunCli("--target 5 " + strPaths);
    EXPECT_EQ(found.nStatus, 0);
    EXPECT_EQ(found.strOut, "0\t5\t2\t1,2\n");

    // A plan names a row too large by its path.
    const RunOutput plan = RunCli("--plan --target 3 " + strPaths);
    EXPECT_EQ(plan.nStatus, 0);
    EXPECT_EQ(plan.strOut, "0\t1\t1\t2\nbound\t1\tdiscs\t1\toptimal\n");
    EXPECT_NE(plan.strErr.find(strDir + "/folder: larger than the target, left out"), std::string::npos);

    std::system(("rm -rf " + strDir).c_str());
}

}  // namespace
