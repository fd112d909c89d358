#include "search/background_job.h"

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
    Join();
}

bool BackgroundJob::Start(WorkFn fnWork)
{
    Cancel();
    Join();
    auto pState = std::make_shared<State>();
    try {
        m_thread = std::thread([pState, fnWork = std::move(fnWork), bIdle = m_ePriority == JobPriority::kIdle] {
            if (bIdle)
                LowerOwnPriority();
            fnWork(pState->control);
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
    return !m_pState || m_pState->end.WaitFor(nMilliseconds);
}

int BackgroundJob::Permille() const
{
    return m_pState ? m_pState->control.Permille() : 0;
}

void BackgroundJob::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}
