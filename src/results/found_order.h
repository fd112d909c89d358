// Back to the order found: the view's entries by serial number, for a view of the store's records.
#pragma once

#include <cstddef>

#include "results/key_sort.h"

// Writes a[0 .. n - 1] sorted ascending by nIndex to pOut[0 .. n - 1] (pOut: 2n entries, the
// scratch of the sorts into a scratch, see key_sort.h), a left as it is, when every entry is a
// record of g_arrResults (then equal serial numbers are the same record, and every sort by serial
// number gives what the quick sort gives). bOnlyStore: the caller knows they are; otherwise each
// entry is checked against the store's index. A view dense in the store is sorted by marking its
// serial numbers in a bit set and reading the marked records back from the store's index in
// order; a sparse one by the stable radix sort. False when an entry is not the store's (or the
// radix sort's count array could not be had): the caller sorts it otherwise.
bool SortFoundOrderInto(const RecordPtr* a, RecordPtr* pOut, std::size_t n, bool bOnlyStore,
                        int nParts, WorkControl* pControl);
