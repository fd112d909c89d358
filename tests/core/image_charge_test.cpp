#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
// Items with more than a sector of path-table entries (40 nested folders, 300 subfolders) are
// held to the first rule only: their share of the path tables is rounded once per item while the
// tables themselves are rounded once per image, which can leave a few sectors more unused.
TEST(ImageCharge, BoundsTheImageXorrisoBuilds)
{
    TempTree tree;
    const std::vector<std::string> arrPaths = image_pool::Build(tree.Root(), 5000, true);
    std::vector<Charged> arrItems;
    for (const std::string& strPath : arrPaths) {
        const PathImageSize size = MeasurePathForImage(strPath);
        ASSERT_NE(size.dwImage, kUnitsFailed) << strPath;
        ASSERT_EQ(size.dwSector, GetPathUnits(strPath, 11)) << strPath;  // the same walk, the same data
        if (size.dwSector == 0)
            continue;  // not an item, as in the data list
        const std::string strName = ImageNameOfPath(strPath);
        arrItems.push_back({strPath, size, strName == "deep40" || strName == "wide"});
    }
    std::mt19937 rng(11);
    for (int nCase = 0; nCase < 100; ++nCase) {
        std::vector<Charged> arrCombo = arrItems;
        std::shuffle(arrCombo.begin(), arrCombo.end(), rng);
        const int nMax = nCase % 3 == 0 ? static_cast<int>(arrItems.size()) : 12;
        arrCombo.resize(static_cast<std::size_t>(nCase < 30 ? 1 : std::uniform_int_distribution<int>(2, nMax)(rng)));
        std::vector<std::string> arrComboPaths;
        std::uint64_t liCharge = kImageFixedSectors;
        bool bPathTables = false;
        for (const Charged& item : arrCombo) {
            arrComboPaths.push_back(item.strPath);
            liCharge += item.size.dwImage;
            bPathTables = bPathTables || item.bPathTables;
        }
        if (arrCombo.size() == 1 && !arrCombo[0].size.bFolder)
            ++liCharge;  // one file alone (ImageSearchSize)
        const ImageResult image = MeasureImage(ImageItemsOfPaths(arrComboPaths));
        ASSERT_EQ(image.eStatus, ImageStatus::kOk) << image.strMessage;
        const std::string strWhat = "case " + std::to_string(nCase) + ", first item " + arrComboPaths[0];
        EXPECT_GE(liCharge, image.liSectors) << strWhat;
        if (!bPathTables) {
            EXPECT_LE(liCharge, image.liSectors + arrCombo.size() + 4) << strWhat;
        }
    }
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
