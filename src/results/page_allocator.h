// An allocator for the view and the sorts' scratch: arrays of a page or more are mapped straight
// from the system and given back to it the moment they are freed, so that a sort's scratch never
// stays resident after the sort and a failed allocation is a failed mapping the program hears of,
// whatever the heap has kept. Large arrays ask for huge pages, which are faster to fill, when
// the result store finds that they are (see BlockSupply::HugePagesPay).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "search/block_supply.h"

template <class T> struct PageAllocator {
    using value_type = T;
    static constexpr std::size_t kMapBytes = 64 * 1024;
    static constexpr std::size_t kHugeBytes = 4u << 20;

    PageAllocator() = default;
    template <class U> PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t cb = n * sizeof(T);
        if (cb < kMapBytes) {
            void* p = std::malloc(cb);
            if (p == nullptr)
                throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        void* p = mmap(nullptr, cb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (cb >= kHugeBytes && BlockSupply::HugePagesPay() &&
            BlockSupply::HugePagesAtHand(cb / BlockSupply::kBlock))
            madvise(p, cb, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }
    // Elements made without a value are left as they are: the view and the sorts write every
    // entry before they read it, and a second pass over the memory would cost as much as the copy.
    template <class U> void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t cb = n * sizeof(T);
        if (cb < kMapBytes)
            std::free(p);
        else
            munmap(p, cb);
    }
};

template <class T, class U> bool operator==(const PageAllocator<T>&, const PageAllocator<U>&)
{
    return true;
}
template <class T, class U> bool operator!=(const PageAllocator<T>&, const PageAllocator<U>&)
{
    return false;
}
