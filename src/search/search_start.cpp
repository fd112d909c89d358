/*
 * Checks the row count, then the target, then the data total; the first check that fails decides
 * the answer.
 */
#include "search/search_start.h"

#include "search/search_globals.h"

StartCheck CheckSearchStart(int nRows, std::uint32_t dwTarget, std::uint64_t liDataTotal)
{
    if (nRows <= 0)
        return StartCheck::kNoRows;
    if (nRows > kMaxItems)
        return StartCheck::kTooManyRows;
    if (dwTarget == 0)
        return StartCheck::kNoTarget;
    // A total equal to the target passes.
    if (liDataTotal < dwTarget)
        return StartCheck::kDataBelowTarget;
    return StartCheck::kOk;
}
