// The end of a worker thread as its owner sees it: set once by the thread as its last act, asked
// for and waited for (with a time-out) by the owner. Shared by the search worker and the
// background jobs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class EndSignal {
public:
    void Set()
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_bSet = true;
        m_cv.notify_all();
    }
    bool IsSet() const
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        return m_bSet;
    }
    // True when set within nMilliseconds.
    bool WaitFor(int nMilliseconds)
    {
        std::unique_lock<std::mutex> lock(m_mtx);
        return m_cv.wait_for(lock, std::chrono::milliseconds(nMilliseconds),
                             [this] { return m_bSet; });
    }

private:
    mutable std::mutex m_mtx;
    std::condition_variable m_cv;
    bool m_bSet = false;
};
