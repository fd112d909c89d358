// A long computation beside the search, on a thread of its own: the count of all combinations,
// the best fill, a plan over several discs. The thread runs at the idle scheduling class (the
// lowest nice value where that is refused), so that it only takes processor time that a running
// search and the window leave unused. The owner may cancel it at any moment and read its
// progress; the computation reports its end itself, as its last act, through a callback the
// owner gave it (the window queues that onto its own thread). A new start never waits for the
// computation before it: that one is cancelled and ends on its own thread, which is joined once
// it has ended, at the latest by the destructor.
#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "search/work_control.h"

enum class JobPriority {
    kIdle,    // the window's jobs
    kNormal,  // for tests that must not wait for idle processors on a busy machine
};

class BackgroundJob {
public:
    using WorkFn = std::function<void(WorkControl& control)>;

    explicit BackgroundJob(JobPriority ePriority = JobPriority::kIdle) : m_ePriority(ePriority) {}

    // Cancels the running computation and any still ending, and waits for their ends: their
    // callbacks have run by then.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs fnWork on a new thread. A computation still running is cancelled and left to end
    // beside it; its callback still runs. False when no thread could be started; fnWork then
    // never runs.
    bool Start(WorkFn fnWork);
    // Runs fnCompute on a new thread and hands its result to fnEnd (when given) there, as the
    // thread's last act, also when the computation was cancelled.
    template <class Result>
    bool Start(std::function<Result(WorkControl&)> fnCompute,
               std::function<void(const Result&)> fnEnd)
    {
        return Start(
            [fnCompute = std::move(fnCompute), fnEnd = std::move(fnEnd)](WorkControl& control) {
                const Result result = fnCompute(control);
                if (fnEnd)
                    fnEnd(result);
            });
    }
    // Raises the stop flag and returns at once.
    void Cancel();
    // The last computation started has not ended.
    bool IsRunning() const;
    // The last computation started was cancelled (it may not have ended yet).
    bool IsCancelled() const;
    // Waits at most nMilliseconds for the end of the last computation and of every cancelled one
    // still ending; true when all have ended (or none was started).
    bool WaitForEnd(int nMilliseconds);
    // The running or last computation's progress, 0 .. 1000.
    int Permille() const;

private:
    struct State;
    struct Run {
        std::shared_ptr<State> pState;
        std::thread thread;
    };
    void JoinEnded();  // the cancelled runs that have ended

    const JobPriority m_ePriority;
    std::shared_ptr<State> m_pState;
    std::thread m_thread;
    std::vector<Run> m_arrEnding;  // cancelled, not yet joined
};
