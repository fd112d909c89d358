// The exit statuses of brimlo-search, each with the line that --help shows for it.
#pragma once

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitOutOfMemory = 3;

struct ExitStatusHelp {
    int nStatus;
    const char* pszHelp;
};

inline constexpr ExitStatusHelp kExitStatuses[] = {
    {kExitOk, "done, also when no combination fits"},
    {kExitRefused, "a malformed command line or a refused search; standard error says why"},
    {kExitOutOfMemory, "memory ran out; the results kept are printed"},
};
