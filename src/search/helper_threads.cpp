/*
 * Runs the parts of a job at once on joinable pthreads, the calling thread taking part 0 and then
 * the parts that got no thread.
 */
#include "search/helper_threads.h"

#include <memory>
#include <new>
#include <vector>

namespace {
constexpr std::size_t kStackBytes = 256 * 1024;
}  // namespace

void* HelperThread::Trampoline(void* pThis)
{
    static_cast<HelperThread*>(pThis)->m_fn();
    return nullptr;
}

bool HelperThread::Start(std::function<void()> fn)
{
    // An earlier thread may still be running m_fn, and m_thread is its only handle, so it must end
    // before both are overwritten.
    Join();
    m_fn = std::move(fn);
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_attr_setstacksize(&attr, kStackBytes);
    m_bStarted = pthread_create(&m_thread, &attr, &HelperThread::Trampoline, this) == 0;
    pthread_attr_destroy(&attr);
    return m_bStarted;
}

void HelperThread::Join()
{
    if (!m_bStarted)
        return;
    pthread_join(m_thread, nullptr);
    m_bStarted = false;
}

void RunParts(int nParts, const std::function<void(int)>& fn)
{
    if (nParts <= 1) {
        if (nParts == 1)
            fn(0);
        return;
    }
    std::unique_ptr<HelperThread[]> arrThreads(new (std::nothrow) HelperThread[nParts - 1]);
    std::vector<int> arrLeft;
    for (int k = 1; k < nParts; ++k) {
        // Part k uses slot k - 1, so 4 parts need 3 helpers. The lambda holds fn by reference,
        // which stays valid because the helpers are joined before this function returns.
        if (!arrThreads || !arrThreads[k - 1].Start([&fn, k] { fn(k); })) {
            try {
                arrLeft.push_back(k);
            } catch (const std::bad_alloc&) {
                fn(k);  // no room even to note it: run it now
            }
        }
    }
    fn(0);
    for (int k : arrLeft)
        fn(k);
    if (arrThreads)
        for (int k = 1; k < nParts; ++k)
            arrThreads[k - 1].Join();
}
