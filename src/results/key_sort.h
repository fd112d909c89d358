// Sorts of the view's entries by one of the three 32-bit key words at the head of their records
// (0 nIndex, 1 dwTotal, 2 nCount, compared unsigned). Each copies the keys next to the pointers
// first, so that sorting reads no record again, and splits the work of long lists over several
// threads in a way that gives exactly the order a single thread gives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "search/result_record.h"

class WorkControl;

using RecordPtr = const ResultRecord*;

inline std::uint32_t KeyWord(RecordPtr p, int nKey)
{
    return reinterpret_cast<const std::uint32_t*>(p)[nKey];
}

// How many parts a sort of n entries is split into: nThreads when it is given (above 0), else
// the cores this process may use, for lists of a million entries or more.
int SortParts(std::size_t n, int nThreads);

// Where a stable sort left its result.
enum class Sorted { kInPlace, kInWork, kNoScratch };

// Ascending by key; equal keys keep their order in a, or come out in the reverse of it when
// bTieReverse. A stable radix sort over the bits in which the keys differ, whose passes go back
// and forth between a and pWork (n entries the caller provides): the result is in one of the
// two. kNoScratch when its scratch (8 bytes an entry at most beside pWork, no array of more
// than nMaxScratch entries) cannot be had; a is then unchanged.
Sorted StableSortByKey(RecordPtr* a, RecordPtr* pWork, std::size_t n, int nKey, bool bTieReverse,
                       std::size_t nMaxScratch, int nParts);

// The quick sort of the result list: a Hoare partition around the middle entry's key, entries
// equal to the pivot stopping both scans and swapped, over a[nLeft .. nRight]. With room for the
// keys beside the pointers (16 bytes an entry) it sorts those pairs, in parts on several threads
// for long lists; without, it sorts the pointers alone. The order is the same in every case.
void QuickSortByKey(RecordPtr* a, int nLeft, int nRight, int nKey, std::size_t nMaxScratch,
                    int nParts);

// The sequential quick sort of the pointers alone, reading the keys from the records.
void QuickSortInPlace(RecordPtr* a, int nLeft, int nRight, int nKey);

// The sorts of a whole list into a scratch of their own, for a sort that runs while the list is
// still shown and read: a[0 .. n - 1] stays as it is, and the sorted pointers end in
// pOut[0 .. n - 1], the head of pOut's 2n entries (16 bytes an entry, the most a sort may take).
// The orders are exactly those of QuickSortByKey and StableSortByKey. pControl (may be null) is
// asked often whether to stop, and told how far the sort has come; a stopped sort leaves pOut
// undefined. False only for a scratch that could not be had (the count array of the stable sort).
void QuickSortInto(const RecordPtr* a, RecordPtr* pOut, std::size_t n, int nKey, int nParts,
                   WorkControl* pControl);
bool StableSortInto(const RecordPtr* a, RecordPtr* pOut, std::size_t n, int nKey, bool bTieReverse,
                    int nParts, WorkControl* pControl);

// Moves the pointers of n (key, pointer) pairs of 16 bytes, which pBytes holds, to the head of
// the same memory, 8 bytes each, in order; in rounds that each at most double, so that no part
// writes where another still reads.
void PackPointers(unsigned char* pBytes, std::size_t n, int nParts);
