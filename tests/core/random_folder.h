// Seeded random folders of names that put both trees' naming rules to work: plain ASCII, dots,
// characters neither tree allows, Japanese, characters beyond the BMP, U+FFFD, bytes that are not
// UTF-8, case twins, numbered stems and long names that share their first 100 characters.
#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/image_charge.h"

namespace {

// Pieces names are made of: plain ASCII, dots, characters neither tree allows, Japanese,
// characters outside the BMP (one '_' each), U+FFFD (kept in Joliet), and bytes that are not UTF-8.
const char* const kPieces[] = {"a",        "b",
                               "Z",        "q",
                               "0",        "9",
                               ".",        "..",
                               "_",        "-",
                               " ",        ";",
                               "*",        "?",
                               ":",        "\\",
                               "\x01",     "\x7f",
                               "é",        "日",
                               "本",       "ファ",
                               "😀",        "🎉",
                               "𠮷",       "\xef\xbf\xbd",
                               "\xff",     "\xc3",
                               "\xe6\x97", "A.B",
                               "tar.gz",   ".txt",
                               ".JPEG",    "Read Me",
                               "x"};

std::string RandomName(std::mt19937& rng)
{
    const int nPieces = static_cast<int>(sizeof(kPieces) / sizeof(kPieces[0]));
    std::uniform_int_distribution<int> pick(0, nPieces - 1);
    // Mostly short, sometimes long enough to be cut and to spill into the continuation area.
    std::size_t nLength = std::uniform_int_distribution<std::size_t>(1, 40)(rng);
    if (rng() % 8 == 0)
        nLength = std::uniform_int_distribution<std::size_t>(60, 255)(rng);
    std::string str;
    while (str.size() < nLength)
        str += kPieces[pick(rng)];
    str.resize(std::min<std::size_t>(str.size(), 255));
    return str == "." || str == ".." ? "dot" : str;
}

// A folder's entries, many of them alike: the same stems numbered, case twins, long names that
// share their first 100 characters, so that both trees have identifiers to number.
std::vector<ImageEntry> RandomFolder(std::mt19937& rng, std::size_t nMax)
{
    std::vector<std::string> arrStems;
    for (int k = 0; k < 4; ++k)
        arrStems.push_back(RandomName(rng));
    arrStems.push_back(std::string(100, 'l'));
    std::set<std::string> setNames;
    std::vector<ImageEntry> arrEntries;
    const std::size_t nEntries = std::uniform_int_distribution<std::size_t>(0, nMax)(rng);
    for (std::size_t i = 0; i < nEntries; ++i) {
        std::string strName;
        switch (rng() % 5) {
        case 0:
            strName = arrStems[rng() % arrStems.size()] + std::to_string(rng() % 40);
            break;
        case 1:
            strName = arrStems[rng() % arrStems.size()];
            break;
        case 2:
            strName = "File" + std::to_string(rng() % 60) + (rng() % 2 ? ".dat" : ".DAT");
            break;
        default:
            strName = RandomName(rng);
            break;
        }
        if (!setNames.insert(strName).second)
            continue;  // a folder holds a name once
        ImageEntry entry;
        entry.strName = strName;
        entry.bDir = rng() % 4 == 0;
        entry.bDevice = !entry.bDir && rng() % 16 == 0;
        // Links: in the ISO 9660 tree only, with targets of one to many components.
        entry.bLink = !entry.bDir && !entry.bDevice && rng() % 6 == 0;
        for (int k = entry.bLink ? 1 + static_cast<int>(rng() % 12) : 0; k > 0; --k)
            entry.strLinkTarget +=
                (rng() % 4 == 0 ? "../" : "") + RandomName(rng) + (k > 1 ? "/" : "");
        if (entry.bLink && rng() % 3 == 0)
            entry.strLinkTarget = "/" + entry.strLinkTarget;
        // Devices, and now and then a FIFO: in the ISO 9660 tree only as well.
        entry.bSpecial = entry.bDevice || (!entry.bDir && !entry.bLink && rng() % 16 == 0);
        if (!entry.bDir && !entry.bLink)
            entry.liLength = rng() % 8 == 0 ? (rng() % 3 + 1) * 0x100000000ull + rng()  // sections
                                            : rng() % 100000;
        arrEntries.push_back(entry);
    }
    return arrEntries;
}

}  // namespace
