// The exit statuses of brimlo-search, each with the line that --help shows for it.
#pragma once

#include <cstdio>
#include <string>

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

// Says why on standard error and gives the status of a refused command line or search.
inline int Refuse(const std::string& strReason)
{
    std::fprintf(stderr, "brimlo-search: %s\n", strReason.c_str());
    return kExitRefused;
}
