// The seeded folder trees of the plan benchmarks: a photo archive and a large mixed archive.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "made_tree.h"

constexpr std::uint64_t kBdTarget = 12219392;  // BD-R, 25 GB

// 4,403 files in 120 month folders under 10 year folders, about 115 GB: photos of 8 to 32 MB,
// one file in 83 a video of 0.2 to 2 GB.
inline MadeNode PhotoArchive(std::uint64_t nSeed)
{
    std::mt19937_64 rng(nSeed);
    constexpr int kFiles = 4403;
    std::vector<MadeNode> arrYears;
    int nMade = 0;
    for (int y = 0; y < 10; ++y) {
        std::vector<MadeNode> arrMonths;
        for (int m = 0; m < 12; ++m) {
            const int nMonth = y * 12 + m;
            const int nEnd = kFiles * (nMonth + 1) / 120;
            std::vector<MadeNode> arrFiles;
            for (; nMade < nEnd; ++nMade) {
                const bool bVideo = rng() % 83 == 0;
                const std::uint64_t liSectors =
                    bVideo ? 100000 + rng() % 900001 : 4000 + rng() % 12001;
                arrFiles.push_back(
                    File("IMG_" + std::to_string(nMade) + (bVideo ? ".MOV" : ".JPG"), liSectors));
            }
            arrMonths.push_back(
                Folder((m < 9 ? "0" : "") + std::to_string(m + 1), std::move(arrFiles)));
        }
        arrYears.push_back(Folder(std::to_string(2015 + y), std::move(arrMonths)));
    }
    return Folder("photos", std::move(arrYears));
}

// 100,000 files of 1 KB to 4 GB, about 1 TB, in 20 x 25 folders of 200: sizes spread evenly on a
// log scale up to 64 MB, and one file in 600 of 1 to 4 GB.
inline MadeNode LargeArchive(std::uint64_t nSeed)
{
    std::mt19937_64 rng(nSeed);
    std::uniform_real_distribution<double> logSize(0.0, 16.0);  // 2^0 .. 2^16 KB
    std::vector<MadeNode> arrTop;
    int nMade = 0;
    for (int a = 0; a < 20; ++a) {
        std::vector<MadeNode> arrMid;
        for (int b = 0; b < 25; ++b) {
            std::vector<MadeNode> arrFiles;
            for (int k = 0; k < 200; ++k, ++nMade) {
                std::uint64_t liBytes =
                    static_cast<std::uint64_t>(1024.0 * std::exp2(logSize(rng)));
                if (rng() % 600 == 0)
                    liBytes = (std::uint64_t{1} << 30) + rng() % (std::uint64_t{3} << 30);
                arrFiles.push_back(File("f" + std::to_string(nMade), (liBytes + 2047) / 2048));
            }
            arrMid.push_back(Folder("d" + std::to_string(b), std::move(arrFiles)));
        }
        arrTop.push_back(Folder("part" + std::to_string(a), std::move(arrMid)));
    }
    return Folder("archive", std::move(arrTop));
}

// The same files in one folder: every file a piece of its own.
inline MadeNode FlatArchive(std::uint64_t nSeed)
{
    std::vector<MadeNode> arrFiles;
    for (MadeNode& part : LargeArchive(nSeed).arrChildren)
        for (MadeNode& folder : part.arrChildren)
            for (MadeNode& file : folder.arrChildren)
                arrFiles.push_back(std::move(file));
    return Folder("flat", std::move(arrFiles));
}
