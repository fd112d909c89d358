#include "search/result_store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "search/helper_threads.h"

namespace {

constexpr std::size_t kIndexBlockBytes = ResultStore::kIndexBlock * sizeof(const ResultRecord*);
constexpr std::size_t kChunkBytes = 1024 * sizeof(const ResultRecord**);
// Threads that prepare blocks. Where filling in a block costs only its clearing, three keep well
// ahead of one search; in a virtual machine whose host took the memory back it costs up to ten
// times that, and only about seven in parallel keep up (more mostly wait on the system's locks).
constexpr int kMaxHelpers = 7;

std::size_t PageSize()
{
    static const std::size_t cbPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return cbPage;
}

std::size_t PageUp(std::size_t cb)
{
    // The mask works because a page size is a power of two; with 4096, 5000 becomes 8192 and 4096
    // stays.
    return (cb + PageSize() - 1) & ~(PageSize() - 1);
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
    // When the system does not tell its memory size, the budget falls back to 1 GiB.
    if (nPages <= 0 || cbPage <= 0)
        return std::size_t(1) << 30;
    return static_cast<std::size_t>(nPages) / 2 * static_cast<std::size_t>(cbPage);
}

void ResultStore::BeginSearch()
{
    // One core is left for the writer: 4 usable cores give 3 helpers, 12 give 7.
    m_supply.Begin(std::min(kMaxHelpers, UsableCores() - 1));
}

bool ResultStore::Fits(std::size_t cb, std::size_t nResults) const
{
    // Tested first, so that the subtraction below cannot wrap around.
    if (m_cbUsed + cb > m_cbBudget)
        return false;
    const std::size_t cbLeft = m_cbBudget - m_cbUsed - cb;
    // Dividing the room left, instead of multiplying nResults by the reserve, cannot overflow.
    return m_cbResultReserve == 0 || nResults <= cbLeft / m_cbResultReserve;
}

void ResultStore::FollowRoom()
{
    const std::size_t cbRoom = m_pfnRoom();
    // Blocks kept from the last search are the process's already; they cost nothing new.
    const std::size_t cbHeld = m_cbUsed + m_supply.KeptBytes();
    m_cbBudget = std::min(m_cbBudget, cbHeld + std::min(cbRoom, ~cbHeld));
    m_cbNextCheck = m_cbUsed + std::clamp(cbRoom / 8, kArenaBlock, kMaxCheckStep);
}

// A block for records or index entries, if the budget allows it beside the room reserved for
// the results stored with the one being appended.
std::uint8_t* ResultStore::TakeBlock()
{
    if (m_pfnRoom != nullptr && m_cbUsed >= m_cbNextCheck)
        FollowRoom();
    const std::size_t nResults = m_nSize + 1;
    if (!Fits(kArenaBlock, nResults)) {
        OutOfMemoryNow();
        return nullptr;
    }
    const std::size_t cbRoomAhead =
        m_cbBudget - m_cbUsed - kArenaBlock - nResults * m_cbResultReserve;
    std::uint8_t* pBlock = m_supply.Take(cbRoomAhead);
    if (pBlock == nullptr) {
        OutOfMemoryNow();
        return nullptr;
    }
    try {
        m_arrBlocks.push_back({pBlock, kArenaBlock});
    } catch (const std::bad_alloc&) {
        m_supply.Give(pBlock);
        OutOfMemoryNow();
        return nullptr;
    }
    m_cbUsed += kArenaBlock;
    return pBlock;
}

bool ResultStore::NewIndexBlock(std::size_t nBlock)
{
    // A chunk covers 1024 index blocks: block 1500 is slot 476 of chunk 1. The reference lets the
    // new chunk be stored straight into the directory.
    const ResultRecord***& pppChunk = m_pppDirectory[nBlock / kChunk];
    if (pppChunk == nullptr) {
        if (!Fits(kChunkBytes, m_nSize + 1))
            return OutOfMemoryNow();
        pppChunk = static_cast<const ResultRecord***>(std::calloc(1, kChunkBytes));
        if (pppChunk == nullptr)
            return OutOfMemoryNow();
        m_cbUsed += kChunkBytes;
    }
    // Also true before the first append, when both pointers are null.
    if (m_ppIndexFree == m_ppIndexEnd) {
        std::uint8_t* pArena = TakeBlock();
        if (pArena == nullptr)
            return false;
        m_nIndexArena = m_arrBlocks.size() - 1;
        m_ppIndexFree = reinterpret_cast<const ResultRecord**>(pArena);
        m_ppIndexEnd = m_ppIndexFree + kIndexBlocksPerArena * kIndexBlock;
    }
    m_ppLastIndex = m_ppIndexFree;
    m_ppIndexFree += kIndexBlock;
    pppChunk[nBlock % kChunk] = m_ppLastIndex;
    return true;
}

bool ResultStore::NewRecordBlock()
{
    std::uint8_t* pBlock = TakeBlock();
    if (pBlock == nullptr)
        return false;
    m_nRecordBlock = m_arrBlocks.size() - 1;
    m_pFree = pBlock;
    m_pEnd = pBlock + kArenaBlock;
    return true;
}

bool ResultStore::AppendSlow(std::int32_t nIndex, std::uint32_t dwTotal,
                             const std::uint8_t* pbyItem, int nCount)
{
    // Running into the record limit is refused without marking the store as out of memory.
    if (m_nSize >= kMaxRecords)
        return false;
    const std::size_t nResults = m_nSize + 1;
    if (!Fits(0, nResults))
        return OutOfMemoryNow();
    const std::size_t cbRecord =
        (sizeof(ResultRecord) + static_cast<std::size_t>(nCount) + 3) & ~std::size_t(3);
    if (m_nSize % kIndexBlock == 0 && !NewIndexBlock(m_nSize / kIndexBlock))
        return false;
    // A record never spans two blocks; the rest of the old one stays unused. With no block yet,
    // both pointers are null and the room is 0.
    if (static_cast<std::size_t>(m_pEnd - m_pFree) < cbRecord && !NewRecordBlock())
        return false;
    // The next slow append: a new index block, or the last result the room reserved allows.
    m_nSlowAt = (nResults + kIndexBlock - 1) / kIndexBlock * kIndexBlock;
    // With 1000 bytes left and 24 reserved per result this gives 41, so the append that would
    // store the 42nd result comes back here and is refused. The value is never below nResults,
    // because Fits has passed for that many; Append compares for equality and would miss a smaller
    // one.
    if (m_cbResultReserve != 0)
        m_nSlowAt = std::min(m_nSlowAt, (m_cbBudget - m_cbUsed) / m_cbResultReserve);
    Write(nIndex, dwTotal, pbyItem, nCount, cbRecord);
    return true;
}

void ResultStore::CopyOut(std::size_t nFirst, std::size_t n, const ResultRecord** ppDst) const
{
    // From entry 16000, 1000 entries are copied as 384 from index block 0 and 616 from block 1.
    while (n > 0) {
        const std::size_t nBlock = nFirst / kIndexBlock;
        const std::size_t nAt = nFirst % kIndexBlock;
        const std::size_t nHere = std::min(n, kIndexBlock - nAt);
        const ResultRecord* const* ppEntries = m_pppDirectory[nBlock / kChunk][nBlock % kChunk];
        std::copy(ppEntries + nAt, ppEntries + nAt + nHere, ppDst);
        ppDst += nHere;
        nFirst += nHere;
        n -= nHere;
    }
}

void ResultStore::Trim()
{
    // The helpers stop before the tails are cut off.
    m_supply.End();
    if (m_pFree != nullptr) {
        Block& block = m_arrBlocks[m_nRecordBlock];
        // munmap works on whole pages, so the page holding the last record's end is kept and later
        // appends can still fill it. A second Trim with nothing appended finds nothing to cut.
        const std::size_t cbKeep = PageUp(static_cast<std::size_t>(m_pFree - block.pBase));
        if (cbKeep < block.cbSize && munmap(block.pBase + cbKeep, block.cbSize - cbKeep) == 0) {
            m_cbUsed -= block.cbSize - cbKeep;
            block.cbSize = cbKeep;
            m_pEnd = block.pBase + cbKeep;
        }
    }
    // The index blocks of the last arena that no entry reached yet; a later append takes a new
    // arena for its next index block.
    if (m_ppIndexFree != m_ppIndexEnd) {
        Block& block = m_arrBlocks[m_nIndexArena];
        const auto* pFree = reinterpret_cast<std::uint8_t*>(m_ppIndexFree);
        const std::size_t cbKeep = static_cast<std::size_t>(pFree - block.pBase);
        if (munmap(block.pBase + cbKeep, block.cbSize - cbKeep) == 0) {
            m_cbUsed -= block.cbSize - cbKeep;
            block.cbSize = cbKeep;
            m_ppIndexEnd = m_ppIndexFree;
        }
    }
}

void ResultStore::Clear()
{
    m_supply.End();
    for (const Block& block : m_arrBlocks) {
        // Only whole blocks can be reused; one shortened by Trim is unmapped with the size it has
        // left.
        if (block.cbSize == kArenaBlock)
            m_supply.Give(block.pBase);
        else
            munmap(block.pBase, block.cbSize);
    }
    m_arrBlocks.clear();
    for (const ResultRecord***& pppChunk : m_pppDirectory) {
        std::free(pppChunk);
        pppChunk = nullptr;
    }
    // Equal null pointers make the next append take new blocks of both kinds.
    m_ppLastIndex = m_ppIndexFree = m_ppIndexEnd = nullptr;
    m_pFree = m_pEnd = nullptr;
    m_nSize = 0;
    // Equal to m_nSize, so the first append takes the slow path and gets its index block before
    // Write uses m_ppLastIndex.
    m_nSlowAt = 0;
    m_cbUsed = 0;
    m_bOutOfMemory = false;
}

void ResultStore::Release()
{
    // Clear comes first: it hands the whole blocks to the supply, which then lets go of them.
    Clear();
    m_supply.Release();
    m_arrBlocks.shrink_to_fit();
}
