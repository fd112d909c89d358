#include "search/background_job.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

struct BackgroundJob::State {
    WorkControl control;
    std::mutex mtx;
    std::condition_variable cv;
    bool bEnded = false;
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

void BackgroundJob::Cancel()
{
    if (m_pState)
        m_pState->control.Cancel();
}

bool BackgroundJob::IsRunning() const
{
    if (!m_pState)
        return false;
    std::lock_guard<std::mutex> lock(m_pState->mtx);
    return !m_pState->bEnded;
}

bool BackgroundJob::WaitForEnd(int nMilliseconds)
{
    if (!m_pState)
        return true;
    std::unique_lock<std::mutex> lock(m_pState->mtx);
    return m_pState->cv.wait_for(lock, std::chrono::milliseconds(nMilliseconds),
                                 [this] { return m_pState->bEnded; });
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
