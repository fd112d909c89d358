#include "app/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include <QSocketNotifier>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_fdEndRead = -1;
volatile sig_atomic_t g_fdEndWrite = -1;  // read by the handler
// Written by the handler on whichever thread took the signal: lock-free, so the handler may.
std::atomic<int> g_nArrived{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnEndSignalHandler(int nSignal)
{
    // Only what a signal handler may do: a lock-free store, one write, errno kept for the code it
    // interrupted.
    const int nErrno = errno;
    int nNone = 0;
    g_nArrived.compare_exchange_strong(nNone, nSignal);
    const char c = static_cast<char>(nSignal);
    (void)!write(g_fdEndWrite, &c, 1);
    errno = nErrno;
}

}  // namespace

CEndSignals::CEndSignals(QObject* pParent) : QObject(pParent)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // the signals keep their default actions
    g_fdEndRead = fds[0];
    g_fdEndWrite = fds[1];
    m_pNotifier = new QSocketNotifier(g_fdEndRead, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CEndSignals::OnReadable);
}

void CEndSignals::Watch()
{
    if (m_bWatching || !m_pNotifier)
        return;
    m_bWatching = true;
    struct sigaction action = {};
    action.sa_handler = OnEndSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int nSignal : kEndSignals)
        sigaction(nSignal, &action, nullptr);
}

int CEndSignals::Arrived()
{
    return g_nArrived.load();
}

void CEndSignals::Forget()
{
    g_nArrived.store(0);
}

CEndSignals::~CEndSignals()
{
    if (g_fdEndRead < 0)
        return;
    if (m_bWatching) {
        for (const int nSignal : kEndSignals)
            signal(nSignal, SIG_DFL);
    }
    close(g_fdEndRead);
    close(g_fdEndWrite);
    g_fdEndRead = g_fdEndWrite = -1;
}

void CEndSignals::OnReadable()
{
    // Several signals before the loop came round ask for one end.
    char buffer[64];
    bool bAny = false;
    while (read(g_fdEndRead, buffer, sizeof buffer) > 0)
        bAny = true;
    if (bAny)
        Q_EMIT endRequested();
}
