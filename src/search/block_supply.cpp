#include "search/block_supply.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

BlockSupply::HugePages BlockSupply::s_eHugePages = BlockSupply::HugePages::kWhenAtHand;

std::atomic<bool> BlockSupply::s_bHugePagesPay{true};
std::int64_t BlockSupply::s_nsSlowHuge = 1000000;
std::atomic<std::uint64_t> BlockSupply::s_nPrepared{0};
std::atomic<std::uint64_t> BlockSupply::s_nsPreparing{0};

BlockSupply::~BlockSupply()
{
    End();
    Release();
}

std::size_t BlockSupply::FreeHugeBlocks(const char* pszBuddyInfo)
{
    const long cbPage = sysconf(_SC_PAGESIZE);
    int nOrder = 0;  // the order of free runs of pages that make one block
    while (cbPage > 0 && (static_cast<std::size_t>(cbPage) << nOrder) < kBlock)
        ++nOrder;
    std::size_t nFree = 0;
    // "Node 0, zone   Normal  c0 c1 ... c10": free runs of 2^k pages in each zone.
    for (const char* pLine = pszBuddyInfo; pLine != nullptr && *pLine != '\0';) {
        const char* pEnd = std::strchr(pLine, '\n');
        char szZone[16] = {};
        int nRead = 0;
        // The DMA zone is kept for devices; ordinary pages come from it only as a last resort.
        if (std::sscanf(pLine, "Node %*d, zone %15s%n", szZone, &nRead) == 1 &&
            std::strcmp(szZone, "DMA") != 0) {
            const char* p = pLine + nRead;
            for (int k = 0;; ++k) {
                char* pNext = nullptr;
                const unsigned long long n = std::strtoull(p, &pNext, 10);
                if (pNext == p || (pEnd != nullptr && pNext > pEnd))
                    break;
                if (k >= nOrder && k - nOrder < 20)
                    nFree += static_cast<std::size_t>(n) << (k - nOrder);
                p = pNext;
            }
        }
        pLine = pEnd != nullptr ? pEnd + 1 : nullptr;
    }
    return nFree;
}

bool BlockSupply::HugePagesAtHand(std::size_t nBlocks)
{
    char szInfo[4096];
    FILE* pFile = std::fopen("/proc/buddyinfo", "re");
    if (pFile == nullptr)
        return false;
    const std::size_t cb = std::fread(szInfo, 1, sizeof szInfo - 1, pFile);
    std::fclose(pFile);
    szInfo[cb] = '\0';
    return FreeHugeBlocks(szInfo) >= nBlocks + kSpareHugeBlocks;
}

std::uint8_t* BlockSupply::MapBlocks(std::size_t nBlocks, bool bHuge)
{
    const std::size_t cb = nBlocks * kBlock;
    void* p =
        mmap(nullptr, cb + kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    auto* pRaw = static_cast<std::uint8_t*>(p);
    const auto nAddr = reinterpret_cast<std::uintptr_t>(pRaw);
    auto* pBase = reinterpret_cast<std::uint8_t*>((nAddr + kBlock - 1) & ~(kBlock - 1));
    if (pBase > pRaw)
        munmap(pRaw, static_cast<std::size_t>(pBase - pRaw));
    if (pRaw + cb + kBlock > pBase + cb)
        munmap(pBase + cb, static_cast<std::size_t>(pRaw + cb + kBlock - (pBase + cb)));
#ifdef MADV_HUGEPAGE
    if (bHuge)
        madvise(pBase, cb, MADV_HUGEPAGE);
#endif
    return pBase;
}

std::int64_t BlockSupply::FillIn(std::uint8_t* pBlock)
{
    const auto t0 = std::chrono::steady_clock::now();
#ifdef MADV_POPULATE_WRITE
    madvise(pBlock, kBlock, MADV_POPULATE_WRITE);
#else
    for (std::size_t k = 0; k < kBlock; k += 4096)
        reinterpret_cast<volatile std::uint8_t*>(pBlock)[k] = 0;
#endif
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                t0)
        .count();
}

bool BlockSupply::IsHugeBlock(std::size_t j) const
{
    if (m_bHugeSlow)
        return false;
    for (const Segment& seg : m_arrSegments) {
        if (j < seg.nBlocks)
            return seg.bHuge;
        j -= seg.nBlocks;
    }
    return false;
}

void BlockSupply::JudgeHugeBlock(std::int64_t nsFill, std::size_t jFrom)
{
    if (s_eHugePages != HugePages::kWhenAtHand || m_bHugeSlow)
        return;
    if (nsFill <= s_nsSlowHuge) {
        m_nSlowInARow = 0;
        s_bHugePagesPay.store(true, std::memory_order_relaxed);
        return;
    }
    if (++m_nSlowInARow < kSlowHugeInARow)
        return;  // one slow block may be a pause of the machine's, not the memory
    s_bHugePagesPay.store(false, std::memory_order_relaxed);
    m_bHugeSlow = true;
#ifdef MADV_NOHUGEPAGE
    std::size_t jFirst = 0;  // the segment's first block
    for (const Segment& seg : m_arrSegments) {
        const std::size_t jEnd = jFirst + seg.nBlocks;
        if (seg.bHuge && jEnd > jFrom) {
            const std::size_t jStart = std::max(jFirst, jFrom);
            madvise(seg.pBase + (jStart - jFirst) * kBlock, (jEnd - jStart) * kBlock,
                    MADV_NOHUGEPAGE);
        }
        jFirst = jEnd;
    }
#endif
}

void BlockSupply::Begin(int nHelpers)
{
    End();
    m_nHelpersWanted = std::clamp(nHelpers, 0, static_cast<int>(kAheadBlocks));
}

// On the writer's thread, outside the lock.
void BlockSupply::StartHelpers()
{
    const int nHelpers = m_nHelpersWanted;
    m_nHelpersWanted = 0;
    m_arrHelpers.reset(new (std::nothrow) HelperThread[static_cast<std::size_t>(nHelpers)]);
    if (!m_arrHelpers)
        return;
    m_nHelpers = nHelpers;
    // Under the lock, so that no helper begins filling in pages before the last is started: the
    // system maps each new thread's stack under the same lock of the address space as filling in
    // takes, and would keep the writer here waiting for the first helpers' pages.
    std::lock_guard<std::mutex> lock(m_mtx);
    for (int k = 0; k < nHelpers; ++k)
        m_arrHelpers[k].Start([this] { Help(); });
}

std::uint8_t* BlockSupply::FreshBlock(std::size_t j) const
{
    for (const Segment& seg : m_arrSegments) {
        if (j < seg.nBlocks)
            return seg.pBase + j * kBlock;
        j -= seg.nBlocks;
    }
    return nullptr;
}

// Maps the next segment of fresh memory, at least nMin blocks and as many as the room ahead
// allows up to a segment; the lock is not held while the system maps.
bool BlockSupply::MapSegment(std::unique_lock<std::mutex>& lock, std::size_t nMin)
{
    const std::size_t nRoom = m_cbRoomAhead.load(std::memory_order_relaxed) / kBlock;
    std::size_t nBlocks = std::max(nMin, std::min(kSegmentBlocks, nRoom));
    m_bMapping = true;
    const bool bHugeSlow = m_bHugeSlow;
    lock.unlock();
    const bool bHuge =
        s_eHugePages == HugePages::kAlways ||
        (s_eHugePages == HugePages::kWhenAtHand && !bHugeSlow && HugePagesAtHand(nBlocks));
    std::uint8_t* pBase = MapBlocks(nBlocks, bHuge);
    if (pBase == nullptr && nBlocks > nMin) {
        nBlocks = nMin;
        pBase = MapBlocks(nBlocks, bHuge);
    }
    lock.lock();
    m_bMapping = false;
    bool bMapped = false;
    if (pBase != nullptr) {
        try {
            m_arrSegments.push_back({pBase, nBlocks, bHuge});
            m_nMapped += nBlocks;
            bMapped = true;
        } catch (const std::bad_alloc&) {
            munmap(pBase, nBlocks * kBlock);
        }
    }
    m_cv.notify_all();
    return bMapped;
}

std::uint8_t* BlockSupply::Take(std::size_t cbRoomAhead)
{
    std::unique_lock<std::mutex> lock(m_mtx);
    m_cbRoomAhead.store(cbRoomAhead, std::memory_order_relaxed);
    std::uint8_t* pBlock = nullptr;
    if (!m_arrKept.empty()) {
        pBlock = m_arrKept.back();
        m_arrKept.pop_back();
    } else {
        while (m_nTaken >= m_nMapped) {
            if (m_bMapping) {
                m_cv.wait(lock);
                continue;
            }
            if (!MapSegment(lock, m_nTaken + 1 - m_nMapped))
                return nullptr;
        }
        pBlock = FreshBlock(m_nTaken++);
    }
    // Wake as many helpers as there are blocks to prepare now (none while kept blocks reach far
    // enough ahead), not all of them to fight over the lock with the writer.
    for (std::size_t n = std::min(PrepareRoom(), static_cast<std::size_t>(m_nHelpers)); n > 0; --n)
        m_cvRoom.notify_one();
    const bool bStart = ++m_nTakes == kHelpAfter + 1 && m_nHelpersWanted > 0;
    lock.unlock();
    if (bStart)
        StartHelpers();
    return pBlock;
}

std::size_t BlockSupply::PrepareRoom() const
{
    const std::size_t nAhead = m_arrKept.size() + (std::max(m_nNextPrepare, m_nTaken) - m_nTaken);
    const std::size_t nRoom = m_cbRoomAhead.load(std::memory_order_relaxed) / kBlock;
    const std::size_t nLimit = std::min(kAheadBlocks, nRoom);
    return nLimit > nAhead ? nLimit - nAhead : 0;
}

// A helper: fills in the pages of the fresh blocks the writer will take next, never more than
// kAheadBlocks ahead nor more bytes than the room ahead beyond what the writer holds.
void BlockSupply::Help()
{
    std::unique_lock<std::mutex> lock(m_mtx);
    while (!m_bStop) {
        if (PrepareRoom() == 0) {
            m_cvRoom.wait(lock);
            continue;
        }
        const std::size_t j = std::max(m_nNextPrepare, m_nTaken);
        if (j >= m_nMapped) {
            if (m_bMapping) {
                m_cv.wait(lock);
                continue;
            }
            if (!MapSegment(lock, j + 1 - m_nMapped))
                break;  // the system gives no more: the writer will find out for itself
            continue;
        }
        std::uint8_t* pBlock = FreshBlock(j);
        const bool bHuge = IsHugeBlock(j);
        m_nNextPrepare = j + 1;
        lock.unlock();
        const std::int64_t nsFill = FillIn(pBlock);
        s_nsPreparing.fetch_add(static_cast<std::uint64_t>(nsFill), std::memory_order_relaxed);
        s_nPrepared.fetch_add(1, std::memory_order_relaxed);
        lock.lock();
        if (bHuge)
            JudgeHugeBlock(nsFill, m_nNextPrepare);
    }
}

void BlockSupply::End()
{
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_bStop = true;
        m_cv.notify_all();
        m_cvRoom.notify_all();
    }
    for (int k = 0; k < m_nHelpers; ++k)
        m_arrHelpers[k].Join();
    m_arrHelpers.reset();
    m_nHelpers = 0;
    m_nHelpersWanted = 0;
    m_nTakes = 0;
    UnmapUntaken();
    m_arrSegments.clear();
    m_nMapped = m_nTaken = m_nNextPrepare = 0;
    m_bStop = false;
    m_bHugeSlow = false;
    m_nSlowInARow = 0;
    m_cbRoomAhead.store(0, std::memory_order_relaxed);
}

// The fresh blocks the writer never took: each segment's part from the first block not taken.
void BlockSupply::UnmapUntaken()
{
    std::size_t nFirst = 0;
    for (const Segment& seg : m_arrSegments) {
        const std::size_t nTakenHere =
            m_nTaken > nFirst ? std::min(seg.nBlocks, m_nTaken - nFirst) : 0;
        if (nTakenHere < seg.nBlocks)
            munmap(seg.pBase + nTakenHere * kBlock, (seg.nBlocks - nTakenHere) * kBlock);
        nFirst += seg.nBlocks;
    }
}

void BlockSupply::Give(std::uint8_t* pBlock)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (m_arrKept.size() * kBlock < kKeepBytes) {
        try {
            m_arrKept.push_back(pBlock);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    munmap(pBlock, kBlock);
}

void BlockSupply::Release()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    for (std::uint8_t* pBlock : m_arrKept)
        munmap(pBlock, kBlock);
    m_arrKept.clear();
    m_arrKept.shrink_to_fit();
}

std::size_t BlockSupply::KeptBytes()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_arrKept.size() * kBlock;
}
