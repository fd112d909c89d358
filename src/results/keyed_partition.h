// The Hoare partition of the quick sort of keyed entries, and the same partition shared among
// several threads for the longest ranges, whose single pass would otherwise keep all other cores
// waiting at the top of the sort.
#pragma once

#include <cstdint>

#include "search/result_record.h"

// An entry with its key beside it: sorting these reads no record, and the same partitioning
// moves them exactly as it would move the bare pointers.
struct KeyedPtr {
    std::uint32_t dwKey;
    const ResultRecord* p;
};

// Around the key of the middle entry of e[nLeft .. nRight], entries equal to it stopping both
// scans and swapped; leaves the left part nLeft .. i - 1 and the right part j + 1 .. nRight.
void PartitionKeyed(KeyedPtr* e, int nLeft, int nRight, int& i, int& j);

// The same entries in the same places, and the same i and j, with the work split among nParts
// threads. The sequential partition swaps the k-th entry from the left whose key is not below
// the pivot with the k-th from the right whose key is not above it, for as long as the first lies
// left of the second; so each entry's rank is counted in blocks of nBlock entries, the number of
// swaps found where the ranks cross, and the swaps shared out by rank. False when its counts
// could not be had: nothing has moved then.
bool PartitionKeyedInParts(KeyedPtr* e, int nLeft, int nRight, int nParts, int nBlock, int& i,
                           int& j);
