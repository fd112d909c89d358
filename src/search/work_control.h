// What a long computation shares with whoever waits for it: a stop flag that the owner may raise
// at any moment, and the share of the work done, for a progress bar. Both are atomics, so the
// owner reads and writes them from its own thread without a lock.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

class WorkControl {
public:
    void Cancel() { m_bCancel.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_bCancel.load(std::memory_order_relaxed); }

    // The work reports how far it has come in steps of its own choosing, out of liTotal. Within a
    // job of several parts, the part's own progress fills the span the job gave it.
    void SetProgress(std::uint64_t liDone, std::uint64_t liTotal)
    {
        const std::uint64_t liShare =
            liTotal == 0 ? 1000 : std::min(liDone, liTotal) * 1000 / liTotal;
        m_nPermille.store(m_nSpanLow +
                              static_cast<int>(liShare) * (m_nSpanHigh - m_nSpanLow) / 1000,
                          std::memory_order_relaxed);
    }
    // Called by the working thread alone, before a part starts: its span of 0 .. 1000.
    void SetSpan(int nLow, int nHigh)
    {
        m_nSpanLow = nLow;
        m_nSpanHigh = nHigh;
    }
    // 0 .. 1000, for the owner's progress bar.
    int Permille() const { return m_nPermille.load(std::memory_order_relaxed); }

private:
    int m_nSpanLow = 0;
    int m_nSpanHigh = 1000;
    std::atomic<bool> m_bCancel{false};
    std::atomic<int> m_nPermille{0};
};

// For the computations that take an optional control: true when one is given and raised.
inline bool IsCancelled(const WorkControl* pControl)
{
    return pControl != nullptr && pControl->IsCancelled();
}
