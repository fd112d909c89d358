// The stable radix sort of the view's entries by key, and how many parts a sort is split into.
#include "results/key_sort.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "results/scratch_array.h"
#include "search/helper_threads.h"

namespace {

constexpr std::size_t kParallelMin = std::size_t(1) << 20;
constexpr int kMaxParts = 16;

// One pass of the radix sort: the entries of (kin, pin) into (kout, pout), stably by the digit
// of nBits bits at nShift of key - dwMin. Read from pin last to first when bReverseIn. kout may
// be null (the last pass needs no keys). Each part counts its own entries, and the counts are
// laid out digit by digit, part by part, so that every part writes its entries where a single
// pass over all of them would.
template <bool bReverseIn>
void RadixPass(const std::uint32_t* kin, const RecordPtr* pin, std::size_t n, std::uint32_t* kout,
               RecordPtr* pout, std::uint32_t dwMin, int nShift, int nBits, int nParts,
               std::uint32_t* pnCount)
{
    const std::size_t nBuckets = std::size_t(1) << nBits;
    const std::uint32_t dwMask = static_cast<std::uint32_t>(nBuckets - 1);
    RunParts(nParts, [&](int c) {
        std::uint32_t* pn = pnCount + static_cast<std::size_t>(c) * nBuckets;
        std::fill(pn, pn + nBuckets, 0u);
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i)
            ++pn[((kin[i] - dwMin) >> nShift) & dwMask];
    });
    std::uint32_t nAt = 0;
    for (std::size_t d = 0; d < nBuckets; ++d) {
        for (int c = 0; c < nParts; ++c) {
            std::uint32_t& nSlot = pnCount[static_cast<std::size_t>(c) * nBuckets + d];
            const std::uint32_t nHere = nSlot;
            nSlot = nAt;
            nAt += nHere;
        }
    }
    RunParts(nParts, [&](int c) {
        std::uint32_t* pn = pnCount + static_cast<std::size_t>(c) * nBuckets;
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
            const std::uint32_t nAtHere = pn[((kin[i] - dwMin) >> nShift) & dwMask]++;
            pout[nAtHere] = bReverseIn ? pin[n - 1 - i] : pin[i];
            if (kout != nullptr)
                kout[nAtHere] = kin[i];
        }
    });
}

// The keys of a[0 .. n - 1], last to first when bReverse, with their least and largest.
void GatherKeys(const RecordPtr* a, std::size_t n, int nKey, bool bReverse, std::uint32_t* k,
                int nParts, std::uint32_t& dwMin, std::uint32_t& dwMax)
{
    std::array<std::uint32_t, kMaxParts> adwMin, adwMax;
    RunParts(nParts, [&](int c) {
        std::uint32_t dwLo = 0xFFFFFFFFu, dwHi = 0;
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
            const std::uint32_t dw = KeyWord(bReverse ? a[n - 1 - i] : a[i], nKey);
            k[i] = dw;
            dwLo = std::min(dwLo, dw);
            dwHi = std::max(dwHi, dw);
        }
        adwMin[static_cast<std::size_t>(c)] = dwLo;
        adwMax[static_cast<std::size_t>(c)] = dwHi;
    });
    dwMin = *std::min_element(adwMin.begin(), adwMin.begin() + nParts);
    dwMax = *std::max_element(adwMax.begin(), adwMax.begin() + nParts);
}

}  // namespace

int SortParts(std::size_t n, int nThreads)
{
    if (nThreads > 0)
        return std::min(nThreads, kMaxParts);
    return n >= kParallelMin ? std::min(UsableCores(), kMaxParts) : 1;
}

Sorted StableSortByKey(RecordPtr* a, RecordPtr* pWork, std::size_t n, int nKey, bool bTieReverse,
                       std::size_t nMaxScratch, int nParts)
{
    if (n < 2)
        return Sorted::kInPlace;
    nParts = std::max(1, std::min(nParts, kMaxParts));
    ScratchArray<std::uint32_t> arrKeys;
    if (!arrKeys.Get(n, nMaxScratch))
        return Sorted::kNoScratch;
    std::uint32_t dwMin, dwMax;
    GatherKeys(a, n, nKey, bTieReverse, arrKeys.data(), nParts, dwMin, dwMax);
    if (dwMin == dwMax) {
        // One key: the order given, or its reverse.
        if (bTieReverse)
            std::reverse(a, a + n);
        return Sorted::kInPlace;
    }
    int nBits = 0;
    for (std::uint32_t dw = dwMax - dwMin; dw != 0; dw >>= 1)
        ++nBits;
    // One pass when the keys span few bits, else passes of at most 11 bits, whose counts stay in
    // the cache.
    const int nOnePass = nParts == 1 ? 16 : 11;
    const int nPasses = nBits <= nOnePass ? 1 : nBits <= 22 ? 2 : 3;
    const int nDigit = (nBits + nPasses - 1) / nPasses;
    ScratchArray<std::uint32_t> arrKeys2, arrCount;
    if ((nPasses > 1 && !arrKeys2.Get(n, nMaxScratch)) ||
        !arrCount.Get(static_cast<std::size_t>(nParts) << nDigit, static_cast<std::size_t>(-1)))
        return Sorted::kNoScratch;

    // Keys and pointers go back and forth between (keys, a) and (keys2, work); the first pass
    // reads a in the order the keys were gathered in.
    std::uint32_t* k[2] = {arrKeys.data(), arrKeys2.data()};
    RecordPtr* p[2] = {a, pWork};
    for (int nPass = 0; nPass < nPasses; ++nPass) {
        const int nFrom = nPass % 2;
        std::uint32_t* kout = nPass + 1 < nPasses ? k[1 - nFrom] : nullptr;
        if (nPass == 0 && bTieReverse)
            RadixPass<true>(k[0], p[0], n, kout, p[1], dwMin, 0, nDigit, nParts, arrCount.data());
        else
            RadixPass<false>(k[nFrom], p[nFrom], n, kout, p[1 - nFrom], dwMin, nPass * nDigit,
                             nDigit, nParts, arrCount.data());
    }
    return nPasses % 2 == 1 ? Sorted::kInWork : Sorted::kInPlace;
}
