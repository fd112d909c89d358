/*
 * Runs one search at a time on a thread of its own and lets the owner ask whether it has ended.
 * The thread and the handle share a State, whose end signal is set after the search and its
 * callback; IsRunning, WaitForEnd and Release go by that signal.
 */
#include "search/search_worker.h"

#include <new>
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

bool SearchWorker::Start(int nFixed, SearchEndFn fnEnd, bool* pbNoMemory)
{
    Release();
    bool bNoMemory = false;
    try {
        auto pState = std::make_shared<State>();
        // The lambda owns a reference to the State, so setting the signal stays valid after
        // Release has detached the thread and dropped the handle's reference.
        m_thread = std::thread([pState, nFixed, fnEnd = std::move(fnEnd)] {
            SearchThreadProc(nFixed, fnEnd);
            pState->end.Set();
        });
        // Assigned only once the thread exists: after a throw above, m_pState is still null from
        // Release and Start returns false.
        m_pState = std::move(pState);
    } catch (const std::bad_alloc&) {
        bNoMemory = true;
    } catch (const std::system_error& e) {
        bNoMemory = e.code() == std::errc::resource_unavailable_try_again ||
                    e.code() == std::errc::not_enough_memory;
    }
    if (pbNoMemory != nullptr)
        *pbNoMemory = bNoMemory;
    return m_pState != nullptr;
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
