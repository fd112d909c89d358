// Recordable media with their published capacities in 2048-byte sectors, for targets that match
// real discs, in the order a list offers them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/ui_text.h"

struct MediumRecord {
    UiText name;  // the name a target gets
    std::uint32_t dwSector;
    const char* pszKey;  // the command line's name of the medium
};

inline constexpr MediumRecord kMedia[] = {
    {BRIMLO_TEXT("MediaTable", "CD-R 74分"), 333000, "cd-r74"},
    {BRIMLO_TEXT("MediaTable", "CD-R 80分"), 360000, "cd-r80"},
    {BRIMLO_TEXT("MediaTable", "DVD-R"), 2298496, "dvd-r"},
    {BRIMLO_TEXT("MediaTable", "DVD+R"), 2295104, "dvd+r"},
    {BRIMLO_TEXT("MediaTable", "DVD-R DL"), 4171712, "dvd-r-dl"},
    {BRIMLO_TEXT("MediaTable", "DVD+R DL"), 4173824, "dvd+r-dl"},
    {BRIMLO_TEXT("MediaTable", "BD-R"), 12219392, "bd-r"},
    {BRIMLO_TEXT("MediaTable", "BD-R DL"), 24438784, "bd-r-dl"},
    {BRIMLO_TEXT("MediaTable", "BD-R XL 100GB"), 48878592, "bd-r-xl100"},
    {BRIMLO_TEXT("MediaTable", "BD-R XL 128GB"), 62500864, "bd-r-xl128"},
};
inline constexpr std::size_t kMediaCount = sizeof(kMedia) / sizeof(kMedia[0]);
