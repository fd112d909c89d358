// A set of reachable sums 0 .. nBits - 1 as a bit set, for the subset-sum passes of the best fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SumBitset {
public:
    // False when the memory cannot be had.
    bool Init(std::size_t nBits);
    void Clear();
    void Set(std::size_t v) { m_arr[v / 64] |= std::uint64_t{1} << (v % 64); }
    bool Test(std::size_t v) const { return v < m_nBits && (m_arr[v / 64] >> (v % 64) & 1) != 0; }
    // Adds an item of size dwSize: every reachable sum v makes v + dwSize reachable too.
    void AddItem(std::uint64_t liSize);
    void CopyFrom(const SumBitset& o) { m_arr = o.m_arr; }
    // The largest reachable sum, or -1 when none is.
    long long Highest() const;
    // The largest reachable sum at most v, or -1 when none is.
    long long HighestAtMost(std::size_t v) const;

private:
    std::vector<std::uint64_t> m_arr;
    std::size_t m_nBits = 0;
};
