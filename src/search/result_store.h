// The result store: every combination a search found, in the order found.
//
// Records are packed one after another (4-byte aligned) into 2 MiB blocks instead of one heap
// allocation each; the pointer index lives in fixed blocks of 16384 entries, carved from blocks of
// the same kind and reached through a two-level directory. Nothing of it moves once made, so a
// reader on another thread can use entries 0 .. n - 1 for any n that the writer has published
// (see g_nFound) while the writer goes on appending. The blocks come from a BlockSupply, which
// prepares them ahead of the writer while a search runs.
//
// Memory is bounded: an append that would take the store past its budget, or that cannot get
// memory, is refused and the store remembers that it ran out. The budget also keeps room for
// what others need per stored result (the window's view of the results and a sort's scratch),
// so that every result stored can still be listed and sorted. While the search runs the budget
// follows the memory still to be had (others take memory too): it is read again as blocks are
// taken, the more often the less is left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "search/block_supply.h"
#include "search/result_record.h"

class ResultStore {
public:
    static constexpr std::size_t kIndexBlock = 16384;  // pointer entries per index block
    static constexpr std::size_t kArenaBlock = BlockSupply::kBlock;  // bytes per block
    static constexpr std::size_t kMaxRecords = 2147483647;  // one more than the largest nIndex

    ResultStore();
    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    // Writer side. Stores one record; false when memory could not be had (nothing is stored).
    bool Append(std::int32_t nIndex, std::uint32_t dwTotal, const std::uint8_t* pbyItem, int nCount)
    {
        const std::size_t cbRecord =
            (sizeof(ResultRecord) + static_cast<std::size_t>(nCount) + 3) & ~std::size_t(3);
        if (m_nSize == m_nSlowAt || static_cast<std::size_t>(m_pEnd - m_pFree) < cbRecord)
            return AppendSlow(nIndex, dwTotal, pbyItem, nCount);
        Write(nIndex, dwTotal, pbyItem, nCount, cbRecord);
        return true;
    }

    // A search is about to append: blocks are made ready ahead of it by helper threads, once it
    // has taken its first few.
    void BeginSearch();
    // The writer has stored its last record: the helpers stop, and the unused ends of the last
    // blocks and the blocks prepared in vain go back to the system.
    void Trim();

    // Frees every record. Not while a worker appends. Up to kKeepBytes of blocks are kept for
    // the next search, as an allocator keeps freed memory, so a search after a search does not
    // pay the system for fresh pages again.
    void Clear();
    // Frees every record and returns all memory to the system.
    void Release();
    static constexpr std::size_t kKeepBytes = BlockSupply::kKeepBytes;
    // Bytes of the blocks kept for the next search.
    std::size_t KeptBytes() { return m_supply.KeptBytes(); }

    // Entry k, for k below the number of records appended (or published, for another thread).
    const ResultRecord* At(std::size_t k) const
    {
        const std::size_t nBlock = k / kIndexBlock;
        return m_pppDirectory[nBlock / kChunk][nBlock % kChunk][k % kIndexBlock];
    }

    // The address of entry k; the entries after it up to the end of its index block (the next
    // multiple of kIndexBlock) follow it.
    const ResultRecord* const* EntriesFrom(std::size_t k) const
    {
        const std::size_t nBlock = k / kIndexBlock;
        return m_pppDirectory[nBlock / kChunk][nBlock % kChunk] + k % kIndexBlock;
    }
    // Copies entries nFirst .. nFirst + n - 1 to ppDst, a whole index block at a time.
    void CopyOut(std::size_t nFirst, std::size_t n, const ResultRecord** ppDst) const;

    std::size_t Size() const { return m_nSize; }  // writer's own count
    bool OutOfMemory() const { return m_bOutOfMemory; }
    std::size_t BytesUsed() const { return m_cbUsed; }

    // Largest number of bytes the store may hold, with the room reserved per result included;
    // the default is half the physical memory. Searches set it at their start (memory_budget.h).
    void SetBudget(std::size_t cbBudget)
    {
        m_cbBudget = cbBudget;
        m_cbNextCheck = 0;
    }
    std::size_t Budget() const { return m_cbBudget; }
    // How many more bytes the process may take now, beyond all it holds; null (the default):
    // the budget stays as set. Read when a block is taken once the store has grown by an
    // eighth of what was left at the last reading (at least a block, at most kMaxCheckStep); the
    // budget then shrinks to what the store and its kept blocks hold plus that room.
    using RoomFn = std::size_t (*)();
    void SetRoomSource(RoomFn pfnRoom) { m_pfnRoom = pfnRoom; }
    static constexpr std::size_t kMaxCheckStep = 256u << 20;
    static std::size_t DefaultBudget();
    // Bytes kept free within the budget for every result stored, for the copies of the results
    // made outside the store. 0 by default.
    void SetResultReserve(std::size_t cbPerResult) { m_cbResultReserve = cbPerResult; }

private:
    static constexpr std::size_t kChunk = 1024;  // index blocks per directory chunk
    static constexpr std::size_t kChunks = (kMaxRecords / kIndexBlock + kChunk) / kChunk;

    struct Block {
        std::uint8_t* pBase;
        std::size_t cbSize;
    };
    static constexpr std::size_t kIndexBlocksPerArena =
        kArenaBlock / (kIndexBlock * sizeof(const ResultRecord*));

    // A combination is a dozen bytes or so: fixed-size moves beat a call of the general copy.
    static void CopyItems(std::uint8_t* pDst, const std::uint8_t* pSrc, int nCount)
    {
        for (; nCount >= 8; nCount -= 8, pDst += 8, pSrc += 8)
            std::memcpy(pDst, pSrc, 8);
        if (nCount >= 4) {
            std::memcpy(pDst, pSrc, 4);
            nCount -= 4;
            pDst += 4;
            pSrc += 4;
        }
        for (; nCount > 0; --nCount)
            *pDst++ = *pSrc++;
    }
    void Write(std::int32_t nIndex, std::uint32_t dwTotal, const std::uint8_t* pbyItem, int nCount,
               std::size_t cbRecord)
    {
        // The block is written front to back: ask for the lines a few records ahead early.
        __builtin_prefetch(m_pFree + 512, 1);
        auto* pRecord = reinterpret_cast<ResultRecord*>(m_pFree);
        pRecord->nIndex = nIndex;
        pRecord->dwTotal = dwTotal;
        pRecord->nCount = nCount;
        CopyItems(m_pFree + sizeof(ResultRecord), pbyItem, nCount);
        m_pFree += cbRecord;
        m_ppLastIndex[m_nSize % kIndexBlock] = pRecord;
        ++m_nSize;
    }
    bool AppendSlow(std::int32_t nIndex, std::uint32_t dwTotal, const std::uint8_t* pbyItem,
                    int nCount);
    // Whether cb more bytes fit the budget beside the room reserved for nResults results.
    bool Fits(std::size_t cb, std::size_t nResults) const;
    std::uint8_t* TakeBlock();
    void FollowRoom();
    bool NewIndexBlock(std::size_t nBlock);
    bool NewRecordBlock();
    bool OutOfMemoryNow()
    {
        m_bOutOfMemory = true;
        return false;
    }

    const ResultRecord*** m_pppDirectory[kChunks] = {};
    BlockSupply m_supply;
    std::vector<Block> m_arrBlocks;                // blocks in use (records and index), writer only
    std::size_t m_nRecordBlock = 0;                // the last record block's entry in m_arrBlocks
    std::size_t m_nIndexArena = 0;                 // the last index block's entry in m_arrBlocks
    const ResultRecord** m_ppLastIndex = nullptr;  // the index block being filled
    const ResultRecord** m_ppIndexFree = nullptr;  // next index block of the last index arena
    const ResultRecord** m_ppIndexEnd = nullptr;
    std::uint8_t* m_pFree = nullptr;  // next free byte of the last record block
    std::uint8_t* m_pEnd = nullptr;   // end of the last record block
    std::size_t m_nSize = 0;
    std::size_t m_nSlowAt = 0;  // the size at which the next append takes the slow path
    std::size_t m_cbUsed = 0;
    std::size_t m_cbBudget;
    std::size_t m_cbResultReserve = 0;
    RoomFn m_pfnRoom = nullptr;
    std::size_t m_cbNextCheck = 0;  // m_cbUsed at which the room is read again
    bool m_bOutOfMemory = false;
};
