#include "search/result_store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kIndexBlockBytes = ResultStore::kIndexBlock * sizeof(const ResultRecord*);
constexpr std::size_t kChunkBytes = 1024 * sizeof(const ResultRecord**);

std::size_t PageSize()
{
    static const std::size_t cbPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return cbPage;
}

// cb bytes aligned to cb (a power of two), so that the block can be backed by one huge page.
std::uint8_t* MapAligned(std::size_t cb)
{
    void* p = mmap(nullptr, 2 * cb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    auto* pRaw = static_cast<std::uint8_t*>(p);
    const auto nAddr = reinterpret_cast<std::uintptr_t>(pRaw);
    auto* pBase = reinterpret_cast<std::uint8_t*>((nAddr + cb - 1) & ~(cb - 1));
    if (pBase > pRaw)
        munmap(pRaw, static_cast<std::size_t>(pBase - pRaw));
    munmap(pBase + cb, static_cast<std::size_t>(pRaw + 2 * cb - (pBase + cb)));
#ifdef MADV_POPULATE_WRITE
    madvise(pBase, cb, MADV_POPULATE_WRITE);
#endif
    return pBase;
}

template <class T>
bool PushKept(std::vector<T>& arr, T p)
{
    try {
        arr.push_back(p);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

ResultStore::ResultStore() : m_cbBudget(DefaultBudget()) {}

ResultStore::~ResultStore()
{
    Release();
}

std::size_t ResultStore::DefaultBudget()
{
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long cbPage = sysconf(_SC_PAGESIZE);
    if (nPages <= 0 || cbPage <= 0)
        return std::size_t(1) << 30;
    return static_cast<std::size_t>(nPages) / 2 * static_cast<std::size_t>(cbPage);
}

bool ResultStore::Reserve(std::size_t cb, bool bKept)
{
    if (m_cbUsed + (bKept ? 0 : m_cbKept) + cb > m_cbBudget) {
        m_bOutOfMemory = true;
        return false;
    }
    return true;
}

bool ResultStore::NewIndexBlock(std::size_t nBlock)
{
    const ResultRecord***& pppChunk = m_pppDirectory[nBlock / kChunk];
    if (pppChunk == nullptr) {
        if (!Reserve(kChunkBytes, false))
            return false;
        pppChunk = static_cast<const ResultRecord***>(std::calloc(1, kChunkBytes));
        if (pppChunk == nullptr) {
            m_bOutOfMemory = true;
            return false;
        }
        m_cbUsed += kChunkBytes;
    }
    const ResultRecord** ppEntries = nullptr;
    if (!m_arrFreeIndex.empty()) {
        if (!Reserve(kIndexBlockBytes, true))
            return false;
        ppEntries = m_arrFreeIndex.back();
        m_arrFreeIndex.pop_back();
        m_cbKept -= kIndexBlockBytes;
    } else {
        if (!Reserve(kIndexBlockBytes, false))
            return false;
        ppEntries = static_cast<const ResultRecord**>(std::malloc(kIndexBlockBytes));
        if (ppEntries == nullptr) {
            m_bOutOfMemory = true;
            return false;
        }
    }
    m_cbUsed += kIndexBlockBytes;
    pppChunk[nBlock % kChunk] = ppEntries;
    m_ppLastIndex = ppEntries;
    return true;
}

bool ResultStore::NewRecordBlock()
{
    const bool bKept = !m_arrFreeBlocks.empty();
    if (!Reserve(kArenaBlock, bKept))
        return false;
    std::uint8_t* pBlock = bKept ? m_arrFreeBlocks.back() : MapAligned(kArenaBlock);
    if (pBlock == nullptr) {
        m_bOutOfMemory = true;
        return false;
    }
    try {
        m_arrBlocks.push_back({pBlock, kArenaBlock});
    } catch (const std::bad_alloc&) {
        if (!bKept)
            munmap(pBlock, kArenaBlock);
        m_bOutOfMemory = true;
        return false;
    }
    if (bKept) {
        m_arrFreeBlocks.pop_back();
        m_cbKept -= kArenaBlock;
    }
    m_cbUsed += kArenaBlock;
    m_pFree = pBlock;
    m_pEnd = pBlock + kArenaBlock;
    return true;
}

bool ResultStore::AppendSlow(std::int32_t nIndex, std::uint32_t dwTotal,
                             const std::uint8_t* pbyItem, int nCount)
{
    if (m_nSize >= kMaxRecords)
        return false;
    const std::size_t cbRecord =
        (sizeof(ResultRecord) + static_cast<std::size_t>(nCount) + 3) & ~std::size_t(3);
    if (m_nSize % kIndexBlock == 0 && !NewIndexBlock(m_nSize / kIndexBlock))
        return false;
    if (static_cast<std::size_t>(m_pEnd - m_pFree) < cbRecord && !NewRecordBlock())
        return false;
    Write(nIndex, dwTotal, pbyItem, nCount, cbRecord);
    return true;
}

void ResultStore::Trim()
{
    if (m_arrBlocks.empty())
        return;
    Block& last = m_arrBlocks.back();
    const std::size_t cbPage = PageSize();
    const std::size_t cbKeep =
        (static_cast<std::size_t>(m_pFree - last.pBase) + cbPage - 1) & ~(cbPage - 1);
    if (cbKeep >= last.cbSize || munmap(last.pBase + cbKeep, last.cbSize - cbKeep) != 0)
        return;
    m_cbUsed -= last.cbSize - cbKeep;
    last.cbSize = cbKeep;
    m_pEnd = last.pBase + cbKeep;
}

void ResultStore::Clear()
{
    for (const Block& block : m_arrBlocks) {
        if (block.cbSize == kArenaBlock && m_cbKept + kArenaBlock <= kKeepBytes &&
            PushKept(m_arrFreeBlocks, block.pBase)) {
            m_cbKept += kArenaBlock;
            continue;
        }
        munmap(block.pBase, block.cbSize);
    }
    m_arrBlocks.clear();
    for (const ResultRecord***& pppChunk : m_pppDirectory) {
        if (pppChunk == nullptr)
            continue;
        for (std::size_t k = 0; k < kChunk && pppChunk[k] != nullptr; ++k) {
            if (m_cbKept + kIndexBlockBytes <= kKeepBytes && PushKept(m_arrFreeIndex, pppChunk[k])) {
                m_cbKept += kIndexBlockBytes;
                continue;
            }
            std::free(pppChunk[k]);
        }
        std::free(pppChunk);
        pppChunk = nullptr;
    }
    m_ppLastIndex = nullptr;
    m_pFree = m_pEnd = nullptr;
    m_nSize = 0;
    m_cbUsed = 0;
    m_bOutOfMemory = false;
}

void ResultStore::Release()
{
    Clear();
    for (std::uint8_t* pBlock : m_arrFreeBlocks)
        munmap(pBlock, kArenaBlock);
    for (const ResultRecord** ppEntries : m_arrFreeIndex)
        std::free(ppEntries);
    m_arrFreeBlocks.clear();
    m_arrFreeBlocks.shrink_to_fit();
    m_arrFreeIndex.clear();
    m_arrFreeIndex.shrink_to_fit();
    m_arrBlocks.shrink_to_fit();
    m_cbKept = 0;
}
