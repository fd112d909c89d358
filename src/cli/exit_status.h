// The exit statuses of brimlo-search, each with the line that --help shows for it.
#pragma once

#include <cstdio>
#include <string>

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitOutOfMemory = 3;
inline constexpr int kExitNoXorriso = 4;
inline constexpr int kExitImageFailed = 5;
inline constexpr int kExitNothingFits = 6;
inline constexpr int kExitLeftOut = 7;
inline constexpr int kExitInterrupted = 130;  // 128 + SIGINT, as a shell reports it
inline constexpr int kExitHangUp = 129;       // 128 + SIGHUP
inline constexpr int kExitTerminated = 143;   // 128 + SIGTERM

struct ExitStatusHelp {
    int nStatus;
    const char* pszHelp;
};

inline constexpr ExitStatusHelp kExitStatuses[] = {
    {kExitOk, "done, also when no combination fits (except with --best)"},
    {kExitRefused, "a malformed command line, a refused search, or standard output that could "
                   "not be written; standard error says why"},
    {kExitOutOfMemory, "memory ran out; the results kept are printed"},
    {kExitNoXorriso, "--image: xorriso cannot be run (the rest works without it)"},
    {kExitImageFailed, "--image: the image is larger than the target, could not be written, or "
                       "differs from the files; nothing of a failed image is left"},
    {kExitNothingFits, "--best: no combination fits the target; nothing is printed"},
    {kExitLeftOut, "--plan: files larger than the target are left out (each named on standard "
                   "error); the discs hold everything else"},
    {kExitInterrupted, "Ctrl+C while the paths were measured or an image was written"},
    {kExitHangUp, "--image: a hang-up (SIGHUP) while the image was written; nothing of it is left"},
    {kExitTerminated, "--image: SIGTERM while the image was written; nothing of it is left"},
};

// Says why on standard error and gives the status of a refused command line or search.
inline int Refuse(const std::string& strReason)
{
    std::fprintf(stderr, "brimlo-search: %s\n", strReason.c_str());
    return kExitRefused;
}
