#include "settings/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "settings/file_util.h"

SettingsLock::SettingsLock(const std::string& strTarget)
{
    m_fd = open(FolderOf(strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // Polled rather than waited on: a stopped holder must not hang a session's end.
    constexpr long kStepNs = 2 * 1000 * 1000;
    for (int nWaited = 0;; nWaited += 2) {
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;  // a folder that takes no lock: saved as without one
        if (nWaited >= kWaitMs) {
            m_bBusy = true;
            break;
        }
        const timespec ts{0, kStepNs};
        nanosleep(&ts, nullptr);
    }
    close(m_fd);
    m_fd = -1;
}

SettingsLock::~SettingsLock()
{
    if (m_fd >= 0)
        close(m_fd);  // releases the lock
}
