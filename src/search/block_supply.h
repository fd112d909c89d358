// The memory of the result store: 2 MiB blocks, aligned so that one huge page can back each.
//
// A search's first pass through fresh memory is slow mostly because the kernel must clear every
// page before the store may write it. The supply hides that: while a search runs, helper threads
// prepare the next few blocks (ask for huge pages and have them filled in) ahead of the writer,
// so the writer finds its pages ready. The writer takes blocks in a fixed order whatever the
// helpers do, and the store decides alone whether a block may be taken, so how far the search
// gets within its budget never depends on the helpers' timing.
//
// Blocks given back between searches are kept (up to kKeepBytes), ready, for the next search, as
// an allocator keeps freed memory.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "search/helper_threads.h"

class BlockSupply {
public:
    static constexpr std::size_t kBlock = 2u << 20;
    static constexpr std::size_t kKeepBytes = 256u << 20;

    BlockSupply() = default;
    ~BlockSupply();
    BlockSupply(const BlockSupply&) = delete;
    BlockSupply& operator=(const BlockSupply&) = delete;

    // A search starts: up to nHelpers threads (no more than kAheadBlocks) will prepare blocks
    // ahead of the writer. They are started when the writer takes a block beyond its first
    // kHelpAfter (an index block and a record block): a search that needs no more starts none.
    void Begin(int nHelpers);
    static constexpr std::size_t kHelpAfter = 2;
    // Blocks prepared ahead of the writer, those being prepared included: the memory a search
    // holds beyond what it has written stays within 4 MiB, and two blocks in hand still keep a
    // writer that fills one in a millisecond from waiting on the kernel's clearing.
    static constexpr std::size_t kAheadBlocks = 2;
    // The writer's next block, or null when the system gives no memory. cbRoomAhead: how many
    // bytes beyond the blocks the writer then holds may be made ready (the store's room left).
    std::uint8_t* Take(std::size_t cbRoomAhead);
    // The search has ended: the helpers stop, and blocks prepared but not taken are unmapped.
    void End();

    // A whole block, no longer used, kept for the next search or unmapped.
    void Give(std::uint8_t* pBlock);
    std::size_t KeptBytes();
    // Unmaps the kept blocks.
    void Release();

    // Maps fresh memory of nBlocks blocks, block aligned, with huge pages asked for if bHuge.
    static std::uint8_t* MapBlocks(std::size_t nBlocks, bool bHuge);

    // Huge pages pay only when free ones are at hand and the system fills them in fast. Asked for
    // where there are none, they make the kernel compact memory full of cache on its faults, and
    // a first search then stalls up to twice as long as with small pages. Whether nBlocks blocks
    // (and kSpareHugeBlocks more, so that others' faults at the same time do not leave the last
    // ones compacting) can be backed by free runs of pages now, as /proc/buddyinfo tells.
    static bool HugePagesAtHand(std::size_t nBlocks);
    static constexpr std::size_t kSpareHugeBlocks = 16;
    // Free runs may still be slow to fill in: a virtual machine's host takes back the memory its
    // guest has left free a while (free page reporting) and faults each page in again on its
    // first touch, which costs a huge page some 2.6 ms against 0.05 when its memory was freed
    // just before, and against 0.6 ms for a block of small pages either way. So the helpers time
    // every huge block they fill in: two in a row that took longer than s_nsSlowHuge end huge
    // pages for the rest of the search, and for the view's arrays until a search finds them fast
    // again (HugePagesPay). One alone does not: a pause of the machine's can make any block slow
    // once, and small pages for a whole search on memory that fills in fast cost it two to three
    // times. The writer's own blocks are not timed: filling them in ahead of its writes, even
    // before any helper ran, made memory that fills in fast look slow in one command-line search
    // in two, and such a search then took twice as long.
    static std::int64_t s_nsSlowHuge;  // 1 ms; a test sets it to judge every block slow
    static constexpr int kSlowHugeInARow = 2;
    static bool HugePagesPay() { return s_bHugePagesPay.load(std::memory_order_relaxed); }
    // Which pages fresh blocks ask for: kWhenAtHand as above; the others let a benchmark set the
    // choice against the one made.
    enum class HugePages { kWhenAtHand, kNever, kAlways };
    static HugePages s_eHugePages;
    // The blocks the helpers prepared and the time they took, since the program started: what a
    // benchmark reads to tell how fast fresh memory comes.
    static std::atomic<std::uint64_t> s_nPrepared;
    static std::atomic<std::uint64_t> s_nsPreparing;
    // The free runs of pages a block long or longer in a /proc/buddyinfo text, in blocks.
    static std::size_t FreeHugeBlocks(const char* pszBuddyInfo);

private:
    static constexpr std::size_t kSegmentBlocks = 32;  // blocks mapped at once

    struct Segment {
        std::uint8_t* pBase;
        std::size_t nBlocks;
        bool bHuge;  // huge pages asked for
    };

    void StartHelpers();
    // How many more blocks the helpers may prepare now: the depth and the room ahead less the
    // blocks ready or being prepared beyond those the writer holds. Under the lock.
    std::size_t PrepareRoom() const;
    void Help();
    // Fresh block j (0-based in the order the writer takes them), or null when not mapped yet.
    std::uint8_t* FreshBlock(std::size_t j) const;
    bool MapSegment(std::unique_lock<std::mutex>& lock, std::size_t nMin);
    void UnmapUntaken();
    // Whether fresh block j lies in a segment that asks for huge pages. Under the lock.
    bool IsHugeBlock(std::size_t j) const;
    // A huge block took nsFill to fill in: if that is slow, the blocks not yet filled in, from
    // block jFrom on, and the segments mapped later ask for small pages. Under the lock.
    void JudgeHugeBlock(std::int64_t nsFill, std::size_t jFrom);
    // Fills in block pBlock of the segment's kind, and judges it if it asks for huge pages.
    static std::int64_t FillIn(std::uint8_t* pBlock);

    std::vector<std::uint8_t*> m_arrKept;  // whole prepared blocks, taken before fresh ones

    std::mutex m_mtx;
    std::condition_variable m_cv;        // a segment mapped, or the search ends
    std::condition_variable m_cvRoom;    // a helper may prepare one block more
    std::vector<Segment> m_arrSegments;  // fresh memory of this search, in the writer's order
    std::size_t m_nMapped = 0;           // fresh blocks mapped
    std::size_t m_nTaken = 0;            // fresh blocks taken by the writer
    std::size_t m_nNextPrepare = 0;      // the next fresh block a helper prepares
    bool m_bMapping = false;             // a thread is mapping a segment
    bool m_bStop = false;
    std::atomic<std::size_t> m_cbRoomAhead{0};
    std::unique_ptr<HelperThread[]> m_arrHelpers;
    int m_nHelpersWanted = 0;  // threads to start once the writer has taken kHelpAfter blocks
    int m_nHelpers = 0;        // threads started
    std::size_t m_nTakes = 0;  // blocks the writer took since Begin, kept ones too
    bool m_bHugeSlow = false;  // huge blocks of this search were slow to fill in
    int m_nSlowInARow = 0;     // huge blocks judged slow since the last fast one
    static std::atomic<bool> s_bHugePagesPay;
};
