#include "search/search_worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

struct SearchWorker::State {
    std::mutex mtx;
    std::condition_variable cv;
    bool bEnded = false;
};

int SearchThreadProc(int nFixed, const SearchEndFn& fnEnd)
{
    GlobalResultSink sink;
    g_arrResults.BeginSearch();
    const int r = Enumerator<GlobalResultSink>(sink).Run(nFixed);
    g_arrResults.Trim();
    if (fnEnd)
        fnEnd(r);
    return 0;
}

SearchWorker::~SearchWorker()
{
    Release();
}

bool SearchWorker::Start(int nFixed, SearchEndFn fnEnd)
{
    Release();
    auto pState = std::make_shared<State>();
    try {
        m_thread = std::thread([pState, nFixed, fnEnd = std::move(fnEnd)] {
            SearchThreadProc(nFixed, fnEnd);
            std::lock_guard<std::mutex> lock(pState->mtx);
            pState->bEnded = true;
            pState->cv.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_pState = std::move(pState);
    return true;
}

bool SearchWorker::IsRunning() const
{
    if (!m_pState)
        return false;
    std::lock_guard<std::mutex> lock(m_pState->mtx);
    return !m_pState->bEnded;
}

bool SearchWorker::WaitForEnd(int nMilliseconds)
{
    if (!m_pState)
        return true;
    std::unique_lock<std::mutex> lock(m_pState->mtx);
    return m_pState->cv.wait_for(lock, std::chrono::milliseconds(nMilliseconds),
                                 [this] { return m_pState->bEnded; });
}

void SearchWorker::Release()
{
    if (!m_pState)
        return;
    if (m_thread.joinable()) {
        if (IsRunning())
            m_thread.detach();
        else
            m_thread.join();
    }
    m_pState.reset();
}
