/*
 * Turns the result of an image write into messages and an exit status, and catches the signals
 * that stop a write. The handler can reach only globals, so the stop flag and the signal number
 * live there, and WriteInterrupt resets them, installs the handler and later puts the old actions
 * back. The writer polls the flag, and the number caught then reaches ReportImageResult, which
 * forms the status of a cancelled write from it.
 */
#include "cli/image_report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/exit_status.h"
#include "cli/output.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> g_bStop{false};
// A handler may write this type at any moment; volatile makes the ordinary code read it afresh.
volatile std::sig_atomic_t g_nStopSignal = 0;

void OnStopSignal(int nSignal)
{
    // Only the first signal is kept, and it is stored before the flag, so code that sees the flag
    // finds the number in place.
    if (g_nStopSignal == 0)
        g_nStopSignal = nSignal;
    g_bStop.store(true);
}

// Why the output cannot take the image, in words a user acts on.
std::string OutputFaultText(const ImageResult& result)
{
    // Copied into a string at once, since a later strerror call may overwrite its buffer; without
    // an errno the reason is empty.
    const std::string strWhy = result.nErrno != 0 ? std::strerror(result.nErrno) : "";
    switch (result.eFault) {
    case OutputFault::kDevice:
        return "FILE is a device; an image is written into a file only";
    case OutputFault::kFolder:
        return "FILE is a folder; give the image file's name";
    case OutputFault::kFifo:
        return "FILE is a FIFO or a socket; an image is written into a regular file only";
    case OutputFault::kReadOnly:
        return "FILE is read-only: " + strWhy;
    case OutputFault::kLinks:
        return "FILE's symbolic links cannot be followed: " + strWhy;
    case OutputFault::kFolderMissing:
        return "the folder of FILE cannot be used: " + strWhy;
    case OutputFault::kCreate:
        return "cannot create the image beside FILE: " + strWhy;
    // Sectors are 2048 bytes, so 1000 sectors are shown as 2048000 bytes.
    case OutputFault::kNoSpace:
        return "not enough room: " + std::to_string(result.liFreeBytes) +
               " bytes free, the image takes " + std::to_string(result.liSectors * 2048) + " (" +
               std::to_string(result.liSectors) + " sectors)";
    case OutputFault::kRename:
        return "cannot give the image FILE's name: " + strWhy;
    case OutputFault::kNone:
        break;
    }
    return strWhy;
}

}  // namespace

WriteInterrupt::WriteInterrupt()
{
    // Cleared before the handlers go in: a signal from an earlier write must not stop this one,
    // and one arriving right after installation must not be wiped out.
    g_bStop.store(false);
    g_nStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // The count must match both kStopSignals and m_old, whose entries pair up by index.
    for (int k = 0; k < 3; ++k)
        sigaction(kStopSignals[k], &action, &m_old[k]);
}

WriteInterrupt::~WriteInterrupt()
{
    for (int k = 0; k < 3; ++k)
        sigaction(kStopSignals[k], &m_old[k], nullptr);
}

const std::atomic<bool>* WriteInterrupt::Flag() const
{
    return &g_bStop;
}

int WriteInterrupt::Signal() const
{
    return g_nStopSignal;
}

int ReportImageResult(const ImageResult& result, int nSignal)
{
    switch (result.eStatus) {
    case ImageStatus::kOk:
        OutputF("%llu\n", static_cast<unsigned long long>(result.liSectors));
        return kExitOk;
    case ImageStatus::kNoXorriso:
        std::fprintf(
            stderr,
            "brimlo-search: --image needs xorriso, which cannot be run (is it installed?)\n");
        return kExitNoXorriso;
    case ImageStatus::kBadItems:
        return Refuse("--image: two items of one name, or an item without a name, cannot stand at "
                      "the image's root");
    // The size is still printed here, but the status is that of a failure.
    case ImageStatus::kDiffers:
        OutputF("%llu\n", static_cast<unsigned long long>(result.liSectors));
        std::fprintf(stderr, "brimlo-search: the image differs from the files:\n");
        for (const std::string& str : result.arrDifferences)
            std::fprintf(stderr, "%s\n", str.c_str());
        return kExitImageFailed;
    case ImageStatus::kTooLarge:
        std::fprintf(stderr,
                     "brimlo-search: --image: the image takes %llu sectors, more than the "
                     "target's %llu; nothing was written\n",
                     static_cast<unsigned long long>(result.liSectors),
                     static_cast<unsigned long long>(result.liLimit));
        return kExitImageFailed;
    case ImageStatus::kBadOutput:
        std::fprintf(stderr, "brimlo-search: --image: %s; nothing was written\n",
                     OutputFaultText(result).c_str());
        return kExitImageFailed;
    case ImageStatus::kCancelled:
        std::fprintf(stderr, "brimlo-search: interrupted; no image was left\n");
        // SIGTERM, 15, gives 143; a cancel without a recorded signal counts as SIGINT, 2, and
        // gives 130.
        return 128 + (nSignal != 0 ? nSignal : SIGINT);
    case ImageStatus::kFailed:
        break;
    }
    std::fprintf(stderr, "brimlo-search: the image could not be written%s%s\n",
                 result.strMessage.empty() ? "" : ": ", result.strMessage.c_str());
    return kExitImageFailed;
}
