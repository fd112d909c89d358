// Making an ISO 9660 image with Rock Ridge and Joliet of a combination's items, each at the
// image's root under its own name (as the drag-out gives them), by xorriso run as a separate
// process: its exact size, an image file, or a disc in a drive; then comparing what was written
// with the files. Errors are values; nothing here shows anything.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/image_output.h"
#include "image/xorriso_report.h"

struct ImageItem {
    std::string strName;  // the name at the image's root, or a path below it ("photos/2019")
    std::string strPath;  // the file or folder on disk
};

// The items of dropped paths, each under its last component (ImageNameOfPath).
std::vector<ImageItem> ImageItemsOfPaths(const std::vector<std::string>& arrPaths);

enum class ImageStatus {
    kOk,
    kNoXorriso,  // xorriso cannot be run
    kBadItems,   // no items, an item without a usable name, or two items of one name
    kFailed,     // xorriso ran and failed (strMessage says why)
    kCancelled,  // stopped on request; an image file was removed
    kDiffers,    // written, but the comparison found differences (arrDifferences)
    kTooLarge,   // the image (liSectors) is larger than the limit asked for (liLimit); nothing
                 // written
    kBadOutput,  // the output cannot take the image (eFault, nErrno); nothing is left of it
};

struct ImageResult {
    ImageStatus eStatus = ImageStatus::kFailed;
    std::uint64_t liSectors = 0;              // the image's size
    std::string strMessage;                   // xorriso's last failure line
    std::vector<std::string> arrDifferences;  // what -compare_r found, one line each
    std::vector<std::string>
        arrJolietLacks;         // paths in the image that Joliet lacks (ParseJolietLack)
    std::uint64_t liLimit = 0;  // kTooLarge: the limit the image is above
    OutputFault eFault = OutputFault::kNone;  // kBadOutput: why
    int nErrno = 0;                           // kBadOutput: the system's error, 0 for none
    std::uint64_t liFreeBytes = 0;            // OutputFault::kNoSpace: the room the folder has
};

// The options every image is built with, the same for measuring and for writing: those of
// `xorriso -as mkisofs`, and ImageXorrisoOptions, all of xorriso's arguments that come before the
// graft points (ImageFollowOptions and ImageBuildOptions among them).
std::vector<std::string> ImageBuildOptions();
std::vector<std::string> ImageXorrisoOptions();

// What xorriso follows, given before its mkisofs options: an item's own path when it is a link
// (what the user chose), never a link below it, which the image holds as a link (Rock Ridge), as
// the sizing counts it.
std::vector<std::string> ImageFollowOptions();

// "/name=path" with '=' and '\' escaped on both sides: xorriso splits a graft point at its first
// unescaped '=' and unescapes both parts, and the leading '/' keeps a name beginning with '-' from
// reading as an option.
std::string ImageGraftPoint(const ImageItem& item);

// The exact size in sectors of the image of the items (xorriso -print-size); kCancelled when
// *pbCancel became true meanwhile.
ImageResult MeasureImage(const std::vector<ImageItem>& arrItems,
                         const std::atomic<bool>* pbCancel = nullptr);

using ProgressCallback = std::function<void(const WriteProgress&)>;

// The limit of a write that takes any size (a limit of 0 refuses every image).
inline constexpr std::uint64_t kNoImageLimit = ~std::uint64_t{0};

// Writes the image into strFile (replacing it when the image is complete; a link is written
// through to its target). First the output is checked (a device, a folder, a FIFO or a read-only
// file is refused), the image's exact size taken and, with liLimit, an image above that many
// sectors refused; then the folder must have room for it. It is built in a temporary file beside
// the target, which a failure or a cancel removes, so no partial image is left; a file replaced
// keeps its mode. With bCompare, the image is compared with the files afterwards.
// fnProgress is called on the calling thread for every report xorriso gives (twice a second),
// and during the comparison with its share read.
ImageResult WriteImageFile(const std::vector<ImageItem>& arrItems, const std::string& strFile,
                           bool bCompare, const ProgressCallback& fnProgress,
                           const std::atomic<bool>* pbCancel = nullptr,
                           std::uint64_t liLimit = kNoImageLimit);

// Writes the image to the medium in strDrive ("/dev/sr0", or xorriso's "stdio:/path" pseudo-drive
// on a file, which takes the same way), then compares the disc with the files when bCompare. The
// exact size is taken first and an image above liLimit sectors refused, as for a file.
ImageResult WriteImageToDrive(const std::vector<ImageItem>& arrItems, const std::string& strDrive,
                              bool bCompare, const ProgressCallback& fnProgress,
                              const std::atomic<bool>* pbCancel = nullptr,
                              std::uint64_t liLimit = kNoImageLimit);

// What the drive reports of its medium; bOk is false when xorriso could not be run (bNoXorriso)
// or could not use the drive.
struct DriveSpace {
    bool bOk = false;
    bool bNoXorriso = false;
    MediaReport media;
};
DriveSpace QueryDriveSpace(const std::string& strDrive);
