// Memory about to be filled whole, mapped in advance. The first touch of each page the kernel has
// not yet handed out costs a fault; a file of ten thousand targets needs some hundreds of such
// pages at start and at shutdown, and mapping them in one call costs less than half of that.
#pragma once

#include <cstddef>

// Maps the whole pages inside [p, p + n) that are not yet mapped, each as the first write to it
// would. Their bytes stay as they are: pages already in use are left alone, new ones read as zero
// either way. Where the system cannot (older kernels), the writes map them as before.
void MapFreshPages(void* p, std::size_t n);

// The size of the pages MapFreshPages maps.
std::size_t FreshPageSize();

// Room for n more elements, mapped in advance.
template <class Container> void ReserveMapped(Container& container, std::size_t n)
{
    container.reserve(container.size() + n);
    MapFreshPages(container.data() + container.size(),
                  (container.capacity() - container.size()) * sizeof(*container.data()));
}
