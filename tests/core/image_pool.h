// Seeded trees of items for checking image charges against xorriso: flat folders, long and
// Japanese names, names with characters beyond the Basic Multilingual Plane, mixed and colliding
// names, deep and wide folders, links, empty files and folders, sparse files above 4 GiB, and
// single files at the top; and the images of many combinations measured at once. Used by the test
// and by the check tool.
#pragma once

#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "image/image_writer.h"

namespace image_pool {

inline bool MakeFile(const std::string& strPath, std::uint64_t liLength)
{
    const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nFd < 0)
        return false;
    bool bOk = true;
    if (liLength > 0 && liLength <= 4096) {
        const std::string str(liLength, 'x');
        bOk = write(nFd, str.data(), str.size()) == static_cast<ssize_t>(str.size());
    } else {
        bOk = ftruncate(nFd, static_cast<off_t>(liLength)) == 0;  // sparse
    }
    close(nFd);
    return bOk;
}

inline std::string Pick(std::mt19937& rng, const std::vector<std::string>& arr)
{
    return arr[std::uniform_int_distribution<std::size_t>(0, arr.size() - 1)(rng)];
}

inline int Between(std::mt19937& rng, int a, int b)
{
    return std::uniform_int_distribution<int>(a, b)(rng);
}

inline std::uint64_t SmallLength(std::mt19937& rng)
{
    static const std::uint64_t kLengths[] = {0, 1, 100, 2048, 2049, 5000, 70000};
    return kLengths[Between(rng, 0, 6)];
}

inline std::string Repeat(const std::string& str, int n)
{
    std::string strOut;
    for (int k = 0; k < n; ++k)
        strOut += str;
    return strOut;
}

inline std::string NameOf(std::mt19937& rng, const std::string& strKind, int i)
{
    if (strKind == "ascii")
        return "file" + std::to_string(100000 + i).substr(1) + ".dat";
    if (strKind == "long") {
        std::string str;
        while (str.size() < 250)
            str += "long_name_";
        return str.substr(0, static_cast<std::size_t>(Between(rng, 20, 240))) + std::to_string(i) +
               ".txt";
    }
    if (strKind == "jp") {
        static const std::vector<std::string> kChars = {"日", "本", "語", "の", "フ", "ァ", "イ",
                                                        "ル", "名", "写", "真", "音", "楽"};
        std::string str;
        for (int k = Between(rng, 1, 70); k > 0; --k)
            str += Pick(rng, kChars);
        return str + std::to_string(i) + ".jpg";
    }
    if (strKind == "emoji") {
        // One '_' each in both trees; mixed with letters and Japanese, some long enough to be cut.
        static const std::vector<std::string> kChars = {"😀", "🎉",  "𠮷", "🍣", "a",
                                                        "B", "日", "-",  " "};
        std::string str;
        for (int k = Between(rng, 1, i % 5 == 0 ? 120 : 20); k > 0; --k)
            str += Pick(rng, kChars);
        return str + std::to_string(i) + Pick(rng, {"", ".txt", ".😀", ".tar.gz"});
    }
    return Pick(rng, {"a", "A", "Read Me", "x.y.z", ".hidden", "a;b", "UPPER", "é"}) +
           std::to_string(Between(rng, 0, 30)) + Pick(rng, {"", ".txt", ".tar.gz", ".c", ".jpeg"});
}

inline bool Flat(std::mt19937& rng, const std::string& strDir, int n, const std::string& strKind)
{
    if (mkdir(strDir.c_str(), 0755) != 0)
        return false;
    for (int i = 0; i < n; ++i)
        MakeFile(strDir + "/" + NameOf(rng, strKind, i),
                 SmallLength(rng));  // a repeated name is one file
    return true;
}

// Builds the pool in strRoot (which exists) and returns the items' paths. nFlatLarge is the
// number of files of the largest flat folder; bPathTables adds the deep and wide folders whose
// path tables pass a sector.
inline std::vector<std::string> Build(const std::string& strRoot, int nFlatLarge, bool bPathTables,
                                      unsigned nSeed = 7)
{
    std::mt19937 rng(nSeed);
    std::vector<std::string> arr;
    auto add = [&](const std::string& strName) {
        arr.push_back(strRoot + "/" + strName);
        return arr.back();
    };
    for (int n : {1, 20, 2002, nFlatLarge})
        Flat(rng, add("flat" + std::to_string(n)), n, "ascii");
    Flat(rng, add("longnames"), 300, "long");
    Flat(rng, add("日本語の名前"), 300, "jp");
    Flat(rng, add("mixed"), 400, "mixed");
    Flat(rng, add("絵文字😀"), 300, "emoji");
    // A folder of 30 emoji holding one of 50 letters with 300 files.
    const std::string strEmoji = add(Repeat("😀", 30));
    mkdir(strEmoji.c_str(), 0755);
    mkdir((strEmoji + "/" + std::string(50, 'b')).c_str(), 0755);
    for (int i = 0; i < 300; ++i)
        MakeFile(strEmoji + "/" + std::string(50, 'b') + "/" + NameOf(rng, "emoji", i),
                 SmallLength(rng));
    // 20 levels of emoji names, each level past the old Joliet path limit of 240 with its file.
    std::string strDeepEmoji = add("deep_emoji");
    mkdir(strDeepEmoji.c_str(), 0755);
    for (int i = 0; i < 20; ++i) {
        strDeepEmoji += "/" + Repeat(i % 2 ? "🎉" : "𠮷", 8) + std::to_string(i);
        mkdir(strDeepEmoji.c_str(), 0755);
        MakeFile(strDeepEmoji + "/" + NameOf(rng, "emoji", i), 10);
    }
    // A moderately deep folder: 12 levels with a file in each and some empty folders.
    std::string strDeep = add("deep12");
    mkdir(strDeep.c_str(), 0755);
    for (int i = 0; i < 12; ++i) {
        strDeep += i % 3 == 0 ? "/階層" + std::to_string(i) : "/level" + std::to_string(i);
        mkdir(strDeep.c_str(), 0755);
        MakeFile(strDeep + "/f", 10);
        if (i % 4 == 0)
            mkdir((strDeep + "/empty").c_str(), 0755);
    }
    if (bPathTables) {
        std::string strPath = add("deep40");
        mkdir(strPath.c_str(), 0755);
        for (int i = 0; i < 40; ++i) {
            strPath +=
                i % 3 == 0 ? "/深い階層の名前" + std::to_string(i) : "/level" + std::to_string(i);
            mkdir(strPath.c_str(), 0755);
            MakeFile(strPath + "/f", 10);
        }
        const std::string strWide = add("wide");
        mkdir(strWide.c_str(), 0755);
        for (int i = 0; i < 300; ++i) {
            const std::string strSub =
                strWide + "/sub folder " + std::to_string(1000 + i).substr(1);
            mkdir(strSub.c_str(), 0755);
            for (int k = Between(rng, 0, 4); k > 0; --k)
                MakeFile(strSub + "/" + NameOf(rng, "mixed", k),
                         static_cast<std::uint64_t>(Between(rng, 0, 9000)));
        }
    }
    // Links, held as links: targets short and long (one or several SL entries), absolute, up
    // the tree, dangling; names beside files' and each other's, long names in the continuation
    // area; only in the ISO 9660 tree.
    const std::string strLinks = add("links");
    mkdir(strLinks.c_str(), 0755);
    mkdir((strLinks + "/sub").c_str(), 0755);
    MakeFile(strLinks + "/data.bin", 70000);
    for (int i = 0; i < 200; ++i) {
        std::string strTarget;
        switch (i % 6) {
        case 0:
            strTarget = "data.bin";
            break;
        case 1:
            strTarget = "/etc/hostname";
            break;
        case 2:
            strTarget = "../../nowhere/" + std::to_string(i);
            break;
        case 3:
            for (int k = Between(rng, 2, 70); k > 0; --k)
                strTarget += "part" + std::to_string(k) + "/";
            break;
        case 4:
            strTarget = std::string(static_cast<std::size_t>(Between(rng, 200, 255)), 'z');
            break;
        default:
            strTarget = i % 2 ? "." : "..";
            break;
        }
        const std::string strName =
            i % 5 == 0 ? std::string(static_cast<std::size_t>(Between(rng, 100, 240)), 'L') +
                             std::to_string(i)
                       : NameOf(rng, "mixed", i);
        symlink(strTarget.c_str(), (strLinks + (i % 3 == 0 ? "/sub/" : "/") + strName).c_str());
    }
    const std::string strEmpty = add("emptyfolders");
    for (const char* psz : {"", "/a", "/a/b", "/a/b/c", "/d"})
        mkdir((strEmpty + psz).c_str(), 0755);
    MakeFile(strEmpty + "/one", 1);
    const std::string strEmptyFiles = add("emptyfiles");
    mkdir(strEmptyFiles.c_str(), 0755);
    for (int i = 0; i < 50; ++i)
        MakeFile(strEmptyFiles + "/e" + std::to_string(i), 0);
    MakeFile(strEmptyFiles + "/z", 3);
    MakeFile(add("big5g.bin"), (5ull << 30) + 123);
    MakeFile(add("big4g.bin"), (4ull << 30) - 1);
    MakeFile(add("exact4g"), 4ull << 30);
    const std::string strBigDir = add("bigdir");
    mkdir(strBigDir.c_str(), 0755);
    MakeFile(strBigDir + "/huge9g.img", (9ull << 30) + 7);
    MakeFile(strBigDir + "/small", 10);
    for (int i = 0; i < 30; ++i) {
        const std::string strName =
            Pick(rng, {"song", "Song", "photo", "ドキュメント", std::string(120, 'a'), "x"}) +
            std::to_string(i % 7) + Pick(rng, {".mp3", "", ".JPG", ".tar.gz"}) + "_" +
            std::to_string(i);
        MakeFile(add(strName), static_cast<std::uint64_t>(Between(rng, 1, 3000000)));
    }
    return arr;
}

// The exact sizes of the images of many combinations (paths each), xorriso run on nThreads at once.
inline std::vector<ImageResult>
MeasureImages(const std::vector<std::vector<std::string>>& arrCombos, int nThreads)
{
    std::vector<ImageResult> arrResults(arrCombos.size());
    std::atomic<std::size_t> nNext{0};
    std::vector<std::thread> arrThreads;
    for (int t = 0; t < nThreads; ++t) {
        arrThreads.emplace_back([&] {
            for (std::size_t i; (i = nNext.fetch_add(1)) < arrCombos.size();)
                arrResults[i] = MeasureImage(ImageItemsOfPaths(arrCombos[i]));
        });
    }
    for (std::thread& thread : arrThreads)
        thread.join();
    return arrResults;
}

}  // namespace image_pool
