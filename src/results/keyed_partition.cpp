#include "results/keyed_partition.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "search/helper_threads.h"

void PartitionKeyed(KeyedPtr* e, int nLeft, int nRight, int& i, int& j)
{
    const std::uint32_t p = e[nLeft + (nRight - nLeft) / 2].dwKey;
    i = nLeft;
    j = nRight;
    for (;;) {
        while (e[i].dwKey < p)
            ++i;
        while (p < e[j].dwKey)
            --j;
        if (i >= j)
            break;
        std::swap(e[i], e[j]);
        ++i;
        --j;
    }
}

namespace {

// Ranks are counted on the keys as they were before any swap: every position a thread reads it
// reads before anyone writes it. "A" entries are those not below the pivot (the left scan stops
// at them), "B" those not above it (the right scan stops at them); an entry equal to it is both.
struct Ranks {
    const KeyedPtr* e;
    std::uint32_t p;
    int nLeft, nRight, nBlock;
    std::vector<std::int64_t> arrA, arrB;  // A and B entries before each block, and in all

    int Blocks() const { return static_cast<int>(arrA.size()) - 1; }
    int BlockStart(int b) const { return nLeft + b * nBlock; }
    int BlockEnd(int b) const { return std::min(nRight + 1, BlockStart(b) + nBlock); }
    std::int64_t TotalA() const { return arrA.back(); }
    std::int64_t TotalB() const { return arrB.back(); }

    // Position of the k-th A entry from the left.
    int PositionOfA(std::int64_t k) const
    {
        const int b =
            static_cast<int>(std::upper_bound(arrA.begin(), arrA.end(), k) - arrA.begin()) - 1;
        std::int64_t n = arrA[static_cast<std::size_t>(b)];
        for (int x = BlockStart(b);; ++x)
            if (e[x].dwKey >= p && n++ == k)
                return x;
    }
    // Position of the k-th B entry from the right.
    int PositionOfB(std::int64_t k) const
    {
        const std::int64_t kFromLeft = TotalB() - 1 - k;
        const int b =
            static_cast<int>(std::upper_bound(arrB.begin(), arrB.end(), kFromLeft) - arrB.begin()) -
            1;
        std::int64_t n = arrB[static_cast<std::size_t>(b)];
        for (int x = BlockStart(b);; ++x)
            if (e[x].dwKey <= p && n++ == kFromLeft)
                return x;
    }
};

}  // namespace

bool PartitionKeyedInParts(KeyedPtr* e, int nLeft, int nRight, int nParts, int nBlock, int& i,
                           int& j)
{
    Ranks r{e, e[nLeft + (nRight - nLeft) / 2].dwKey, nLeft, nRight, nBlock, {}, {}};
    const int nBlocks = (nRight - nLeft) / nBlock + 1;
    try {
        r.arrA.assign(static_cast<std::size_t>(nBlocks) + 1, 0);
        r.arrB.assign(static_cast<std::size_t>(nBlocks) + 1, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    RunParts(nParts, [&](int c) {
        const int bEnd =
            static_cast<int>(PartStart(static_cast<std::size_t>(nBlocks), nParts, c + 1));
        for (int b = static_cast<int>(PartStart(static_cast<std::size_t>(nBlocks), nParts, c));
             b < bEnd; ++b) {
            std::int64_t nA = 0, nB = 0;
            for (int x = r.BlockStart(b); x < r.BlockEnd(b); ++x) {
                nA += e[x].dwKey >= r.p;
                nB += e[x].dwKey <= r.p;
            }
            r.arrA[static_cast<std::size_t>(b) + 1] = nA;
            r.arrB[static_cast<std::size_t>(b) + 1] = nB;
        }
    });
    for (std::size_t b = 1; b < r.arrA.size(); ++b) {
        r.arrA[b] += r.arrA[b - 1];
        r.arrB[b] += r.arrB[b - 1];
    }

    // The k-th A entry, at m, is swapped while the B entries right of m number more than k. Once
    // that fails for the last A entry of a block, counting only the B entries right of the
    // block, it fails for every A entry of later blocks: the swaps end in that block.
    std::int64_t nSwaps = r.TotalA();
    for (int b = 0; b < nBlocks; ++b) {
        const std::size_t b1 = static_cast<std::size_t>(b) + 1;
        if (r.TotalB() - r.arrB[b1] >= r.arrA[b1])
            continue;
        nSwaps = r.arrA[b1 - 1];
        std::int64_t nBUpTo = r.arrB[b1 - 1];  // B entries at positions up to x
        for (int x = r.BlockStart(b); x < r.BlockEnd(b); ++x) {
            nBUpTo += e[x].dwKey <= r.p;
            if (e[x].dwKey >= r.p) {
                if (r.TotalB() - nBUpTo < nSwaps + 1)
                    break;
                ++nSwaps;
            }
        }
        break;
    }

    // Where the scans stop after the last swap, found before anything moves.
    const int iPrev = nSwaps > 0 ? r.PositionOfA(nSwaps - 1) + 1 : nLeft;
    const int jPrev = nSwaps > 0 ? r.PositionOfB(nSwaps - 1) - 1 : nRight;
    const int nNextA = nSwaps < r.TotalA() ? r.PositionOfA(nSwaps) : nRight + 1;
    const int nNextB = nSwaps < r.TotalB() ? r.PositionOfB(nSwaps) : nLeft - 1;
    i = nNextA <= jPrev ? nNextA : jPrev + 1;
    j = nNextB >= iPrev ? nNextB : iPrev - 1;

    // Every A entry swapped lies left of every B entry swapped, so each part walks its own
    // ranks over positions no other part touches.
    std::vector<std::pair<int, int>> arrStarts(static_cast<std::size_t>(nParts));
    for (int c = 0; c < nParts; ++c) {
        const std::int64_t k =
            static_cast<std::int64_t>(PartStart(static_cast<std::size_t>(nSwaps), nParts, c));
        arrStarts[static_cast<std::size_t>(c)] =
            k < nSwaps ? std::make_pair(r.PositionOfA(k), r.PositionOfB(k)) : std::make_pair(0, 0);
    }
    RunParts(nParts, [&](int c) {
        const std::int64_t k0 =
            static_cast<std::int64_t>(PartStart(static_cast<std::size_t>(nSwaps), nParts, c));
        const std::int64_t k1 =
            static_cast<std::int64_t>(PartStart(static_cast<std::size_t>(nSwaps), nParts, c + 1));
        int x = arrStarts[static_cast<std::size_t>(c)].first;
        int y = arrStarts[static_cast<std::size_t>(c)].second;
        for (std::int64_t k = k0; k < k1; ++k) {
            std::swap(e[x], e[y]);
            if (k + 1 == k1)
                break;
            do
                ++x;
            while (e[x].dwKey < r.p);
            do
                --y;
            while (e[y].dwKey > r.p);
        }
    });
    return true;
}
