// The standard seeded workloads, shared by the benchmarks: item tables in search order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// Builds repeatable inputs: each workload function passes its own fixed seed and size range to one
// generator and pairs the sorted sizes with a shared target and a result limit.
struct Workload {
    const char* pszName;
    std::vector<std::uint32_t> arrSizes;  // largest first
    std::uint32_t dwTarget;
    int nLimit;
};

inline std::vector<std::uint32_t> SeededSizes(int n, std::uint32_t dwLow, std::uint32_t dwHigh,
                                              std::uint32_t nSeed)
{
    std::mt19937 rng(nSeed);
    // Both bounds are inclusive. The standard fixes the output of mt19937 but not of this
    // distribution, so another standard library may give other sizes for the same seed.
    std::uniform_int_distribution<std::uint32_t> dist(dwLow, dwHigh);
    std::vector<std::uint32_t> arr(static_cast<std::size_t>(n));
    for (auto& s : arr)
        s = dist(rng);
    std::sort(arr.begin(), arr.end(), std::greater<>());
    return arr;
}

constexpr std::uint32_t kDvdTarget = 2294922;

inline Workload DvdWorkload()
{
    return {"DVD", SeededSizes(40, 24414, 439453, 1), kDvdTarget, 1000000};
}
inline Workload ManySmallWorkload()
{
    return {"ManySmall", SeededSizes(254, 4883, 19531, 2), kDvdTarget, 1000000};
}
inline Workload FullWorkload()
{
    // The limit is the largest 32-bit int, against 1000000 in the other two.
    return {"Full", SeededSizes(30, 24414, 439453, 3), kDvdTarget, 2147483647};
}
