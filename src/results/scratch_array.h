// A sort's scratch array: memory straight from the system, uninitialised, given back when the
// array goes out of scope.
#pragma once

#include <cstddef>
#include <new>

#include "results/page_allocator.h"

template <class T> class ScratchArray {
public:
    ScratchArray() = default;
    ~ScratchArray() { Free(); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    // False when n entries exceed nMax or cannot be had.
    bool Get(std::size_t n, std::size_t nMax)
    {
        Free();
        if (n > nMax)
            return false;
        try {
            m_p = PageAllocator<T>().allocate(n == 0 ? 1 : n);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_n = n == 0 ? 1 : n;
        return true;
    }
    void Free()
    {
        if (m_p != nullptr)
            PageAllocator<T>().deallocate(m_p, m_n);
        m_p = nullptr;
        m_n = 0;
    }
    T* data() const { return m_p; }
    T& operator[](std::size_t k) const { return m_p[k]; }

private:
    T* m_p = nullptr;
    std::size_t m_n = 0;
};
