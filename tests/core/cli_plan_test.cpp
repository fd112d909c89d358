// brimlo-search --plan over folder trees: splitting, the catalogue, and each disc's image.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "image/image_writer.h"
#include "image/xorriso_run.h"
#include "temp_tree.h"

namespace {

// Runs the command-line program on small trees made for each test and checks its exit status, its
// messages and the files it leaves. A plan run writes the catalogue; ReadCatalogue turns it into
// sets of paths by disc, with Unescaped restoring the names, and DiscTotals takes the totals from
// the printed plan. A further run for each disc writes its image, whose files ImageFiles lists
// through xorriso for comparison with the catalogue's set. The other tests cover images without a
// plan, refused option combinations and the raw text of escaped names.
std::string Unescaped(const std::string& str)
{
    std::string strOut;
    for (std::size_t i = 0; i < str.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is copied as it is.
        if (str[i] != '\\' || i + 1 == str.size()) {
            strOut += str[i];
            continue;
        }
        const char c = str[++i];
        // The character after the backslash is used up here, so an escaped backslash gives one
        // backslash and cannot start another escape.
        strOut += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return strOut;
}

// The catalogue's paths by disc ("-" for the files left out), and its lines by path.
struct Catalogue {
    std::map<std::string, std::set<std::string>> mapDisc;
    std::map<std::string, std::string> mapLine;
};

// Splits each line at its first two tabs into disc, sectors and path. That is enough because a tab
// inside a name is written escaped. A line with fewer tabs fails the test and is skipped, so the
// rest is still read.
Catalogue ReadCatalogue(const std::string& strFile)
{
    Catalogue cat;
    std::ifstream in(strFile);
    std::string strLine;
    while (std::getline(in, strLine)) {
        const std::size_t nTab1 = strLine.find('\t');
        const std::size_t nTab2 = strLine.find('\t', nTab1 + 1);
        EXPECT_NE(nTab2, std::string::npos) << strLine;
        if (nTab2 == std::string::npos)
            continue;
        const std::string strPath = Unescaped(strLine.substr(nTab2 + 1));
        // Catches a path named twice on the same disc. The same path on two discs passes here and
        // shows up in the caller's count of all names.
        EXPECT_TRUE(cat.mapDisc[strLine.substr(0, nTab1)].insert(strPath).second)
            << "twice: " << strLine;
        // Keeps the part before the path: for "0", "2" and a path, the disc and sectors with the
        // tab between them.
        cat.mapLine[strPath] = strLine.substr(0, nTab2);
    }
    return cat;
}

// The regular files in an image, as paths from its root.
std::set<std::string> ImageFiles(const std::string& strImage)
{
    std::set<std::string> set;
    RunXorriso({"-indev", strImage, "-find", "/", "-type", "f"}, [&](const std::string& strLine,
                                                                     bool bError) {
        // xorriso prints each path it finds in single quotes; other lines are its messages. If the
        // run fails, names are missing from the set and the caller's comparison reports it.
        if (!bError && strLine.size() > 2 && strLine.front() == '\'' && strLine.back() == '\'')
            set.insert(strLine.substr(1, strLine.size() - 2));
    });
    return set;
}

// The totals of the disc lines.
std::vector<std::uint64_t> DiscTotals(const std::string& strOut)
{
    std::vector<std::uint64_t> arr;
    std::istringstream in(strOut);
    std::string strLine;
    // Disc lines come first and the "bound" line ends them, so an element's index is its disc's
    // number. The total is the field after the first tab, and stoull stops at the character that
    // ends the number.
    while (std::getline(in, strLine) && strLine.rfind("bound\t", 0) != 0)
        arr.push_back(std::stoull(strLine.substr(strLine.find('\t') + 1)));
    return arr;
}

// A photo folder larger than a disc, with names that need escaping, a file larger than a disc and
// a small one: each disc's image holds exactly the files its catalogue lines name, each file of
// the tree is named once, and under the filesystem option every image fits the target.
TEST(CliPlan, EachDiscsImageHoldsItsCatalogue)
{
    TempTree tree;
    for (const char* psz : {"photos", "photos/2019", "photos/2019/01", "photos/2019/02",
                            "photos/2020", "photos/2020/01"})
        tree.Dir(psz);
    // In sectors of 2048 bytes, rounded up for each file, photos holds 5 + 15 + 35 + 8 + 13 + 1 +
    // 3 = 80, big 147 and small 2. The 6144 bytes are exactly 3 sectors, and the single byte still
    // takes one.
    const std::pair<const char*, std::uint64_t> kFiles[] = {{"photos/2019/01/a", 9000},
                                                            {"photos/2019/01/b", 30000},
                                                            {"photos/2019/02/c", 70000},
                                                            {"photos/2020/01/d", 15000},
                                                            {"photos/2020/01/e", 25000},
                                                            {"photos/2020/tab\tname", 1},
                                                            {"photos/2020/back\\slash", 6144},
                                                            {"big", 300000},
                                                            {"small", 4000}};
    for (const auto& [pszName, liBytes] : kFiles)
        tree.File(pszName, liBytes);
    tree.Link("photos/alink", "2019");  // in the folder split in any case
    const std::string strArgs =
        tree.Path("photos") + " " + tree.Path("big") + " " + tree.Path("small");

    // Without --filesystem a disc's data fills the target and its image, larger, is refused.
    const struct {
        const char* pszMode;
        std::uint64_t liTarget;
        bool bImages;
    } kModes[] = {{"", 40, false}, {"--filesystem", 250, true}};
    // At 40 sectors the data alone splits photos and leaves big out. At 250 either would fit by
    // its data, 80 and 147 sectors, so there the same outcome depends on the filesystem being
    // counted.
    for (const auto& mode : kModes) {
        SCOPED_TRACE(mode.pszMode);
        const std::string strPlan = "--plan " + std::string(mode.pszMode) + " --target " +
                                    std::to_string(mode.liTarget) + " ";
        // The catalogue and the images lie beside the items given to the program, not inside them,
        // so they do not enter the plan.
        const std::string strCatalogue = tree.Path("catalogue.txt");
        const RunOutput plan = RunCli(strPlan + "--catalogue " + strCatalogue + " " + strArgs);
        // Files were left out, which has a status of its own; the plan is printed and the
        // catalogue written all the same.
        EXPECT_EQ(plan.nStatus, 7) << plan.strErr;
        EXPECT_NE(plan.strErr.find(tree.Path("big") + ": larger than the target, left out"),
                  std::string::npos)
            << plan.strErr;
        EXPECT_NE(plan.strErr.find(tree.Path("photos/alink") +
                                   ": a link inside a folder split over discs, left out"),
                  std::string::npos)
            << plan.strErr;
        const std::vector<std::uint64_t> arrTotals = DiscTotals(plan.strOut);
        const int nDiscs = static_cast<int>(arrTotals.size());
        EXPECT_GE(nDiscs, 2) << plan.strOut;

        const Catalogue cat = ReadCatalogue(strCatalogue);
        std::size_t nNamed = 0;
        for (const auto& [strDisc, setPaths] : cat.mapDisc)
            nNamed += setPaths.size();
        // Together with the loop below this proves that each file is named exactly once: all nine
        // paths are present, and the discs' sets hold nine names in total.
        EXPECT_EQ(nNamed, std::size(kFiles));
        for (const auto& [pszName, liBytes] : kFiles)
            EXPECT_EQ(cat.mapLine.count(tree.Path(pszName)), 1u) << pszName;
        // 300000 / 2048 is 146.5, hence 147. The number is the same in both modes: a catalogue
        // line gives the file's data without the filesystem's share.
        EXPECT_EQ(cat.mapLine.at(tree.Path("big")), "-\t147");
        // Which disc takes this file is left open, so the one-digit disc number is cut off. 70000
        // / 2048 is 34.2, hence 35.
        EXPECT_EQ(cat.mapLine.at(tree.Path("photos/2019/02/c")).substr(1), "\t35");

        for (int d = 0; d < nDiscs; ++d) {
            SCOPED_TRACE("disc " + std::to_string(d));
            const std::string strImage = tree.Path("disc" + std::to_string(d) + ".iso");
            // Each run works out the plan anew from the same arguments, so the disc numbers match
            // the catalogue only as long as equal input gives an equal plan.
            const RunOutput image = RunCli(strPlan + "--disc " + std::to_string(d) + " --image " +
                                           strImage + " " + strArgs);
            if (!mode.bImages) {
                EXPECT_EQ(image.nStatus, 5) << image.strErr;
                continue;
            }
            ASSERT_EQ(image.nStatus, 0) << image.strErr;
            // The disc's charge, its total as printed, is never below its image.
            EXPECT_LE(std::stoull(image.strOut), arrTotals[static_cast<std::size_t>(d)]);
            EXPECT_LE(std::stoull(image.strOut), mode.liTarget);
            std::set<std::string> setExpected;
            // An image's paths start at the item's own name, so only the tree's root is cut off,
            // and a piece of photos keeps its folders above it.
            for (const std::string& strPath : cat.mapDisc.at(std::to_string(d)))
                setExpected.insert(strPath.substr(tree.Root().size()));  // "/photos/2019/01/a"
            EXPECT_EQ(ImageFiles(strImage), setExpected);
        }
        // Discs are numbered from 0, so the count itself is the first number without a disc.
        const RunOutput beyond = RunCli(strPlan + "--disc " + std::to_string(nDiscs) + " --image " +
                                        tree.Path("x.iso") + " " + strArgs);
        EXPECT_EQ(beyond.nStatus, 2);
        EXPECT_NE(beyond.strErr.find("no disc"), std::string::npos) << beyond.strErr;
    }
}

// --image writes whatever fits whole: one file, a set below the target.
TEST(CliPlan, ImageOfDataThatFitsWhole)
{
    TempTree tree;
    tree.File("one", 5000);
    tree.File("two", 100);
    // All four runs write to this one path, so each must replace the image before it; files left
    // from an earlier run would show in the comparison.
    const std::string strImage = tree.Path("a.iso");
    for (const std::string& strArgs :
         {tree.Path("one"), tree.Path("one") + " " + tree.Path("two")}) {
        // The data is 3 + 1 sectors at most, far below 400, which leaves room for the image's own
        // structures in both modes.
        for (const char* pszMode : {"--target 400", "--filesystem --target 400"}) {
            const RunOutput out =
                RunCli(std::string(pszMode) + " --image " + strImage + " " + strArgs);
            EXPECT_EQ(out.nStatus, 0) << strArgs << ": " << out.strErr;
            std::set<std::string> setExpected{"/one"};
            if (strArgs.find("two") != std::string::npos)
                setExpected.insert("/two");
            EXPECT_EQ(ImageFiles(strImage), setExpected) << strArgs;
        }
    }
}

TEST(CliPlan, OptionsThatGoTogether)
{
    TempTree tree;
    tree.File("f", 10);
    const struct {
        const char* pszArgs;
        const char* pszErr;
    } kCases[] = {
        {"--plan --target 10 --disc 0", "--disc goes with --plan and --image"},
        {"--target 10 --disc 0 --image x.iso", "--disc goes with --plan and --image"},
        {"--plan --target 10 --image x.iso", "--plan without --disc"},
        {"--target 10 --catalogue c.txt", "--catalogue goes with --plan and paths"},
        {"--plan --target 10 --catalogue /nonexistent-folder/c.txt",
         "--catalogue: /nonexistent-folder/c.txt"},
    };
    for (const auto& c : kCases) {
        // The path is added to each case, so a refusal comes from the options and not from a lack
        // of input.
        const RunOutput out = RunCli(std::string(c.pszArgs) + " " + tree.Path("f"));
        EXPECT_EQ(out.nStatus, 2) << c.pszArgs;
        EXPECT_NE(out.strErr.find(c.pszErr), std::string::npos) << c.pszArgs << ": " << out.strErr;
    }
    // Kept out of the table because sizes given by --sectors take the place of paths, and without
    // paths a catalogue has nothing to name.
    const RunOutput sectors = RunCli("--plan --target 10 --catalogue c.txt --sectors 5");
    EXPECT_EQ(sectors.nStatus, 2);
    EXPECT_NE(sectors.strErr.find("--catalogue goes with --plan and paths"), std::string::npos);
}

// A name with a newline is one catalogue line all the same.
TEST(CliPlan, CatalogueEscapesNames)
{
    TempTree tree;
    tree.Dir("d");
    tree.File("d/line\nbreak", 10);
    tree.File("d/back\\slash", 10);
    // The folder fits disc 0 whole, at one sector for each file, and is still listed file by file.
    const RunOutput out =
        RunCli("--plan --target 10 --catalogue " + tree.Path("c.txt") + " " + tree.Path("d"));
    ASSERT_EQ(out.nStatus, 0) << out.strErr;
    std::ifstream in(tree.Path("c.txt"));
    // Read raw, since ReadCatalogue would undo the escapes under test. The extra parentheses keep
    // the line from being taken for a function declaration.
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(strText, "0\t1\t" + tree.Path("d") + "/back\\\\slash\n0\t1\t" + tree.Path("d") +
                           "/line\\nbreak\n");
}

}  // namespace
