// Loading targets when memory runs out: every allocation in turn is made to fail, and loading
// must report it, keep a whole prefix of the targets, and leak nothing.
#include "settings/target_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>

#include "profile_file.h"
#include "test_folder.h"

namespace {

// Allocations left before the failing one; negative: none fails.
long g_nAllocsBeforeFailure = -1;

void* Allocate(std::size_t nSize)
{
    if (g_nAllocsBeforeFailure == 0)
        throw std::bad_alloc();
    if (g_nAllocsBeforeFailure > 0)
        --g_nAllocsBeforeFailure;
    if (void* p = std::malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t nSize)
{
    return Allocate(nSize);
}
void* operator new[](std::size_t nSize)
{
    return Allocate(nSize);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

TEST(TargetsAllocTest, EveryFailingAllocationIsReported)
{
    const testing_folder::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    const fs::path file = folder / "Brimlo.ini";
    testing_folder::WriteAll(file, "[App]\nnTarget=3\nnTargetSel=1\n"
                                   "[Target00]\nstrName=A long enough name not to fit in place\n"
                                   "dwSector=1\n[Target01]\nstrName=B\ndwSector=2\n"
                                   "[Target02]\nstrName=C\ndwSector=3\n");
    ProfileFile settings(file.string());

    std::set<int> kept;  // the counts of targets kept by a failed load
    bool bCompleted = false;
    for (long nAllowed = 0; !bCompleted && nAllowed < 100000; ++nAllowed) {
        TargetList list;
        int nSel = 99;
        g_nAllocsBeforeFailure = nAllowed;
        const TargetResult result = list.Load(settings, nSel);
        g_nAllocsBeforeFailure = -1;
        ASSERT_LE(list.Count(), 3);
        const char* const names[] = {"A long enough name not to fit in place", "B", "C"};
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.At(i).strName, names[i]) << nAllowed;
            EXPECT_EQ(list.At(i).dwSector, static_cast<std::uint32_t>(i + 1)) << nAllowed;
        }
        if (result == TargetResult::kOutOfMemory) {
            kept.insert(list.Count());
            EXPECT_EQ(nSel, -1) << nAllowed;
        } else {
            ASSERT_EQ(result, TargetResult::kOk);
            EXPECT_EQ(list.Count(), 3);
            EXPECT_EQ(nSel, 1);
            bCompleted = true;
        }
    }
    EXPECT_TRUE(bCompleted);
    // Failures were met before the first target, between targets and after the last.
    EXPECT_EQ(kept, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
