// Running brimlo-search as a whole process from a test: its exit status and what it printed.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Runs the program through the shell, reading standard output from a pipe and standard error from
// a temporary file, and returns both with the exit status.
struct RunOutput {
    int nStatus;
    std::string strOut;
    std::string strErr;
};

inline RunOutput RunCli(const std::string& strArgs, const std::string& strEnv = "")
{
    char szErr[] = "/tmp/brimlo-cli-err-XXXXXX";
    const int fdErr = mkstemp(szErr);
    EXPECT_GE(fdErr, 0);
    close(fdErr);
    // The shell parses this line unquoted, so callers quote unusual names themselves and end
    // strEnv with a space.
    const std::string strCmd =
        strEnv + std::string(BRIMLO_SEARCH_BIN) + " " + strArgs + " 2>" + szErr;
    RunOutput out{-1, {}, {}};
    FILE* pPipe = popen(strCmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pPipe)) > 0)
        out.strOut.append(buf, n);
    const int nWait = pclose(pPipe);
    // Exit status 2 arrives as wait status 512 and is unpacked here; an end by signal gives -1.
    out.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    if (FILE* pErr = fopen(szErr, "r")) {
        while ((n = fread(buf, 1, sizeof buf, pErr)) > 0)
            out.strErr.append(buf, n);
        fclose(pErr);
    }
    remove(szErr);
    return out;
}
