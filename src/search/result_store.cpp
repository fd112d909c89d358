#include "search/result_store.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr std::size_t kDirectoryEntries =
    (ResultStore::kMaxRecords + ResultStore::kIndexBlock - 1) / ResultStore::kIndexBlock;
constexpr std::size_t kIndexBlockBytes = ResultStore::kIndexBlock * sizeof(const ResultRecord*);
}  // namespace

ResultStore::ResultStore() : m_cbBudget(DefaultBudget()) {}

ResultStore::~ResultStore()
{
    Clear();
}

std::size_t ResultStore::DefaultBudget()
{
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long cbPage = sysconf(_SC_PAGESIZE);
    if (nPages <= 0 || cbPage <= 0)
        return std::size_t(1) << 30;
    return static_cast<std::size_t>(nPages) / 2 * static_cast<std::size_t>(cbPage);
}

bool ResultStore::Reserve(std::size_t cbBlock)
{
    if (m_cbUsed + cbBlock > m_cbBudget) {
        m_bOutOfMemory = true;
        return false;
    }
    return true;
}

std::uint8_t* ResultStore::NewRecordBlock()
{
    if (!Reserve(kArenaBlock))
        return nullptr;
    auto* pBlock = static_cast<std::uint8_t*>(std::malloc(kArenaBlock));
    if (pBlock == nullptr) {
        m_bOutOfMemory = true;
        return nullptr;
    }
    try {
        m_arrBlocks.push_back(pBlock);
    } catch (const std::bad_alloc&) {
        std::free(pBlock);
        m_bOutOfMemory = true;
        return nullptr;
    }
    m_cbUsed += kArenaBlock;
    return pBlock;
}

bool ResultStore::Append(std::int32_t nIndex, std::uint32_t dwTotal, const std::uint8_t* pbyItem,
                         int nCount)
{
    if (m_nSize >= kMaxRecords)
        return false;
    if (m_ppIndex == nullptr) {
        m_ppIndex = static_cast<const ResultRecord***>(
            std::calloc(kDirectoryEntries, sizeof(const ResultRecord**)));
        if (m_ppIndex == nullptr) {
            m_bOutOfMemory = true;
            return false;
        }
    }
    const std::size_t nBlock = m_nSize / kIndexBlock;
    if (m_ppIndex[nBlock] == nullptr) {
        if (!Reserve(kIndexBlockBytes))
            return false;
        auto* ppEntries = static_cast<const ResultRecord**>(std::malloc(kIndexBlockBytes));
        if (ppEntries == nullptr) {
            m_bOutOfMemory = true;
            return false;
        }
        m_cbUsed += kIndexBlockBytes;
        m_ppIndex[nBlock] = ppEntries;
    }

    const std::size_t cbRecord = (sizeof(ResultRecord) + static_cast<std::size_t>(nCount) + 3) & ~std::size_t(3);
    if (static_cast<std::size_t>(m_pEnd - m_pFree) < cbRecord) {
        std::uint8_t* pBlock = NewRecordBlock();
        if (pBlock == nullptr)
            return false;
        m_pFree = pBlock;
        m_pEnd = pBlock + kArenaBlock;
    }
    auto* pRecord = reinterpret_cast<ResultRecord*>(m_pFree);
    pRecord->nIndex = nIndex;
    pRecord->dwTotal = dwTotal;
    pRecord->nCount = nCount;
    std::memcpy(m_pFree + sizeof(ResultRecord), pbyItem, static_cast<std::size_t>(nCount));
    m_pFree += cbRecord;

    m_ppIndex[nBlock][m_nSize % kIndexBlock] = pRecord;
    ++m_nSize;
    return true;
}

void ResultStore::Clear()
{
    for (std::uint8_t* pBlock : m_arrBlocks)
        std::free(pBlock);
    m_arrBlocks.clear();
    m_arrBlocks.shrink_to_fit();
    if (m_ppIndex != nullptr) {
        for (std::size_t k = 0; k < kDirectoryEntries && m_ppIndex[k] != nullptr; ++k)
            std::free(m_ppIndex[k]);
        std::free(m_ppIndex);
        m_ppIndex = nullptr;
    }
    m_pFree = m_pEnd = nullptr;
    m_nSize = 0;
    m_cbUsed = 0;
    m_bOutOfMemory = false;
}
