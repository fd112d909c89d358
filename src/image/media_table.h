// Recordable media with their published capacities in 2048-byte sectors, for targets that match
// real discs, in the order a list offers them.
#pragma once

#include <cstddef>
#include <cstdint>

struct MediumRecord {
    const char* pszName;    // the name a target gets
    std::uint32_t dwSector;
};

inline constexpr MediumRecord kMedia[] = {
    {"CD-R 74分", 333000},
    {"CD-R 80分", 360000},
    {"DVD-R", 2298496},
    {"DVD+R", 2295104},
    {"DVD-R DL", 4171712},
    {"DVD+R DL", 4173824},
    {"BD-R", 12219392},
    {"BD-R DL", 24438784},
    {"BD-R XL 100GB", 48878592},
    {"BD-R XL 128GB", 62500864},
};
inline constexpr std::size_t kMediaCount = sizeof(kMedia) / sizeof(kMedia[0]);
