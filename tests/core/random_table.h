// Random item tables such as a search start accepts, for the tests that check the engine's
// counts and fills against the enumeration.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// A table the search start would accept: unforced sizes falling, target between the forced sum
// and the data total.
struct RandomTable {
    std::vector<std::uint32_t> arrSizes;
    int nFixed;
    std::uint32_t dwTarget;
};

inline RandomTable MakeTable(std::mt19937& rng, int nMaxItems, std::uint32_t dwMaxSize, bool bForce)
{
    RandomTable t;
    const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(nMaxItems));
    t.arrSizes.resize(static_cast<std::size_t>(n));
    for (auto& s : t.arrSizes)
        s = 1 + rng() % dwMaxSize;
    t.nFixed = bForce ? static_cast<int>(rng() % static_cast<unsigned>(n + 1)) : 0;
    std::sort(t.arrSizes.begin() + t.nFixed, t.arrSizes.end(), std::greater<>());
    std::uint64_t liTotal = 0, liForced = 0;
    for (int p = 0; p < n; ++p) {
        liTotal += t.arrSizes[static_cast<std::size_t>(p)];
        if (p < t.nFixed)
            liForced += t.arrSizes[static_cast<std::size_t>(p)];
    }
    const std::uint64_t liLow = std::max<std::uint64_t>(1, liForced);
    t.dwTarget = static_cast<std::uint32_t>(liLow + rng() % (liTotal - liLow + 1));
    return t;
}
