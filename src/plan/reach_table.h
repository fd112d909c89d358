// The sums that the items from position q on reach, for every q: what the plan over several
// discs walks to list every combination of a given total without a dead end.
//
// One set per position costs n bit sets of room + 1 bits each (254 x 280 KiB for a DVD). When that
// is more than the memory allowed (16 MiB: more costs more in fresh pages than the sets made
// again save, measured with plan_bench), only every k-th set is kept and the others of one block
// are made again from the next kept one when asked for, as the best fill does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/sum_bitset.h"

class ReachTable {
public:
    // arrSizes: the items in order; liRoom: the largest sum of interest. False when even the
    // thinned table cannot get its memory.
    bool Init(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liRoom,
              std::size_t nMaxBytes = std::size_t{16} << 20);

    // The sums reached by the items q .. n - 1 (q = n: only 0). Valid until the next call.
    const SumBitset& Reach(int q);

    // Bit-set words written so far: the work, for a budget.
    std::uint64_t Work() const { return m_liWork; }

private:
    void AddItem(SumBitset& set, int q);

    std::vector<std::uint64_t> m_arrSizes;
    std::size_t m_nBits = 0;
    int m_n = 0;
    int m_k = 1;                        // every k-th set is kept
    std::vector<SumBitset> m_arrKept;   // Reach(j k), j = 0 .. n / k
    std::vector<SumBitset> m_arrBlock;  // Reach(b k + 1 .. b k + k - 1) of the block b in hand
    int m_nBlock = -1;
    SumBitset m_scratch;
    SumBitset m_end;  // Reach(n) = {0}
    std::uint64_t m_liWork = 0;
};
