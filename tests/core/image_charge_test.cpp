#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "data/image_charge.h"
#include "data/path_image.h"
#include "image/image_writer.h"
#include "image_pool.h"
#include "temp_tree.h"

namespace {

struct Charged {
    std::string strPath;
    PathImageSize size;
    bool bPathTables;  // an item whose path-table entries pass a sector (see below)
};

// The charge of a combination beside the image xorriso really builds of it: never less, and at
// most one sector per item and four more, over seeded random combinations of the pool's items.
// Items with most of a sector or more of path-table entries (40 and 20 nested folders, 300
// subfolders) may add one sector each: their share cannot be below what the entries take per copy
// of the item (see the next test), which rounds up past what the tables take with the item alone.
TEST(ImageCharge, BoundsTheImageXorrisoBuilds)
{
    TempTree tree;
    const std::vector<std::string> arrPaths = image_pool::Build(tree.Root(), 5000, true);
    std::vector<Charged> arrItems;
    for (const std::string& strPath : arrPaths) {
        const PathImageSize size = MeasurePathForImage(strPath);
        ASSERT_NE(size.dwImage, kUnitsFailed) << strPath;
        ASSERT_EQ(size.dwSector, GetPathUnits(strPath, 11))
            << strPath;  // the same walk, the same data
        if (size.dwSector == 0)
            continue;  // not an item, as in the data list
        const std::string strName = ImageNameOfPath(strPath);
        arrItems.push_back(
            {strPath, size, strName == "deep40" || strName == "deep_emoji" || strName == "wide"});
    }
    // More combinations on request (BRIMLO_IMAGE_COMBINATIONS); xorriso measures four at once.
    const char* pszCombinations = std::getenv("BRIMLO_IMAGE_COMBINATIONS");
    const int nCombinations = pszCombinations != nullptr ? std::atoi(pszCombinations) : 100;
    std::mt19937 rng(11);
    std::vector<std::vector<Charged>> arrCombos;
    std::vector<std::vector<std::string>> arrComboPaths;
    for (int nCase = 0; nCase < nCombinations; ++nCase) {
        std::vector<Charged> arrCombo = arrItems;
        std::shuffle(arrCombo.begin(), arrCombo.end(), rng);
        const int nMax = nCase % 3 == 0 ? static_cast<int>(arrItems.size()) : 12;
        arrCombo.resize(static_cast<std::size_t>(
            nCase < 30 ? 1 : std::uniform_int_distribution<int>(2, nMax)(rng)));
        arrComboPaths.emplace_back();
        for (const Charged& item : arrCombo)
            arrComboPaths.back().push_back(item.strPath);
        arrCombos.push_back(std::move(arrCombo));
    }
    const std::vector<ImageResult> arrImages = image_pool::MeasureImages(arrComboPaths, 4);
    for (std::size_t nCase = 0; nCase < arrCombos.size(); ++nCase) {
        const std::vector<Charged>& arrCombo = arrCombos[nCase];
        std::uint64_t liCharge = kImageFixedSectors;
        std::uint64_t liPathTableItems = 0;
        for (const Charged& item : arrCombo) {
            liCharge += item.size.dwImage;
            liPathTableItems += item.bPathTables ? 1 : 0;
        }
        if (arrCombo.size() == 1 && !arrCombo[0].size.bFolder)
            ++liCharge;  // one file alone (ImageSearchSize)
        const ImageResult& image = arrImages[nCase];
        ASSERT_EQ(image.eStatus, ImageStatus::kOk) << image.strMessage;
        const std::string strWhat =
            "case " + std::to_string(nCase) + ", first item " + arrCombo[0].strPath;
        EXPECT_GE(liCharge, image.liSectors) << strWhat;
        EXPECT_LE(liCharge, image.liSectors + arrCombo.size() + 4 + liPathTableItems) << strWhat;
    }
}

// Copies of a folder with 3.4 sectors of path-table entries (31 subfolders of 31-character names,
// in the ISO 9660 and the Joliet tables, each written twice): with the folder alone the tables grow
// by 2 sectors, but every copy adds 3.4 of them, so a share cut to 3 sectors would fall below the
// image of twenty copies.
TEST(ImageCharge, CopiesOfAFolderFillingThePathTablesStayCovered)
{
    TempTree tree;
    const std::string strNames(29, 'n');
    std::vector<std::string> arrPaths;
    for (int nCopy = 10; nCopy < 30; ++nCopy) {
        const std::string strCopy = "t" + std::to_string(nCopy);
        tree.Dir(strCopy);
        tree.File(strCopy + "/f", 1);
        for (int i = 10; i < 41; ++i)
            tree.Dir(strCopy + "/" + strNames + std::to_string(i));  // 31 characters
        arrPaths.push_back(tree.Path(strCopy));
    }
    std::uint64_t liCharge = kImageFixedSectors;
    for (const std::string& strPath : arrPaths)
        liCharge += MeasurePathForImage(strPath).dwImage;
    const ImageResult image = MeasureImage(ImageItemsOfPaths(arrPaths));
    ASSERT_EQ(image.eStatus, ImageStatus::kOk) << image.strMessage;
    EXPECT_GE(liCharge, image.liSectors);
    EXPECT_LT(liCharge - arrPaths.size(), image.liSectors);  // a sector less each would not do
}

// Small trees where the charge once fell below the image or far above it, each charged beside the
// image xorriso builds of it alone.
struct TreeCase {
    const char* pszCase;
    void (*pfnBuild)(const TempTree& tree);  // builds the item "item"
    int nTableSlack;  // what path-table entries near sectors may add (image_charge.h)
};

void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.pszCase;
}

std::string Repeat(const std::string& str, int n)
{
    std::string strOut;
    for (int i = 0; i < n; ++i)
        strOut += str;
    return strOut;
}

const TreeCase kTrees[] = {
    // Each emoji is one '_' in Joliet, where two units made the paths look too long for it.
    {"emoji_folder_of_300_files",
     [](const TempTree& tree) {
         const std::string strDir = "item/" + Repeat("😀", 30) + "/" + std::string(50, 'b');
         tree.Dir("item");
         tree.Dir("item/" + Repeat("😀", 30));
         tree.Dir(strDir);
         for (int i = 0; i < 300; ++i)
             tree.File(strDir + "/" + Repeat("𠮷", i % 7 + 1) + std::to_string(i) + ".txt", 100);
     },
     0},
    {"deep_folders_past_the_old_joliet_path_limit",
     [](const TempTree& tree) {
         std::string strPath = "item";
         tree.Dir(strPath);
         for (int i = 0; i < 45; ++i) {
             strPath +=
                 "/" + Repeat(i % 2 ? "😀" : "深", 3) + std::string(40, 'n') + std::to_string(i);
             tree.Dir(strPath);
             tree.File(strPath + "/f" + Repeat("🎉", i), 3000);
         }
     },
     4},  // 2 sectors of Joliet path-table entries
    // FIFOs stand in the Rock Ridge tree alone: 30 sectors of Joliet records that are not there.
    {"fifos_only_in_rock_ridge",
     [](const TempTree& tree) {
         tree.Dir("item");
         tree.File("item/data", 5000);
         for (int i = 0; i < 300; ++i)
             ASSERT_EQ(mkfifo(tree.Path("item/" + std::string(80, 'f') + std::to_string(i)).c_str(),
                              0644),
                       0);
     },
     0},
    // One file of 489 sectors under 40 names: stored once, so charged once.
    {"hard_links",
     [](const TempTree& tree) {
         tree.Dir("item");
         tree.File("item/data", 1000000);
         for (int i = 0; i < 40; ++i)
             ASSERT_EQ(link(tree.Path("item/data").c_str(),
                            tree.Path("item/link" + std::to_string(i)).c_str()),
                       0);
     },
     0},
};

class TreeCharges : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeCharges, BoundTheImage)
{
    TempTree tree;
    GetParam().pfnBuild(tree);
    const PathImageSize size = MeasurePathForImage(tree.Path("item"));
    ASSERT_NE(size.dwImage, kUnitsFailed);
    const std::uint64_t liCharge = kImageFixedSectors + size.dwImage;
    const ImageResult image = MeasureImage(ImageItemsOfPaths({tree.Path("item")}));
    ASSERT_EQ(image.eStatus, ImageStatus::kOk) << image.strMessage;
    EXPECT_GE(liCharge, image.liSectors);
    EXPECT_LE(liCharge, image.liSectors + 1 + 4 + GetParam().nTableSlack);
}

INSTANTIATE_TEST_SUITE_P(, TreeCharges, testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.pszCase); });

// Links inside a folder are held in the image as links, as the charge counts them: no data of
// what they point to (here 1 MB beside the folder), their records with the targets (several
// sectors of them), and no place in the Joliet tree. A dropped link is followed, in the image as
// in the sizing.
TEST(ImageCharge, LinksInsideAreHeldAsLinks)
{
    TempTree tree;
    tree.File("outside.bin", 1000000);  // 489 sectors
    tree.Dir("folder");
    tree.File("folder/f", 1);
    for (int i = 0; i < 150; ++i) {
        const std::string strTarget = i % 3 == 0   ? tree.Path("outside.bin")
                                      : i % 3 == 1 ? std::string(240, 'z')
                                                   : "..";
        tree.Link("folder/link" + std::to_string(i), strTarget);
    }
    tree.Link("linked", "folder");
    const PathImageSize folder = MeasurePathForImage(tree.Path("folder"));
    EXPECT_EQ(folder.dwSector, 1u);
    const ImageResult image = MeasureImage(ImageItemsOfPaths({tree.Path("folder")}));
    ASSERT_EQ(image.eStatus, ImageStatus::kOk) << image.strMessage;
    EXPECT_GE(kImageFixedSectors + folder.dwImage, image.liSectors);
    EXPECT_LE(kImageFixedSectors + folder.dwImage, image.liSectors + 1 + 4);
    EXPECT_LT(image.liSectors, 177u + 489u) << "a link's target is on the disc";

    const PathImageSize linked = MeasurePathForImage(tree.Path("linked"));
    EXPECT_EQ(linked.dwSector, folder.dwSector);
    EXPECT_EQ(linked.dwImage, folder.dwImage);  // names of one length
    const ImageResult linkedImage = MeasureImage(ImageItemsOfPaths({tree.Path("linked")}));
    ASSERT_EQ(linkedImage.eStatus, ImageStatus::kOk) << linkedImage.strMessage;
    EXPECT_EQ(linkedImage.liSectors, image.liSectors) << "the dropped link was not followed";

    // Written and compared with the files: the links on the disc are the links on disk.
    const ImageResult written =
        WriteImageFile(ImageItemsOfPaths({tree.Path("linked")}), tree.Path("linked.iso"), true, {});
    EXPECT_EQ(written.eStatus, ImageStatus::kOk) << written.strMessage;
    EXPECT_EQ(written.liSectors, image.liSectors);
}

TEST(ImageCharge, OneFileAloneAtTheWholeTargetIsMadeTooLarge)
{
    const std::uint32_t dwTarget = ImageSearchTarget(2298496);
    EXPECT_EQ(dwTarget, 2298496u - kImageFixedSectors);
    EXPECT_EQ(ImageSearchSize(dwTarget, false, dwTarget), dwTarget + 1);
    EXPECT_EQ(ImageSearchSize(dwTarget, true, dwTarget), dwTarget);
    EXPECT_EQ(ImageSearchSize(dwTarget - 1, false, dwTarget), dwTarget - 1);
    EXPECT_EQ(ImageSearchTarget(kImageFixedSectors), 0u);
}

}  // namespace
