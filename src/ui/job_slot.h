// Hands a background job's result to the window's thread. The job's thread puts the result in as
// its last act, before it queues its end onto the window; the end takes it out. The lock is what
// orders the two threads' use of the result: Qt's queue hands the end over too, but under a lock
// that the thread checker cannot see. A cancelled job may still end after the job that replaced
// it: the serials only grow, so an older job's result never takes the place of a newer one's.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include <QMetaObject>

template <class T> class JobSlot {
public:
    void Put(int nSerial, const T& value)
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (nSerial < m_nSerial)
            return;  // a newer job's result is held or was taken
        m_nSerial = nSerial;
        m_value = value;
    }
    // The result of the job with serial nSerial, once; none when another job's is held.
    std::optional<T> Take(int nSerial)
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!m_value || m_nSerial != nSerial)
            return std::nullopt;
        std::optional<T> value = std::move(m_value);
        m_value.reset();
        return value;
    }

    // What the job's thread calls as its last act: the result goes in, then (pWindow->*pfnEnd)
    // (nSerial) is queued onto the window's thread, which drops it once the window is gone.
    template <class Window>
    std::function<void(const T&)> EndFor(Window* pWindow, void (Window::*pfnEnd)(int), int nSerial)
    {
        return [this, pWindow, pfnEnd, nSerial](const T& value) {
            Put(nSerial, value);
            QMetaObject::invokeMethod(
                pWindow, [pWindow, pfnEnd, nSerial] { (pWindow->*pfnEnd)(nSerial); },
                Qt::QueuedConnection);
        };
    }

private:
    std::mutex m_mtx;
    int m_nSerial = 0;
    std::optional<T> m_value;
};
