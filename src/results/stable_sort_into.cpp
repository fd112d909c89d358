// The stable radix sort of a list into a scratch of its own, the list left as it is. With the shown
// list kept there is no room for a second array of pointers beside the keys, so the passes move
// (key, position) pairs of 8 bytes between the two halves of the scratch, and the last one writes
// the pointer at each position into the first half. In a single pass (counts, and totals that
// span few bits) the positions come in order, so the list is read front to back.
#include <algorithm>
#include <array>
#include <cstdint>

#include "results/key_sort.h"
#include "results/scratch_array.h"
#include "search/helper_threads.h"
#include "search/work_control.h"

namespace {

constexpr int kMaxParts = 16;
constexpr std::size_t kCancelStride = std::size_t(1) << 16;

struct KeyAt {
    std::uint32_t dwKey;
    std::uint32_t nAt;  // position in the list sorted
};

// One stable pass by the digit of nBits bits at nShift of key(i) - dwMin, entry i written as
// emit(i) into pOut. Each part counts its own entries, laid out digit by digit, part by part, so
// that every part writes where a single pass over all of them would.
template <class KeyOf, class Emit, class Out>
void DigitPass(std::size_t n, KeyOf key, Emit emit, Out* pOut, std::uint32_t dwMin, int nShift,
               int nBits, int nParts, std::uint32_t* pnCount, WorkControl* pControl)
{
    const std::size_t nBuckets = std::size_t(1) << nBits;
    const std::uint32_t dwMask = static_cast<std::uint32_t>(nBuckets - 1);
    RunParts(nParts, [&](int c) {
        std::uint32_t* pn = pnCount + static_cast<std::size_t>(c) * nBuckets;
        std::fill(pn, pn + nBuckets, 0u);
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i)
            ++pn[((key(i) - dwMin) >> nShift) & dwMask];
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
            if (i % kCancelStride == 0 && IsCancelled(pControl))
                return;
            pOut[pn[((key(i) - dwMin) >> nShift) & dwMask]++] = emit(i);
        }
    });
}

// Writes key(i) for every entry through put(i, key) and gives the least and largest key.
template <class Put>
void GatherKeys(const RecordPtr* a, std::size_t n, int nKey, bool bReverse, int nParts, Put put,
                std::uint32_t& dwMin, std::uint32_t& dwMax)
{
    std::array<std::uint32_t, kMaxParts> adwMin, adwMax;
    RunParts(nParts, [&](int c) {
        std::uint32_t dwLo = 0xFFFFFFFFu, dwHi = 0;
        const std::size_t nEnd = PartStart(n, nParts, c + 1);
        for (std::size_t i = PartStart(n, nParts, c); i < nEnd; ++i) {
            const std::size_t nAt = bReverse ? n - 1 - i : i;
            const std::uint32_t dw = KeyWord(a[nAt], nKey);
            put(i, nAt, dw);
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

bool StableSortInto(const RecordPtr* a, RecordPtr* pOut, std::size_t n, int nKey, bool bTieReverse,
                    int nParts, WorkControl* pControl)
{
    if (n == 0)
        return true;
    nParts = std::max(1, std::min(nParts, kMaxParts));
    // The pairs in the order the stable sort reads them (last to first for reversed ties), in
    // the second half, with the keys' span.
    auto* pHalf0 = reinterpret_cast<KeyAt*>(pOut);
    KeyAt* pHalf[2] = {pHalf0, pHalf0 + n};
    std::uint32_t dwMin, dwMax;
    GatherKeys(
        a, n, nKey, bTieReverse, nParts,
        [pGather = pHalf[1]](std::size_t i, std::size_t nAt, std::uint32_t dw) {
            pGather[i] = {dw, static_cast<std::uint32_t>(nAt)};
        },
        dwMin, dwMax);
    int nBits = 0;
    for (std::uint32_t dw = dwMax - dwMin; dw != 0; dw >>= 1)
        ++nBits;
    // Passes of at most 11 bits on several threads (16 on one), whose counts stay in the cache.
    const int nOnePass = nParts == 1 ? 16 : 11;
    const int nPasses = nBits == 0 ? 1 : nBits <= nOnePass ? 1 : nBits <= 22 ? 2 : 3;
    const int nDigit = (nBits + nPasses - 1) / nPasses;
    ScratchArray<std::uint32_t> arrCount;
    if (!arrCount.Get(static_cast<std::size_t>(nParts) << nDigit, static_cast<std::size_t>(-1)))
        return false;
    if (pControl != nullptr)
        pControl->SetProgress(1, static_cast<std::uint64_t>(nPasses) + 1);
    // The last pass must read the second half; with two passes the first reads the first.
    int nFrom = 1;
    if (nPasses == 2) {
        RunParts(nParts, [&](int c) {
            std::copy(pHalf[1] + PartStart(n, nParts, c), pHalf[1] + PartStart(n, nParts, c + 1),
                      pHalf[0] + PartStart(n, nParts, c));
        });
        nFrom = 0;
    }
    for (int nPass = 0; nPass < nPasses; ++nPass) {
        if (IsCancelled(pControl))
            return true;
        const KeyAt* pIn = pHalf[nFrom];
        auto key = [pIn](std::size_t i) { return pIn[i].dwKey; };
        if (nPass + 1 < nPasses)
            DigitPass(
                n, key, [pIn](std::size_t i) { return pIn[i]; }, pHalf[1 - nFrom], dwMin,
                nPass * nDigit, nDigit, nParts, arrCount.data(), pControl);
        else
            DigitPass(
                n, key, [pIn, a](std::size_t i) { return a[pIn[i].nAt]; }, pOut, dwMin,
                nPass * nDigit, nDigit, nParts, arrCount.data(), pControl);
        nFrom = 1 - nFrom;
        if (pControl != nullptr)
            pControl->SetProgress(static_cast<std::uint64_t>(nPass) + 2,
                                  static_cast<std::uint64_t>(nPasses) + 1);
    }
    return true;
}
