// The result store: every combination a search found, in the order found.
//
// Records are packed one after another (4-byte aligned) into large blocks instead of one heap
// allocation each. The pointer index lives in fixed blocks of 16384 entries that never move once
// made, so a reader on another thread can use entries 0 .. n - 1 for any n that the writer has
// published (see g_nFound), while the writer goes on appending.
//
// Memory is bounded: an append that would take the store past its budget, or that cannot get
// memory, is refused and the store remembers that it ran out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/result_record.h"

class ResultStore {
public:
    static constexpr std::size_t kIndexBlock = 16384;        // pointer entries per index block
    static constexpr std::size_t kArenaBlock = 1u << 20;     // bytes per record block
    static constexpr std::size_t kMaxRecords = 2147483647;   // one more than the largest nIndex

    ResultStore();
    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    // Writer side. Stores one record; false when memory could not be had (nothing is stored).
    bool Append(std::int32_t nIndex, std::uint32_t dwTotal, const std::uint8_t* pbyItem,
                int nCount);

    // Frees every record and block. Not while a worker appends.
    void Clear();

    // Entry k, for k below the number of records appended (or published, for another thread).
    const ResultRecord* At(std::size_t k) const
    {
        return m_ppIndex[k / kIndexBlock][k % kIndexBlock];
    }

    std::size_t Size() const { return m_nSize; }  // writer's own count
    bool OutOfMemory() const { return m_bOutOfMemory; }
    std::size_t BytesUsed() const { return m_cbUsed; }

    // Largest number of bytes the store may hold; the default is half the physical memory.
    void SetBudget(std::size_t cbBudget) { m_cbBudget = cbBudget; }
    std::size_t Budget() const { return m_cbBudget; }
    static std::size_t DefaultBudget();

private:
    bool Reserve(std::size_t cbBlock);
    std::uint8_t* NewRecordBlock();

    const ResultRecord*** m_ppIndex = nullptr;  // directory of index blocks, fixed size
    std::vector<std::uint8_t*> m_arrBlocks;     // record blocks, writer only
    std::uint8_t* m_pFree = nullptr;            // next free byte of the last record block
    std::uint8_t* m_pEnd = nullptr;             // end of the last record block
    std::size_t m_nSize = 0;
    std::size_t m_cbUsed = 0;
    std::size_t m_cbBudget;
    bool m_bOutOfMemory = false;
};
