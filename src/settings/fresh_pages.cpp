#include "settings/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void MapFreshPages(void* p, std::size_t n)
{
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t s_nPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Below a few pages the call costs more than the faults it saves.
    if (n < 4 * s_nPage)
        return;
    const std::uintptr_t nFrom = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t nBegin = (nFrom + s_nPage - 1) & ~(s_nPage - 1);
    const std::uintptr_t nEnd = (nFrom + n) & ~(s_nPage - 1);
    if (nEnd > nBegin)
        (void)madvise(reinterpret_cast<void*>(nBegin), nEnd - nBegin, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}
