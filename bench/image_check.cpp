// Checks the image charge against xorriso on the seeded pool of tests/core/image_pool.h (with the
// flat folder of 20,000 files), over many random combinations, and times writing an image through
// WriteImageFile against the same xorriso command run directly. Not a Google Benchmark program:
// it runs xorriso, so its figures are whole-process times (medians of alternating runs). The
// combinations are measured THREADS at once (by default half the processors).
//   build/bench/bench/image_check [COMBINATIONS] [WRITE_MB] [THREADS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../tests/core/image_pool.h"
#include "data/image_charge.h"
#include "data/image_names.h"
#include "data/path_image.h"
#include "image/child_process.h"
#include "image/image_writer.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Draws all combinations first, has their images measured together on nThreads threads, and only
// then compares each charge with its image. The slack is the charge less the image's sectors:
// negative means the image outgrew its charge, and large means disc space given away.
void CheckCharges(const std::string& strRoot, int nCombinations, int nThreads)
{
    const std::vector<std::string> arrPaths = image_pool::Build(strRoot, 20000, true);
    struct Item {
        std::string strPath;
        PathImageSize size;
        bool bPathTables;
    };
    std::vector<Item> arrItems;
    for (const std::string& strPath : arrPaths) {
        const PathImageSize size = MeasurePathForImage(strPath);
        const std::string strName = ImageNameOfPath(strPath);
        // Items that measured as zero sectors or failed have no usable charge and stay out of the
        // draw. The three names marked here are judged apart later, under a looser limit.
        if (size.dwSector != 0 && size.dwSector != kUnitsFailed)
            arrItems.push_back(
                {strPath, size,
                 strName == "deep40" || strName == "deep_emoji" || strName == "wide"});
    }
    // The fixed seed makes each run draw the same combinations from the same pool.
    std::mt19937 rng(2026);
    int nBelow = 0, nAbove = 0, nAboveTables = 0, nBeyondHeavy = 0;
    // These start far below zero because the excess itself may be negative: the worst case is
    // reported even when every combination keeps within its allowance.
    long liWorst = -1000, liWorstTables = -1000;  // slack less what is allowed
    std::string strWorst, strWorstTables;
    std::vector<std::vector<Item>> arrCombos;
    std::vector<std::vector<std::string>> arrComboPaths;
    for (int k = 0; k < nCombinations; ++k) {
        std::vector<Item> arr = arrItems;
        std::shuffle(arr.begin(), arr.end(), rng);
        // Every third combination may take up to the whole pool and the others at most 12 items,
        // while every tenth is a single item: k = 3 draws from the full range, k = 4 takes 2 to
        // 12, and k = 30 takes one. The pool must give at least 12 items, or resize would add
        // empty ones.
        const int nMax = k % 3 == 0 ? static_cast<int>(arr.size()) : 12;
        arr.resize(static_cast<std::size_t>(
            k % 10 == 0 ? 1 : std::uniform_int_distribution<int>(2, nMax)(rng)));
        // Paths are pushed in step with arrCombos, so that image k below belongs to combination k.
        arrComboPaths.emplace_back();
        for (const Item& item : arr)
            arrComboPaths.back().push_back(item.strPath);
        arrCombos.push_back(std::move(arr));
    }
    const std::vector<ImageResult> arrImages = image_pool::MeasureImages(arrComboPaths, nThreads);
    for (std::size_t k = 0; k < arrCombos.size(); ++k) {
        const std::vector<Item>& arr = arrCombos[k];
        // The fixed sectors are charged once for an image, however many items it holds; each item
        // then adds its own share.
        long liCharge = kImageFixedSectors;
        long liHeavy = 0;
        for (const Item& item : arr) {
            liCharge += item.size.dwImage;
            liHeavy += item.bPathTables ? 1 : 0;
        }
        const bool bTables = liHeavy > 0;
        // A lone file costs one sector more than its own charge. CheckRandomTrees needs no such
        // step, since each of its single items is a folder.
        if (arr.size() == 1 && !arr[0].size.bFolder)
            ++liCharge;
        const ImageResult& image = arrImages[k];
        if (image.eStatus != ImageStatus::kOk) {
            std::printf("xorriso failed: %s\n", image.strMessage.c_str());
            std::exit(1);
        }
        const long liSlack = liCharge - static_cast<long>(image.liSectors);
        // A slack of one sector for each item and 4 more is allowed. With 3 items, a charge of
        // 1010 and an image of 1000 sectors, the slack is 10 and the excess 10 - 3 - 4 = 3.
        const long liOver = liSlack - static_cast<long>(arr.size()) - 4;
        const std::string strWhat = std::to_string(arr.size()) + " items, image " +
                                    std::to_string(image.liSectors) + ", charge " +
                                    std::to_string(liCharge) + ", slack " + std::to_string(liSlack);
        nBelow += liSlack < 0;
        if (bTables) {
            nAboveTables += liOver > 0;
            // A combination with path-table-heavy items may exceed the allowance by one more
            // sector for each of them: with two such items an excess of 2 is not counted here, an
            // excess of 3 is.
            nBeyondHeavy += liOver > liHeavy;
            if (liOver > liWorstTables) {
                liWorstTables = liOver;
                strWorstTables = strWhat;
            }
        } else {
            nAbove += liOver > 0;
            if (liOver > liWorst) {
                liWorst = liOver;
                strWorst = strWhat;
            }
        }
    }
    std::printf("combinations %d, charge below the image: %d\n", nCombinations, nBelow);
    std::printf(
        "without the path-table-heavy items: above n + 4: %d; worst (slack - n - 4 = %ld): %s\n",
        nAbove, liWorst, strWorst.c_str());
    std::printf(
        "with them: above n + 4: %d, above n + 4 + one each: %d; worst (slack - n - 4 = %ld): %s\n",
        nAboveTables, nBeyondHeavy, liWorstTables, strWorstTables.c_str());
}

// Seeded random trees, each an item alone: chains and fans of folders whose names mix emoji, a
// supplementary ideograph, Japanese and letters, of any length, with files of such names.
void CheckRandomTrees(const std::string& strRoot, int nTrees, int nThreads)
{
    // The emoji and the ideograph 𠮷 take four bytes in UTF-8 and two units in UTF-16, 日 and 本
    // three bytes and one unit, so byte lengths and UTF-16 lengths drift apart in the names drawn.
    static const std::vector<std::string> kChars = {"😀", "🎉", "𠮷", "日", "本",
                                                    "a", "B", "_",  ".",  " "};
    std::mt19937 rng(150);
    std::vector<std::vector<std::string>> arrPaths;
    std::vector<long> arrCharges;
    std::vector<long> arrTableBytes;  // the four path tables' entries of the tree's folders
    for (int nTree = 0; nTree < nTrees; ++nTree) {
        const std::string strTree = strRoot + "/tree" + std::to_string(nTree);
        mkdir(strTree.c_str(), 0755);
        auto name = [&](int n) {
            std::string str;
            for (int k = image_pool::Between(rng, 1, n); k > 0; --k)
                str += image_pool::Pick(rng, kChars);
            return str == "." || str == ".." ? std::string("dot") : str;
        };
        std::vector<std::string> arrDirs = {strTree};
        // Sums the entries of the folders made below the tree's top folder; the top folder itself
        // is not counted.
        long liTable = 0;
        for (int nDir = image_pool::Between(rng, 1, 40); nDir > 0; --nDir) {
            // Mostly deeper, sometimes beside: paths well past Joliet's old limit of 240.
            const std::string strParent =
                arrDirs[rng() % 3 == 0 ? rng() % arrDirs.size() : arrDirs.size() - 1];
            // None of kChars is a digit, so the number at the end keeps the folder names of one
            // tree apart. A clash with a file of the parent folder can still happen; mkdir then
            // fails and the folder is skipped.
            const std::string strDir =
                strParent + "/" + name(rng() % 4 == 0 ? 60 : 15) + std::to_string(nDir);
            // Stopping at 3000 bytes leaves room for the file names added below, at most 127 bytes
            // each, within Linux's limit of 4096 for a path. A skipped folder still uses up its
            // turn, so a tree may end with fewer folders than were drawn.
            if (strDir.size() > 3000 || mkdir(strDir.c_str(), 0755) != 0)
                continue;
            arrDirs.push_back(strDir);
            const std::string strName = ImageNameOfPath(strDir);
            const std::size_t nIso = IsoIdentifier(strName, true).size();
            // Each table exists in two byte orders, hence the factor 2. An entry is 8 bytes and
            // the identifier, padded to an even length; Joliet identifiers take two bytes a unit
            // and are even already. With 5 characters in both forms this gives 2 * (8 + 5 + 1) + 2
            // * (8 + 10) = 64 bytes.
            liTable +=
                2 * (8 + nIso + nIso % 2) + 2 * (8 + 2 * JolietIdentifier(strName, true).size());
            for (int nFile = image_pool::Between(rng, 0, 12); nFile > 0; --nFile)
                image_pool::MakeFile(strDir + "/" + name(30) + std::to_string(nFile) +
                                         image_pool::Pick(rng, {"", ".txt", ".😀"}),
                                     image_pool::SmallLength(rng));
        }
        const PathImageSize size = MeasurePathForImage(strTree);
        arrPaths.push_back({strTree});
        // Each tree is an image of its own, so each bears the fixed sectors in full.
        arrCharges.push_back(kImageFixedSectors + static_cast<long>(size.dwImage));
        arrTableBytes.push_back(liTable);
    }
    const std::vector<ImageResult> arrImages = image_pool::MeasureImages(arrPaths, nThreads);
    // Beyond n + 4, by the sectors the tree's path-table entries pass (0: less than one).
    int nBelow = 0;
    long liLeast = 1000;
    // Rows are the whole sectors that the path-table entries fill, with 7 and more in the last;
    // columns are the sectors of slack beyond n + 4, with 5 and more in the last.
    std::vector<std::vector<int>> arrOver(8, std::vector<int>(6, 0));
    for (std::size_t i = 0; i < arrImages.size(); ++i) {
        const long liSlack = arrCharges[i] - static_cast<long>(arrImages[i].liSectors);
        nBelow += liSlack < 0;
        liLeast = std::min(liLeast, liSlack);
        const std::size_t nPassed =
            std::min<std::size_t>(7, static_cast<std::size_t>(arrTableBytes[i] / 2048));
        // With one item, n + 4 is 5. A tree with 5000 bytes of entries and a slack of 7 goes to
        // row 2, column 2, which is printed as n + 6; any slack of 5 or less, even a negative one,
        // falls into column 0.
        ++arrOver[nPassed][static_cast<std::size_t>(std::clamp(liSlack - 5, 0L, 5L))];
    }
    std::printf("random trees %d, charge below the image: %d, least charge - image: %ld\n", nTrees,
                nBelow, liLeast);
    for (std::size_t n = 0; n < arrOver.size(); ++n) {
        // Rows that no tree fell into are left out of the printout.
        if (std::count(arrOver[n].begin(), arrOver[n].end(), 0) ==
            static_cast<long>(arrOver[n].size()))
            continue;
        std::printf("  path tables past %zu sectors:", n);
        for (std::size_t k = 0; k < arrOver[n].size(); ++k)
            std::printf(" %d at n + %zu%s", arrOver[n][k], 4 + k,
                        k == 0                      ? " or less,"
                        : k + 1 < arrOver[n].size() ? ","
                                                    : "");
        std::printf("\n");
    }
}

// Writes the same folder five times each way, in turn, so that a drift in the machine's speed
// touches both alike, and compares the medians.
void TimeWrites(const std::string& strRoot, int nMegabytes)
{
    // Real data (not sparse), so both runs read what they write.
    const std::string strSrc = strRoot + "/write";
    mkdir(strSrc.c_str(), 0755);
    std::mt19937_64 rng(5);
    std::vector<std::uint64_t> buf(1 << 17);  // 1 MiB
    for (int nFile = 0; nFile < 4; ++nFile) {
        FILE* pFile = std::fopen((strSrc + "/part" + std::to_string(nFile)).c_str(), "wb");
        // Random words fill four parts of equal size; the default of 2048 puts 512 blocks of 1 MiB
        // into each.
        for (int k = 0; k < nMegabytes / 4; ++k) {
            for (auto& w : buf)
                w = rng();
            std::fwrite(buf.data(), 8, buf.size(), pFile);
        }
        std::fclose(pFile);
    }
    const std::vector<ImageItem> arrItems = ImageItemsOfPaths({strSrc});
    std::vector<double> arrOurs, arrHand;
    double dMaxGap = 0;
    for (int nRep = 0; nRep < 5; ++nRep) {
        const std::string strOut = strRoot + "/out.iso";
        // The output is removed before either run, so that neither finds the other's file in its
        // place.
        unlink(strOut.c_str());
        auto tStart = std::chrono::steady_clock::now();
        auto tLast = tStart;
        WriteImageFile(arrItems, strOut, false, [&](const WriteProgress&) {
            const auto tNow = std::chrono::steady_clock::now();
            // The first gap runs from the start of the write to the first report. The maximum is
            // kept over all five runs, not as a median.
            dMaxGap = std::max(dMaxGap, Seconds(tNow - tLast));
            tLast = tNow;
        });
        arrOurs.push_back(Seconds(std::chrono::steady_clock::now() - tStart));
        unlink(strOut.c_str());
        // The direct run takes its options and graft point from the same helpers as the writer, so
        // both commands describe the same image. Its output goes to a callback that drops it.
        std::vector<std::string> arrHandArgs = {"xorriso"};
        for (const std::string& str : ImageXorrisoOptions())
            arrHandArgs.push_back(str);
        arrHandArgs.push_back("-o");
        arrHandArgs.push_back(strOut);
        arrHandArgs.push_back(ImageGraftPoint(arrItems[0]));
        tStart = std::chrono::steady_clock::now();
        RunProcess(arrHandArgs, {"LC_ALL=C.UTF-8"}, [](const std::string&, bool) {});
        arrHand.push_back(Seconds(std::chrono::steady_clock::now() - tStart));
    }
    // After sorting, entry 2 of the five is the median, which one slow run cannot move far.
    std::sort(arrOurs.begin(), arrOurs.end());
    std::sort(arrHand.begin(), arrHand.end());
    // Sizes are given in MiB but rates in MB: 2048 MiB are about 2147.5 MB.
    const double dMb = nMegabytes * 1048576.0 / 1e6;
    std::printf(
        "writing %d MiB: ours %.2f s (%.0f MB/s), xorriso by hand %.2f s (%.0f MB/s), ratio %.3f; "
        "longest gap between progress reports %.2f s\n",
        nMegabytes, arrOurs[2], dMb / arrOurs[2], arrHand[2], dMb / arrHand[2],
        arrOurs[2] / arrHand[2], dMaxGap);
}

}  // namespace

int main(int argc, char** argv)
{
    const int nCombinations = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int nMegabytes = argc > 2 ? std::atoi(argv[2]) : 2048;
    // hardware_concurrency may return 0 when the number is not known, and half of one processor
    // rounds down to 0; both end up as one thread.
    const int nThreads =
        argc > 3 ? std::atoi(argv[3])
                 : std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    // mkdtemp writes the name it chose over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char szRoot[] = "/tmp/brimlo-image-check-XXXXXX";
    if (mkdtemp(szRoot) == nullptr)
        return 1;
    CheckRandomTrees(szRoot, 150, nThreads);
    CheckCharges(szRoot, nCombinations, nThreads);
    // A WRITE_MB of 0 skips the timing and leaves only the checks.
    if (nMegabytes > 0)
        TimeWrites(szRoot, nMegabytes);
    RunProcess({"rm", "-rf", szRoot}, {}, [](const std::string&, bool) {});
    return 0;
}
