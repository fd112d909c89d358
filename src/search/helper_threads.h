// Threads that help the search and the sorts: started with small stacks (they run short loops
// and no recursion), so that a dozen of them cost little address space under a memory limit.
// A thread that cannot be started is no failure: its share of the work is done by the caller.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

#include "data/usable_cores.h"

// One helper thread running a function until it returns.
class HelperThread {
public:
    HelperThread() = default;
    ~HelperThread() { Join(); }
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // False when no thread could be started; fn is then not run.
    bool Start(std::function<void()> fn);
    void Join();
    bool IsStarted() const { return m_bStarted; }

private:
    static void* Trampoline(void* pThis);
    std::function<void()> m_fn;
    pthread_t m_thread{};
    bool m_bStarted = false;
};

// Runs fn(0), fn(1), ..., fn(nParts - 1) at once: part 0 on the calling thread, the others on
// helper threads; the parts whose thread could not be started run on the caller afterwards.
// Returns when every part has returned.
void RunParts(int nParts, const std::function<void(int nPart)>& fn);

// Where part nPart of n entries split into nParts parts starts (part nParts: n).
inline std::size_t PartStart(std::size_t n, int nParts, int nPart)
{
    const std::size_t nParts64 = static_cast<std::size_t>(nParts);
    const std::size_t nPart64 = static_cast<std::size_t>(nPart);
    return n / nParts64 * nPart64 + n % nParts64 * nPart64 / nParts64;
}
