// What brimlo-search says of an image it wrote or refused: the size on standard output, the
// reason on standard error, and the exit status; and the end signals that stop a write.
#pragma once

#include <atomic>
#include <csignal>

#include "image/image_writer.h"

// While it lives, SIGINT, SIGTERM and SIGHUP ask the write to stop (through Flag()) instead of
// ending the program at once, so that xorriso is ended and no partial image is left.
class WriteInterrupt {
public:
    WriteInterrupt();
    ~WriteInterrupt();  // the signals' earlier actions come back
    WriteInterrupt(const WriteInterrupt&) = delete;
    WriteInterrupt& operator=(const WriteInterrupt&) = delete;

    const std::atomic<bool>* Flag() const;
    int Signal() const;  // the first signal caught, 0 for none

private:
    struct sigaction m_old[3];
};

// Prints what the result calls for and gives the exit status; nSignal is the signal that stopped
// the write (its status is 128 + nSignal).
int ReportImageResult(const ImageResult& result, int nSignal);
