// Measuring dropped files and folder trees in allocation units of 2^shift bytes, every file rounded
// up on its own, so a folder counts as the sum of its files' rounded sizes. Files are measured with
// stat() and never opened (a FIFO or a device cannot block); folders are read relative to their
// descriptors, so neither a path nor a tree has a length limit. A dropped link is measured as what
// it points to; a link inside a folder as itself (no data), as a copy or an image holds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "data/ui_text.h"

// What a measurement returns when a path cannot be measured, or when its count would reach this
// value itself (it does not wrap to a small size that would look like a real one).
constexpr std::uint32_t kUnitsFailed = 0xFFFFFFFF;

// How a dropped path that fails is reported, by the window and by brimlo-search alike.
inline constexpr UiText kTextRegisterFailed =
    BRIMLO_TEXT("PathUnits", "リストへの登録に失敗しました。");

// Shared between a measurement and a caller on another thread: the caller reads liFiles and
// liFolders to show how far the measurement has come, and sets bCancel to stop it.
struct SizingProgress {
    std::atomic<std::uint64_t> liFiles{0};
    std::atomic<std::uint64_t> liFolders{0};  // folders read, counted as each is finished
    std::atomic<bool> bCancel{false};
};

// Why a path could not be measured.
enum class SizingError {
    kNone,
    kSystem,    // the system refused: nErrno says why (no such file, access denied, ...)
    kCycle,     // a folder is reached again below itself through a mount
    kPseudoFs,  // a file system whose contents the kernel makes up (proc, sysfs, ...)
    kTooLarge,  // the count does not fit below kUnitsFailed
    kBadShift,
    kNoName,  // an image's item needs a name to stand under at the image's root: not "/"
};

// The first failure a measurement met: the path that failed (the measured path itself, or a file
// or folder below it, joined to it with '/') and the reason.
struct SizingFailure {
    std::string strPath;
    SizingError eError = SizingError::kNone;
    int nErrno = 0;
};

// The reason in words, for standard error ("Permission denied", "on a pseudo-filesystem", ...).
std::string SizingErrorText(const SizingFailure& failure);

// Length in bytes to units, rounded up, without any cut to 32 bits: the callers decide what fits.
constexpr std::uint64_t UnitsOfLength(std::uint64_t liLength, int nShift)
{
    return (liLength >> nShift) + ((liLength & ((std::uint64_t{1} << nShift) - 1)) != 0 ? 1 : 0);
}

// A file, or the sum over every file anywhere below a folder. Fails (kUnitsFailed) when the path,
// any file or any folder below it cannot be measured (one that vanished meanwhile is no longer
// there to count), when a folder is reached again below itself (through a mount), when the sum does
// not fit below kUnitsFailed, or when the path or anything below it lies on a pseudo-filesystem
// (proc, sysfs, devtmpfs, ...): their links lead back into the whole tree and their sizes are made
// up, so measuring them would never end or mean nothing.
std::uint32_t GetPathUnits(const std::string& strPath, int nShift);

// The same, with progress and cancelling: a cancelled measurement returns kUnitsFailed and leaves
// pProgress->bCancel set, which is how the caller tells it from a failure. nThreads folders are
// read at once (0: DefaultSizingThreads()). A failure is described in *pFailure when given.
std::uint32_t GetPathUnits(const std::string& strPath, int nShift, SizingProgress* pProgress,
                           int nThreads = 0, SizingFailure* pFailure = nullptr);

// Folders read at once by default: the cores the process may use, at most 4.
int DefaultSizingThreads();
