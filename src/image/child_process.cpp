/*
 * Spawns a program with its output and error on two pipes and turns what arrives there into line
 * callbacks until both pipes close, then collects the exit status. RunProcess does all of it on
 * the calling thread: one poll loop checks the cancel flag, calls the tick and feeds one
 * LineSplitter per pipe, so callbacks that take long delay the reading and the cancelling alike.
 * ProcessReadBytes is separate and can be called from the tick, while the process id is still
 * valid.
 */
#include "image/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Splits what a pipe delivers into lines; a last line without its newline is given at the end.
class LineSplitter {
public:
    LineSplitter(bool bError, const std::function<void(const std::string&, bool)>& fnLine)
        : m_bError(bError), m_fnLine(fnLine)
    {
    }
    void Feed(const char* p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            // xorriso ends some progress lines with a carriage return only.
            if (p[i] == '\n' || p[i] == '\r') {
                // Empty lines are dropped, so "\r\n" ends one line instead of yielding a second,
                // empty one.
                if (!m_strPending.empty())
                    m_fnLine(m_strPending, m_bError);
                m_strPending.clear();
            } else {
                m_strPending.push_back(p[i]);
            }
        }
    }
    void Finish()
    {
        if (!m_strPending.empty())
            m_fnLine(m_strPending, m_bError);
        m_strPending.clear();
    }

private:
    const bool m_bError;
    // Held by reference: the callable passed in must outlive the splitter.
    const std::function<void(const std::string&, bool)>& m_fnLine;
    // The unfinished line, kept between calls of Feed because a read may end in the middle of a
    // line.
    std::string m_strPending;
};

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& arrEnv)
{
    std::vector<std::string> arr;
    for (char** pp = environ; *pp != nullptr; ++pp) {
        const std::string str = *pp;
        // The key keeps its '=', so that setting "LC=x" replaces "LC=y" but leaves "LC_ALL=y"
        // alone.
        const std::string strKey = str.substr(0, str.find('=') + 1);
        bool bOverridden = false;
        for (const std::string& strSet : arrEnv)
            if (strSet.compare(0, strKey.size(), strKey) == 0)
                bOverridden = true;
        if (!bOverridden)
            arr.push_back(str);
    }
    arr.insert(arr.end(), arrEnv.begin(), arrEnv.end());
    return arr;
}

// The null-terminated array that exec expects. The pointers lead into the strings of arr, which
// must stay alive and unchanged until the spawn has returned.
std::vector<char*> CPointers(std::vector<std::string>& arr)
{
    std::vector<char*> arrP;
    for (std::string& str : arr)
        arrP.push_back(str.data());
    arrP.push_back(nullptr);
    return arrP;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& arrArgs,
                         const std::vector<std::string>& arrEnv,
                         const std::function<void(const std::string&, bool)>& fnLine,
                         const std::atomic<bool>* pbCancel,
                         const std::function<void(int nPid)>& fnTick)
{
    ProcessResult result;
    if (arrArgs.empty())
        return result;
    int fdOut[2], fdErr[2];
    // Close-on-exec keeps the pipe ends themselves out of the program; it gets just the copies
    // that dup2 makes as descriptors 1 and 2.
    if (pipe2(fdOut, O_CLOEXEC) != 0)
        return result;
    if (pipe2(fdErr, O_CLOEXEC) != 0) {
        close(fdOut[0]);
        close(fdOut[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fdOut[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fdErr[1], 2);
    std::vector<std::string> arrArgCopy = arrArgs;
    std::vector<std::string> arrEnvAll = MergedEnvironment(arrEnv);
    std::vector<char*> argv = CPointers(arrArgCopy);
    std::vector<char*> envp = CPointers(arrEnvAll);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t setDefault, setNone;
    sigemptyset(&setDefault);
    // Ignored signals stay ignored across an exec, and so does a blocked mask: without this reset,
    // the SIGTERM of a cancel might have no effect on the program.
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        sigaddset(&setDefault, nSignal);
    sigemptyset(&setNone);
    posix_spawnattr_setsigdefault(&attr, &setDefault);
    posix_spawnattr_setsigmask(&attr, &setNone);
    // Group 0 means a new group whose id is the program's own process id, which is what lets
    // kill(-pid, ...) below reach the whole group.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                        POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int nSpawn = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the pipes would never report end of file and the
    // loop below would not finish.
    close(fdOut[1]);
    close(fdErr[1]);
    if (nSpawn != 0) {
        close(fdOut[0]);
        close(fdErr[0]);
        return result;
    }

    LineSplitter outLines(false, fnLine), errLines(true, fnLine);
    pollfd fds[2] = {{fdOut[0], POLLIN, 0}, {fdErr[0], POLLIN, 0}};
    int nOpen = 2;
    bool bTermSent = false;
    std::chrono::steady_clock::time_point tTerm;
    char buf[4096];
    // Runs until both pipes are at end of file rather than until the program exits, so output
    // still waiting in a pipe is not lost.
    while (nOpen > 0) {
        if (pbCancel != nullptr && pbCancel->load()) {
            if (!bTermSent) {
                kill(-pid, SIGTERM);  // its whole group: whatever it started goes too
                bTermSent = true;
                tTerm = std::chrono::steady_clock::now();
                result.bCancelled = true;
            } else if (std::chrono::steady_clock::now() - tTerm > std::chrono::seconds(2)) {
                // Sent again on each later pass until the pipes close; bTermSent stays set and
                // tTerm is not moved.
                kill(-pid, SIGKILL);
            }
        }
        // The 100 ms limit lets the cancel flag and the tick have their turn even when the program
        // writes nothing.
        const int nReady = poll(fds, 2, 100);
        if (nReady < 0 && errno != EINTR)
            break;
        if (fnTick)
            fnTick(static_cast<int>(pid));
        for (int k = 0; k < 2; ++k) {
            // A pipe whose writers are gone may report POLLHUP without POLLIN; the read then
            // returns 0 and the branch below closes it.
            if (fds[k].fd < 0 || (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const ssize_t n = read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                (k == 0 ? outLines : errLines).Feed(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[k].fd);
                // poll skips negative descriptors, so the other pipe can go on alone; the final
                // cleanup also uses this mark to avoid closing twice.
                fds[k].fd = -1;
                --nOpen;
            }
        }
    }
    outLines.Finish();
    errLines.Finish();
    for (int k = 0; k < 2; ++k)
        if (fds[k].fd >= 0)
            close(fds[k].fd);
    int nStatus = 0;
    // Reaps the program after a cancel as well, so no zombie is left; a wait interrupted by a
    // signal is repeated.
    while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
    }
    result.bStarted = true;
    result.nExitStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    // posix_spawnp reports a missing program through the child: it exits with 127.
    if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 127)
        result.bStarted = false;
    return result;
}

bool ProcessReadBytes(int nPid, std::uint64_t* pliBytes)
{
    const std::string strPath = "/proc/" + std::to_string(nPid) + "/io";
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char sz[512];
    const ssize_t n = read(fd, sz, sizeof sz - 1);
    close(fd);
    if (n <= 0)
        return false;
    // The read left one byte free for this terminator, which sscanf needs. The pattern matches
    // only at the start of the text, where Linux puts the rchar line.
    sz[n] = '\0';
    unsigned long long li = 0;
    if (std::sscanf(sz, "rchar: %llu", &li) != 1)
        return false;
    *pliBytes = li;
    return true;
}
