/*
 * Asks the kernel to map pages ahead of the writes that fill them, where the system headers offer
 * that request.
 */
#include "settings/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

std::size_t FreshPageSize()
{
    static const std::size_t s_nPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return s_nPage;
}

void MapFreshPages(void* p, std::size_t n)
{
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t nPage = FreshPageSize();
    // Below a few pages the call costs more than the faults it saves.
    if (n < 4 * nPage)
        return;
    const std::uintptr_t nFrom = reinterpret_cast<std::uintptr_t>(p);
    // Rounds inwards to whole pages: with 4096-byte pages, address 5000 and length 20000 give 8192
    // to 24576.
    const std::uintptr_t nBegin = (nFrom + nPage - 1) & ~(nPage - 1);
    const std::uintptr_t nEnd = (nFrom + n) & ~(nPage - 1);
    if (nEnd > nBegin)
        (void)madvise(reinterpret_cast<void*>(nBegin), nEnd - nBegin, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}
