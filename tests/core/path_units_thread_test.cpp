// Measuring with several threads reading folders: the same sums (and image charge) as one thread,
// the files and folders counted for the progress display, cancelling from another thread, and a
// tree that another thread deletes meanwhile.
#include "data/path_units.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "data/path_image.h"
#include "temp_tree.h"

namespace {

constexpr int kFolders = 40;
constexpr int kFilesPerFolder = 25;

// kFolders folders of kFilesPerFolder files, nested four deep in turn; file f of folder d is
// d * 100 + f * 300 bytes long.
class ThreadedSizingTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string strParent = "";
        for (int d = 0; d < kFolders; ++d) {
            const std::string strDir =
                (d % 4 == 0 ? std::string() : strParent + "/") + "d" + std::to_string(d);
            m_tree.Dir(strDir);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                const std::uint64_t nLength = static_cast<std::uint64_t>(d) * 100 + f * 300;
                m_tree.File(strDir + "/f" + std::to_string(f), nLength);
                m_dwExpected += static_cast<std::uint32_t>(UnitsOfLength(nLength, 11));
            }
            strParent = strDir;
        }
    }
    TempTree m_tree;
    std::uint32_t m_dwExpected = 0;
};

TEST_F(ThreadedSizingTest, AnyNumberOfThreadsGivesTheSameSumAndCount)
{
    for (int nThreads : {1, 2, 4, 16}) {
        SizingProgress progress;
        EXPECT_EQ(GetPathUnits(m_tree.Root(), 11, &progress, nThreads), m_dwExpected)
            << nThreads << " threads";
        EXPECT_EQ(progress.liFiles.load(), static_cast<std::uint64_t>(kFolders * kFilesPerFolder));
        // Folders count too: a walk through folders that hold no files still shows it goes on.
        EXPECT_EQ(progress.liFolders.load(), static_cast<std::uint64_t>(kFolders + 1));
        EXPECT_FALSE(progress.bCancel.load());
    }
    // Each thread counts the charge of the folders it reads in buffers of its own.
    const PathImageSize one = MeasurePathForImage(m_tree.Root(), nullptr, 1);
    EXPECT_EQ(one.dwSector, m_dwExpected);
    EXPECT_GT(one.dwImage, one.dwSector);  // the folders' directories at least
    for (int nThreads : {2, 4, 16}) {
        const PathImageSize size = MeasurePathForImage(m_tree.Root(), nullptr, nThreads);
        EXPECT_EQ(size.dwSector, m_dwExpected) << nThreads << " threads";
        EXPECT_EQ(size.dwImage, one.dwImage) << nThreads << " threads";
    }
}

TEST_F(ThreadedSizingTest, CancelledBeforeTheStartMeasuresNothing)
{
    for (int nThreads : {1, 4}) {
        SizingProgress progress;
        progress.bCancel = true;
        EXPECT_EQ(GetPathUnits(m_tree.Root(), 11, &progress, nThreads), kUnitsFailed);
        EXPECT_EQ(progress.liFiles.load(), 0u);
    }
}

// Cancelled by another thread once the first files are counted: whether the measurement still
// ends whole depends on timing, but it ends, and never with a partial sum.
TEST_F(ThreadedSizingTest, CancelledWhileMeasuringFromAnotherThread)
{
    for (int nThreads : {1, 4}) {
        SizingProgress progress;
        std::atomic<std::uint32_t> dwResult{0};
        std::thread worker(
            [&] { dwResult = GetPathUnits(m_tree.Root(), 11, &progress, nThreads); });
        while (progress.liFiles.load() == 0 && dwResult.load() == 0)
            std::this_thread::yield();
        progress.bCancel = true;
        worker.join();
        const std::uint32_t dw = dwResult.load();
        EXPECT_TRUE(dw == kUnitsFailed || dw == m_dwExpected) << dw;
    }
}

// Files and folders deleted while their folder is measured (a busy folder) are gone, not a
// failure: every measurement meanwhile gives a size, never more than the whole tree's.
TEST(SizingWhileDeleted, VanishedEntriesAreNoFailure)
{
    TempTree tree;
    constexpr int kDirs = 30;
    constexpr int kFiles = 100;
    for (int d = 0; d < kDirs; ++d) {
        tree.Dir("d" + std::to_string(d));
        for (int f = 0; f < kFiles; ++f)
            tree.File("d" + std::to_string(d) + "/f" + std::to_string(f), 1);
    }
    std::atomic<bool> bDone{false};
    std::thread deleter([&] {
        for (int d = 0; d < kDirs; ++d) {
            const std::string strDir = tree.Path("d" + std::to_string(d));
            for (int f = 0; f < kFiles; ++f)
                unlink((strDir + "/f" + std::to_string(f)).c_str());
            rmdir(strDir.c_str());
        }
        bDone = true;
    });
    int nMeasured = 0;
    for (bool bLast = false; !bLast; ++nMeasured) {
        bLast = bDone.load();
        SizingFailure failure;
        const std::uint32_t dw = GetPathUnits(tree.Root(), 11, nullptr, 4, &failure);
        ASSERT_NE(dw, kUnitsFailed) << "measurement " << nMeasured << ": " << failure.strPath
                                    << ": " << SizingErrorText(failure);
        ASSERT_LE(dw, static_cast<std::uint32_t>(kDirs * kFiles));
        if (bLast) {
            EXPECT_EQ(dw, 0u);
        }
    }
    deleter.join();
}

}  // namespace
