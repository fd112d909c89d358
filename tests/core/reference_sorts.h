// The sorts of the result list as they were first built, kept as the reference the faster ones
// must agree with entry for entry: a Hoare quick sort, a top-down merge sort whose ties follow
// m_bTieReverse, and a bucket sort by count that appends one list per count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "search/result_record.h"

namespace reference {

using RecordPtr = const ResultRecord*;

inline std::uint32_t Key(RecordPtr p, int nKey)
{
    return nKey == 0   ? static_cast<std::uint32_t>(p->nIndex)
           : nKey == 1 ? p->dwTotal
                       : static_cast<std::uint32_t>(p->nCount);
}

// Recursion into the smaller part and a loop over the larger: the same result as left-first.
inline void QuickSort(RecordPtr* a, int nLeft, int nRight, int nKey)
{
    while (nLeft < nRight) {
        const std::uint32_t p = Key(a[nLeft + (nRight - nLeft) / 2], nKey);
        int i = nLeft;
        int j = nRight;
        for (;;) {
            while (Key(a[i], nKey) < p)
                ++i;
            while (p < Key(a[j], nKey))
                --j;
            if (i >= j)
                break;
            std::swap(a[i], a[j]);
            ++i;
            --j;
        }
        if (i - 1 - nLeft < nRight - (j + 1)) {
            if (nLeft < i - 1)
                QuickSort(a, nLeft, i - 1, nKey);
            nLeft = j + 1;
        } else {
            if (j + 1 < nRight)
                QuickSort(a, j + 1, nRight, nKey);
            nRight = i - 1;
        }
    }
}

inline void MergeSort(RecordPtr* a, RecordPtr* w, int nLeft, int nRight, int nKey, bool bTieReverse)
{
    if (nLeft >= nRight)
        return;
    const int nMid = (nLeft + nRight) / 2;
    MergeSort(a, w, nLeft, nMid, nKey, bTieReverse);
    MergeSort(a, w, nMid + 1, nRight, nKey, bTieReverse);
    std::copy(a + nLeft, a + nRight + 1, w + nLeft);
    int l = nLeft, r = nMid + 1, k = nLeft;
    while (l <= nMid && r <= nRight) {
        const std::uint32_t dwL = Key(w[l], nKey), dwR = Key(w[r], nKey);
        const bool bRight = bTieReverse ? dwR <= dwL : dwR < dwL;
        a[k++] = bRight ? w[r++] : w[l++];
    }
    while (l <= nMid)
        a[k++] = w[l++];
    while (r <= nRight)
        a[k++] = w[r++];
}

inline void MergeSort(std::vector<RecordPtr>& arr, int nLeft, int nRight, int nKey,
                      bool bTieReverse)
{
    std::vector<RecordPtr> arrWork(arr.size());
    MergeSort(arr.data(), arrWork.data(), nLeft, nRight, nKey, bTieReverse);
}

inline void BucketSort(std::vector<RecordPtr>& arr, bool bTieReverse)
{
    if (arr.empty())
        return;
    std::int32_t nMax = 0, nMin = 2147483647;
    for (RecordPtr p : arr) {
        nMax = std::max(nMax, p->nCount);
        nMin = std::min(nMin, p->nCount);
    }
    std::vector<std::vector<RecordPtr>> arrBuckets(static_cast<std::size_t>(nMax - nMin) + 1);
    if (bTieReverse)
        for (auto it = arr.rbegin(); it != arr.rend(); ++it)
            arrBuckets[static_cast<std::size_t>((*it)->nCount - nMin)].push_back(*it);
    else
        for (RecordPtr p : arr)
            arrBuckets[static_cast<std::size_t>(p->nCount - nMin)].push_back(p);
    arr.clear();
    for (const std::vector<RecordPtr>& arrBucket : arrBuckets)
        arr.insert(arr.end(), arrBucket.begin(), arrBucket.end());
}

}  // namespace reference
