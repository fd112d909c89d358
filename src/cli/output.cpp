/*
 * Passes all output through one stored errno: Output sets it on the first short write and then
 * drops later ones, OutputF formats into Output, and FinishOutput adds a failed flush.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace {

int g_nWriteErrno = 0;

void NoteFailure()
{
    if (g_nWriteErrno == 0)
        g_nWriteErrno = errno != 0 ? errno : EIO;
}

}  // namespace

void Output(const char* pch, std::size_t cb)
{
    if (g_nWriteErrno != 0 || cb == 0)
        return;
    errno = 0;
    if (std::fwrite(pch, 1, cb, stdout) != cb)
        NoteFailure();
}

void OutputF(const char* pszFormat, ...)
{
    char sz[512];
    std::va_list args;
    va_start(args, pszFormat);
    const int n = std::vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    // vsnprintf returns the untruncated length, so a 600-character result is written as its first
    // 511 characters.
    if (n > 0)
        Output(sz, static_cast<std::size_t>(n) < sizeof sz ? static_cast<std::size_t>(n)
                                                           : sizeof sz - 1);
}

int FinishOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        NoteFailure();
    return g_nWriteErrno;
}
