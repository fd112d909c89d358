// The worker's life: one thread per search, and a handle to it that stays valid from the start,
// even when the worker ends before Start returns, until it is released.
#pragma once

#include <memory>
#include <thread>

#include "search/enumerator.h"

class SearchWorker {
public:
    SearchWorker() = default;
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // Starts SearchThreadProc(nFixed, fnEnd) on a new thread. False when no thread could be
    // started; fnEnd is then never called and no handle is held, and *pbNoMemory (where given)
    // says whether memory ran out: the thread's stack or its state could not be had, which the
    // system reports as a lack of resources.
    bool Start(int nFixed, SearchEndFn fnEnd, bool* pbNoMemory = nullptr);

    bool IsHeld() const { return m_pState != nullptr; }
    // A worker is held whose thread has not ended.
    bool IsRunning() const;
    // Waits at most nMilliseconds for the held worker to end; true when it has (or none is held).
    bool WaitForEnd(int nMilliseconds);
    // Drops the handle. A thread that has not ended yet finishes on its own.
    void Release();

private:
    struct State;
    std::shared_ptr<State> m_pState;
    std::thread m_thread;
};
