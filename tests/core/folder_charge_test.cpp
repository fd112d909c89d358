#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/folder_charge.h"
#include "data/image_charge.h"
#include "random_folder.h"

namespace {

// The walk's counter against ChargeFolder on the same entries, over seeded random folders, one
// counter reused from folder to folder as a walk's thread does.
TEST(FolderCharge, CountsAsChargeFolder)
{
    std::mt19937 rng(16);
    FolderChargeCounter counter;
    for (int nFolder = 0; nFolder < 600; ++nFolder) {
        // Now and then a folder large enough for directories of many sectors.
        const std::size_t nMax = nFolder % 50 == 0 ? 1500 : 200;
        const std::vector<ImageEntry> arrEntries = RandomFolder(rng, nMax);
        counter.Clear();
        for (const ImageEntry& entry : arrEntries) {
            const std::string_view strLink = entry.strLinkTarget;
            counter.Add(entry.strName.data(), entry.strName.size(), entry.bDir, entry.bDevice,
                        entry.liLength, entry.bLink ? &strLink : nullptr, entry.bSpecial);
        }
        const FolderImageCharge fast = counter.Charge();
        const FolderImageCharge expected = ChargeFolder(arrEntries);
        ASSERT_EQ(fast.liBlocks, expected.liBlocks) << "folder " << nFolder;
        ASSERT_EQ(fast.liIsoPathBytes, expected.liIsoPathBytes) << "folder " << nFolder;
        ASSERT_EQ(fast.liJolietPathBytes, expected.liJolietPathBytes) << "folder " << nFolder;
    }
}

}  // namespace
