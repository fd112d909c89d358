// Checks the image charge against xorriso on the seeded pool of tests/core/image_pool.h (with the
// flat folder of 20,000 files), over many random combinations, and times writing an image through
// WriteImageFile against the same xorriso command run directly. Not a Google Benchmark program:
// it runs xorriso, so its figures are whole-process times (medians of alternating runs).
//   build/bench/bench/image_check [COMBINATIONS] [WRITE_MB]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "../tests/core/image_pool.h"
#include "data/image_charge.h"
#include "data/path_image.h"
#include "image/child_process.h"
#include "image/image_writer.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void CheckCharges(const std::string& strRoot, int nCombinations)
{
    const std::vector<std::string> arrPaths = image_pool::Build(strRoot, 20000, true);
    struct Item { std::string strPath; PathImageSize size; bool bPathTables; };
    std::vector<Item> arrItems;
    for (const std::string& strPath : arrPaths) {
        const PathImageSize size = MeasurePathForImage(strPath);
        const std::string strName = ImageNameOfPath(strPath);
        if (size.dwSector != 0 && size.dwSector != kUnitsFailed)
            arrItems.push_back({strPath, size, strName == "deep40" || strName == "wide"});
    }
    std::mt19937 rng(2026);
    int nBelow = 0, nAbove = 0, nAboveTables = 0;
    long liWorst = -1000, liWorstTables = -1000;  // slack less what is allowed
    std::string strWorst, strWorstTables;
    for (int k = 0; k < nCombinations; ++k) {
        std::vector<Item> arr = arrItems;
        std::shuffle(arr.begin(), arr.end(), rng);
        const int nMax = k % 3 == 0 ? static_cast<int>(arr.size()) : 12;
        arr.resize(static_cast<std::size_t>(k % 10 == 0 ? 1 : std::uniform_int_distribution<int>(2, nMax)(rng)));
        std::vector<std::string> arrCombo;
        long liCharge = kImageFixedSectors;
        bool bTables = false;
        for (const Item& item : arr) {
            arrCombo.push_back(item.strPath);
            liCharge += item.size.dwImage;
            bTables = bTables || item.bPathTables;
        }
        if (arr.size() == 1 && !arr[0].size.bFolder)
            ++liCharge;
        const ImageResult image = MeasureImage(ImageItemsOfPaths(arrCombo));
        if (image.eStatus != ImageStatus::kOk) {
            std::printf("xorriso failed: %s\n", image.strMessage.c_str());
            std::exit(1);
        }
        const long liSlack = liCharge - static_cast<long>(image.liSectors);
        const long liOver = liSlack - static_cast<long>(arr.size()) - 4;
        const std::string strWhat = std::to_string(arr.size()) + " items, image " + std::to_string(image.liSectors) +
                                    ", charge " + std::to_string(liCharge) + ", slack " + std::to_string(liSlack);
        nBelow += liSlack < 0;
        if (bTables) {
            nAboveTables += liOver > 0;
            if (liOver > liWorstTables) { liWorstTables = liOver; strWorstTables = strWhat; }
        } else {
            nAbove += liOver > 0;
            if (liOver > liWorst) { liWorst = liOver; strWorst = strWhat; }
        }
    }
    std::printf("combinations %d, charge below the image: %d\n", nCombinations, nBelow);
    std::printf("without the path-table-heavy items: above n + 4: %d; worst (slack - n - 4 = %ld): %s\n", nAbove,
                liWorst, strWorst.c_str());
    std::printf("with them: above n + 4: %d; worst (slack - n - 4 = %ld): %s\n", nAboveTables, liWorstTables,
                strWorstTables.c_str());
}

void TimeWrites(const std::string& strRoot, int nMegabytes)
{
    // Real data (not sparse), so both runs read what they write.
    const std::string strSrc = strRoot + "/write";
    mkdir(strSrc.c_str(), 0755);
    std::mt19937_64 rng(5);
    std::vector<std::uint64_t> buf(1 << 17);  // 1 MiB
    for (int nFile = 0; nFile < 4; ++nFile) {
        FILE* pFile = std::fopen((strSrc + "/part" + std::to_string(nFile)).c_str(), "wb");
        for (int k = 0; k < nMegabytes / 4; ++k) {
            for (auto& w : buf) w = rng();
            std::fwrite(buf.data(), 8, buf.size(), pFile);
        }
        std::fclose(pFile);
    }
    const std::vector<ImageItem> arrItems = ImageItemsOfPaths({strSrc});
    std::vector<double> arrOurs, arrHand;
    double dMaxGap = 0;
    for (int nRep = 0; nRep < 5; ++nRep) {
        const std::string strOut = strRoot + "/out.iso";
        unlink(strOut.c_str());
        auto tStart = std::chrono::steady_clock::now();
        auto tLast = tStart;
        WriteImageFile(arrItems, strOut, false, [&](const WriteProgress&) {
            const auto tNow = std::chrono::steady_clock::now();
            dMaxGap = std::max(dMaxGap, Seconds(tNow - tLast));
            tLast = tNow;
        });
        arrOurs.push_back(Seconds(std::chrono::steady_clock::now() - tStart));
        unlink(strOut.c_str());
        std::vector<std::string> arrHandArgs = {"xorriso"};
        for (const std::string& str : ImageFollowOptions())
            arrHandArgs.push_back(str);
        arrHandArgs.push_back("-as");
        arrHandArgs.push_back("mkisofs");
        for (const std::string& str : ImageBuildOptions())
            arrHandArgs.push_back(str);
        arrHandArgs.push_back("-o");
        arrHandArgs.push_back(strOut);
        arrHandArgs.push_back(ImageGraftPoint(arrItems[0]));
        tStart = std::chrono::steady_clock::now();
        RunProcess(arrHandArgs, {"LC_ALL=C.UTF-8"}, [](const std::string&, bool) {});
        arrHand.push_back(Seconds(std::chrono::steady_clock::now() - tStart));
    }
    std::sort(arrOurs.begin(), arrOurs.end());
    std::sort(arrHand.begin(), arrHand.end());
    const double dMb = nMegabytes * 1048576.0 / 1e6;
    std::printf("writing %d MiB: ours %.2f s (%.0f MB/s), xorriso by hand %.2f s (%.0f MB/s), ratio %.3f; "
                "longest gap between progress reports %.2f s\n",
                nMegabytes, arrOurs[2], dMb / arrOurs[2], arrHand[2], dMb / arrHand[2], arrOurs[2] / arrHand[2], dMaxGap);
}

}  // namespace

int main(int argc, char** argv)
{
    const int nCombinations = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int nMegabytes = argc > 2 ? std::atoi(argv[2]) : 2048;
    char szRoot[] = "/tmp/brimlo-image-check-XXXXXX";
    if (mkdtemp(szRoot) == nullptr)
        return 1;
    CheckCharges(szRoot, nCombinations);
    if (nMegabytes > 0)
        TimeWrites(szRoot, nMegabytes);
    RunProcess({"rm", "-rf", szRoot}, {}, [](const std::string&, bool) {});
    return 0;
}
