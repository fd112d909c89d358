/*
 * Runs one piece of work at a time for its owner on a separate thread, and keeps the superseded
 * ones until they can be joined. The stop flag, progress and end mark sit in a State shared by
 * owner and thread, so it lives until both let go. Start sets the previous run aside, and later
 * calls to Start or WaitForEnd join it once its end mark is set.
 */
#include "search/background_job.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "search/end_signal.h"

struct BackgroundJob::State {
    WorkControl control;
    EndSignal end;
};

namespace {

// Only for the calling thread: Linux gives each thread its own class and nice value.
void LowerOwnPriority()
{
    sched_param param{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

}  // namespace

BackgroundJob::~BackgroundJob()
{
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
    // Start cancelled these before setting them aside, so only the join is left.
    for (Run& run : m_arrEnding)
        run.thread.join();
}

bool BackgroundJob::Start(WorkFn fnWork)
{
    Cancel();
    // Even a run that has ended moves out here: assigning to a joinable std::thread would
    // terminate the program.
    if (m_thread.joinable())
        m_arrEnding.push_back({std::move(m_pState), std::move(m_thread)});
    m_pState.reset();
    JoinEnded();
    auto pState = std::make_shared<State>();
    try {
        m_thread = std::thread(
            [pState, fnWork = std::move(fnWork), bIdle = m_ePriority == JobPriority::kIdle] {
                if (bIdle)
                    LowerOwnPriority();
                fnWork(pState->control);
                // Set after fnWork returns, so whoever sees the end knows the work's callback has
                // run.
                pState->end.Set();
            });
    } catch (const std::system_error&) {
        return false;
    }
    m_pState = std::move(pState);
    return true;
}

void BackgroundJob::Cancel()
{
    if (m_pState)
        m_pState->control.Cancel();
}

bool BackgroundJob::IsRunning() const
{
    return m_pState && !m_pState->end.IsSet();
}

bool BackgroundJob::WaitForEnd(int nMilliseconds)
{
    // One deadline covers all runs: of 100 ms, a first wait of 70 leaves 30 for the next.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
    const auto WaitedFor = [&tEnd](State& state) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            tEnd - std::chrono::steady_clock::now());
        return state.end.WaitFor(
            static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, ms.count())));
    };
    if (m_pState && !WaitedFor(*m_pState))
        return false;
    for (Run& run : m_arrEnding)
        if (!WaitedFor(*run.pState))
            return false;
    JoinEnded();
    return true;
}

bool BackgroundJob::IsCancelled() const
{
    return m_pState && m_pState->control.IsCancelled();
}

int BackgroundJob::Permille() const
{
    return m_pState ? m_pState->control.Permille() : 0;
}

void BackgroundJob::JoinEnded()
{
    // A run whose end is set only returns from its thread function: the join is at once.
    const auto itEnded =
        std::stable_partition(m_arrEnding.begin(), m_arrEnding.end(),
                              [](const Run& run) { return !run.pState->end.IsSet(); });
    // Join before erasing, as destroying a joinable thread terminates the program.
    for (auto it = itEnded; it != m_arrEnding.end(); ++it)
        it->thread.join();
    m_arrEnding.erase(itEnded, m_arrEnding.end());
}
