// The plan's catalogue: a line per regular file in disc order, whole folders listed to their
// files, pieces by their path below the item, "-" for rows and files left out, names escaped,
// rows without a path skipped; a folder that cannot be listed fails with its reason.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plan/catalogue.h"

namespace {

// Folders by their path below their item ("0:" for item 0 itself): their entries.
class MadeSource : public TreeSource {
public:
    std::map<std::string, std::vector<TreeEntry>> mapFolders;
    bool ListFolder(int nPos, const std::string& strBelow, bool, FolderListing& listing) override
    {
        const auto it = mapFolders.find(std::to_string(nPos) + ":" + strBelow);
        if (it == mapFolders.end()) {
            listing.strError = "cannot list " + strBelow;
            return false;
        }
        listing.arrEntries = it->second;
        return true;
    }
};

// Item 0 "/p/photos" split into its year folder (whole on disc 1), "x.jpg" (disc 0) and
// "big.mov" (left out); item 1 the file "/p/a\tb" (disc 0); item 2 a row without a path (disc
// 1); item 3 the folder "/p/huge" left out whole.
struct Fixture {
    MadeSource source;
    std::vector<TreeItem> arrItems = {{20, 0, true}, {2, 2, false}, {1, 1, false}, {9, 0, true}};
    std::vector<std::string> arrPaths = {"/p/photos", "/p/a\tb", "", "/p/huge"};
    DiscPlan plan;
    Fixture()
    {
        source.mapFolders["0:"] = {
            {"2019", true, 6, 0}, {"big.mov", false, 11, 11}, {"x.jpg", false, 3, 3}};
        source.mapFolders["0:2019"] = {{"01", true, 4, 0}, {"back\\slash", false, 2, 2}};
        source.mapFolders["0:2019/01"] = {{"new\nline", false, 4, 4}};
        source.mapFolders["3:"] = {{"in.bin", false, 9, 9}};
        auto pTree = std::make_shared<PieceTree>();
        const int nPhotos = pTree->AddItem(0, 20, true);
        std::string strError;
        EXPECT_TRUE(pTree->Split(nPhotos, source, strError));
        const int nFirst = pTree->At(nPhotos).nFirstChild;
        plan.arrDiscs.resize(2);
        plan.arrDiscs[0].arrPos = {1};
        plan.arrDiscs[0].arrPieces = {{0, nFirst + 2, 3}};
        plan.arrDiscs[1].arrPos = {2};
        plan.arrDiscs[1].arrPieces = {{0, nFirst, 6}};
        plan.arrLeftOut = {3};
        plan.arrLeftOutPieces = {{0, nFirst + 1, 11}};
        plan.pTree = pTree;
    }
};

TEST(CatalogueTest, EveryFileOnceInDiscOrder)
{
    Fixture f;
    std::ostringstream out;
    std::string strError;
    std::uint64_t liFiles = 0;
    ASSERT_TRUE(WriteCatalogue(f.plan, f.arrItems, f.arrPaths, f.source, out, strError, &liFiles));
    EXPECT_EQ(out.str(), "0\t2\t/p/a\\tb\n"
                         "0\t3\t/p/photos/x.jpg\n"
                         "1\t4\t/p/photos/2019/01/new\\nline\n"
                         "1\t2\t/p/photos/2019/back\\\\slash\n"
                         "-\t9\t/p/huge/in.bin\n"
                         "-\t11\t/p/photos/big.mov\n");
    EXPECT_EQ(liFiles, 6u);
}

TEST(CatalogueTest, AFolderThatCannotBeListed)
{
    Fixture f;
    f.source.mapFolders.erase("0:2019/01");
    std::ostringstream out;
    std::string strError;
    EXPECT_FALSE(WriteCatalogue(f.plan, f.arrItems, f.arrPaths, f.source, out, strError));
    EXPECT_EQ(strError, "cannot list 2019/01");
    EXPECT_EQ(out.str(), "0\t2\t/p/a\\tb\n0\t3\t/p/photos/x.jpg\n");
}

}  // namespace
