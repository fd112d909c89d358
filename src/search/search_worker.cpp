/*
 * Runs a search on its own thread and lets the owner poll, await or abandon it. Start and the
 * thread share one State, so a detached thread can still signal its end after Release has dropped
 * the owner's reference.
 */
#include "search/search_worker.h"

#include <system_error>
#include <utility>

#include "search/end_signal.h"

struct SearchWorker::State {
    EndSignal end;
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
    // Assigning over a std::thread that is still joinable would terminate the program, so the
    // previous one is joined or detached first.
    Release();
    auto pState = std::make_shared<State>();
    try {
        m_thread = std::thread([pState, nFixed, fnEnd = std::move(fnEnd)] {
            SearchThreadProc(nFixed, fnEnd);
            // Comes after fnEnd has returned, so an end seen by the owner means the callback is
            // over too.
            pState->end.Set();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_pState = std::move(pState);
    return true;
}

bool SearchWorker::IsRunning() const
{
    return m_pState && !m_pState->end.IsSet();
}

bool SearchWorker::WaitForEnd(int nMilliseconds)
{
    return !m_pState || m_pState->end.WaitFor(nMilliseconds);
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
