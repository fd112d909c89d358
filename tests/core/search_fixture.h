// Runs searches on the calling thread over a table given by its sizes in position order, and
// reads the stored results back as position lists.
#pragma once

#include <cstdint>
#include <vector>

#include "search/enumerator.h"
#include "search/search_globals.h"

struct FoundResult {
    std::vector<int> arrPos;
    std::uint32_t dwTotal;
    bool operator==(const FoundResult& o) const
    {
        return arrPos == o.arrPos && dwTotal == o.dwTotal;
    }
};

inline void PrepareSearch(const std::vector<std::uint32_t>& arrSizes, std::uint32_t dwTarget,
                          int nLimit = kNoLimit)
{
    ClearResults();
    g_dwSize[0] = static_cast<std::uint32_t>(arrSizes.size());
    for (std::size_t p = 0; p < arrSizes.size(); ++p)
        g_dwSize[p + 1] = arrSizes[p];
    g_dwTarget = dwTarget;
    g_nLimit = nLimit;
    g_nFound.store(0);
    g_bAbort.store(0);
}

inline std::vector<FoundResult> StoredResults()
{
    std::vector<FoundResult> arr;
    const int nFound = PublishedResultCount();
    for (int k = 0; k < nFound; ++k) {
        const ResultRecord* pRec = g_arrResults.At(static_cast<std::size_t>(k));
        FoundResult r{{}, pRec->dwTotal};
        for (int j = 0; j < pRec->nCount; ++j)
            r.arrPos.push_back(pRec->byItem()[j]);
        arr.push_back(r);
    }
    return arr;
}

// Returns what the enumeration returned: nonzero when it ran to its end.
inline int RunSearch(const std::vector<std::uint32_t>& arrSizes, std::uint32_t dwTarget,
                     int nFixed = 0, int nLimit = kNoLimit)
{
    PrepareSearch(arrSizes, dwTarget, nLimit);
    GlobalResultSink sink;
    return Enumerator<GlobalResultSink>(sink).Run(nFixed);
}
