// The baseline storage of the store benchmarks: each result in a heap allocation of its own, the
// pointers in a growing std::vector.
#pragma once

#include <cstring>
#include <new>
#include <vector>

#include "search/search_globals.h"

struct AllocSink {
    std::vector<ResultRecord*> arr;
    int operator()(int nLast, std::uint32_t dwTotal)
    {
        const int nCount = nLast + 1;
        auto* pRec = static_cast<ResultRecord*>(::operator new(sizeof(ResultRecord) + nCount));
        pRec->nIndex = static_cast<int>(arr.size());
        pRec->dwTotal = dwTotal;
        pRec->nCount = nCount;
        std::memcpy(reinterpret_cast<std::uint8_t*>(pRec) + sizeof(ResultRecord), g_byCombo,
                    static_cast<std::size_t>(nCount));
        arr.push_back(pRec);
        return static_cast<int>(arr.size()) < g_nLimit ? 1 : 0;
    }
    void Clear()
    {
        for (ResultRecord* p : arr)
            ::operator delete(p);
        arr.clear();
        arr.shrink_to_fit();
    }
};
