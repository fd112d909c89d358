// Running an external program as a separate process with an argument list (never through a
// shell), reading its standard output and error line by line, and stopping it on request.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ProcessResult {
    bool bStarted = false;    // false: the program could not be run (missing, not executable)
    bool bCancelled = false;  // stopped because the cancel flag was raised
    int nExitStatus = -1;     // the exit status when it exited, -1 when a signal ended it
};

// Runs arrArgs[0] (looked up on PATH) with arrArgs, standard input from /dev/null, the variables
// of arrEnv ("NAME=value") set in addition to this process's environment. Every line the program
// writes is handed to fnLine with bError telling standard error from standard output, on the
// calling thread. When pbCancel becomes true the program is asked to stop (SIGTERM, then SIGKILL
// after two seconds) and waited for. The program runs in a process group of its own with the
// default signal actions: a Ctrl+C or a hang-up meant for this program reaches it through the
// cancel flag alone, so nothing of it runs on after this program has ended. fnTick, when given,
// is called with the program's process id about ten times a second while it runs.
ProcessResult RunProcess(const std::vector<std::string>& arrArgs,
                         const std::vector<std::string>& arrEnv,
                         const std::function<void(const std::string& strLine, bool bError)>& fnLine,
                         const std::atomic<bool>* pbCancel = nullptr,
                         const std::function<void(int nPid)>& fnTick = {});

// The bytes the process nPid has read so far (rchar of /proc/PID/io), whatever from; false when
// the system does not say.
bool ProcessReadBytes(int nPid, std::uint64_t* pliBytes);
