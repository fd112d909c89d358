#include "image/image_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "data/path_image.h"
#include "image/xorriso_run.h"

namespace {

// A name is one component, or several joined by '/' for a part of a split folder; none empty,
// "." or "..".
bool IsImageName(const std::string& strName)
{
    for (std::size_t nBegin = 0;;) {
        const std::size_t nEnd = std::min(strName.find('/', nBegin), strName.size());
        const std::string strPart = strName.substr(nBegin, nEnd - nBegin);
        if (strPart.empty() || strPart == "." || strPart == "..")
            return false;
        if (nEnd == strName.size())
            return true;
        nBegin = nEnd + 1;
    }
}

ImageResult CheckItems(const std::vector<ImageItem>& arrItems)
{
    ImageResult result;
    result.eStatus = ImageStatus::kOk;
    std::set<std::string> setNames;
    for (const ImageItem& item : arrItems) {
        if (!IsImageName(item.strName) || item.strPath.empty() ||
            !setNames.insert(item.strName).second)
            result.eStatus = ImageStatus::kBadItems;
    }
    // No item may stand inside another: the two would be merged into one folder.
    for (const std::string& strName : setNames)
        for (std::size_t n = strName.find('/'); n != std::string::npos;
             n = strName.find('/', n + 1))
            if (setNames.count(strName.substr(0, n)) != 0)
                result.eStatus = ImageStatus::kBadItems;
    if (arrItems.empty())
        result.eStatus = ImageStatus::kBadItems;
    return result;
}

std::vector<std::string> MkisofsArgs(const std::vector<ImageItem>& arrItems)
{
    std::vector<std::string> arr = ImageXorrisoOptions();
    for (const ImageItem& item : arrItems)
        arr.push_back(ImageGraftPoint(item));
    arr.push_back("--");
    return arr;
}

// xorriso says nothing while it compares: the share done is what it has read since the write
// ended against the image's bytes read twice (from the files and from the image).
struct CompareWatch {
    bool bComparing = false;
    bool bBase = false;
    std::uint64_t liBase = 0;
    int nTicks = 0;
    void Tick(int nPid, std::uint64_t liSectors, const ProgressCallback& fnProgress)
    {
        std::uint64_t liRead = 0;
        if (!bComparing || !fnProgress || liSectors == 0 || ++nTicks % 5 != 1 ||
            !ProcessReadBytes(nPid, &liRead))
            return;
        if (!bBase) {
            bBase = true;
            liBase = liRead;
        }
        WriteProgress progress;
        progress.eStage = WriteStage::kComparing;
        const double dShare =
            static_cast<double>(liRead - liBase) / (2.0 * static_cast<double>(liSectors) * 2048.0);
        progress.dPercent = std::min(99.9, 100.0 * dShare);
        fnProgress(progress);
    }
};

// Runs a write to -outdev strOutdev, then the comparison, collecting what the reports say.
ImageResult RunWrite(const std::vector<ImageItem>& arrItems, const std::string& strOutdev,
                     bool bCompare, const ProgressCallback& fnProgress,
                     const std::atomic<bool>* pbCancel)
{
    std::vector<std::string> arr = {"-abort_on", "FAILURE", "-outdev", strOutdev};
    const std::vector<std::string> arrMk = MkisofsArgs(arrItems);
    arr.insert(arr.end(), arrMk.begin(), arrMk.end());
    for (const char* psz : {"-pacifier", "xorriso", "-pacifier", "interval=0.5", "-commit"})
        arr.push_back(psz);
    if (bCompare) {
        for (const ImageItem& item : arrItems) {
            arr.push_back("-compare_r");
            arr.push_back(item.strPath);
            arr.push_back("/" + item.strName);
        }
    }
    ImageResult result;
    bool bCompareFailed = false;
    CompareWatch watch;
    const ProcessResult run = RunXorriso(
        arr,
        [&](const std::string& strLine, bool) {
            WriteProgress progress;
            std::string strWhat;
            if (ParseWriteProgress(strLine, &progress)) {
                if (fnProgress)
                    fnProgress(progress);
            } else if (IsWriteCompleted(strLine)) {
                watch.bComparing = bCompare;
            } else if (ParseImageProduced(strLine, &result.liSectors)) {
            } else if (ParseJolietLack(strLine, &strWhat)) {
                result.arrJolietLacks.push_back(strWhat);
            } else if (ParseCompareDifference(strLine, &strWhat)) {
                result.arrDifferences.push_back(strWhat);
            } else if (IsCompareFailure(strLine)) {
                bCompareFailed = true;
            } else if (IsFailureLine(strLine)) {
                result.strMessage = strLine;
            }
        },
        pbCancel, [&](int nPid) { watch.Tick(nPid, result.liSectors, fnProgress); });
    if (!run.bStarted)
        result.eStatus = ImageStatus::kNoXorriso;
    else if (run.bCancelled)
        result.eStatus = ImageStatus::kCancelled;
    else if (run.nExitStatus != 0 || result.liSectors == 0)
        result.eStatus = ImageStatus::kFailed;
    else if (bCompareFailed || !result.arrDifferences.empty())
        result.eStatus = ImageStatus::kDiffers;
    else
        result.eStatus = ImageStatus::kOk;
    return result;
}

// In a graft point '=' parts the name from the path and a backslash escapes, so both are escaped
// within a name: "a=b" becomes "a\=b".
std::string Escaped(const std::string& str)
{
    std::string strOut;
    for (char c : str) {
        if (c == '=' || c == '\\')
            strOut.push_back('\\');
        strOut.push_back(c);
    }
    return strOut;
}

ImageResult BadOutput(OutputFault eFault, int nErrno)
{
    ImageResult result;
    result.eStatus = ImageStatus::kBadOutput;
    result.eFault = eFault;
    result.nErrno = nErrno;
    return result;
}

// The exact size first: a write never starts on an image that cannot fit.
ImageResult MeasureWithin(const std::vector<ImageItem>& arrItems, std::uint64_t liLimit,
                          const std::atomic<bool>* pbCancel)
{
    ImageResult result = MeasureImage(arrItems, pbCancel);
    if (result.eStatus == ImageStatus::kOk && liLimit != kNoImageLimit &&
        result.liSectors > liLimit) {
        result.eStatus = ImageStatus::kTooLarge;
        result.liLimit = liLimit;
    }
    return result;
}

}  // namespace

// Two paths that yield the same name both get through here; CheckItems refuses the list later.
std::vector<ImageItem> ImageItemsOfPaths(const std::vector<std::string>& arrPaths)
{
    std::vector<ImageItem> arr;
    for (const std::string& strPath : arrPaths)
        arr.push_back(ImageItem{ImageNameOfPath(strPath), strPath});
    return arr;
}

std::vector<std::string> ImageBuildOptions()
{
    // Rock Ridge and Joliet; ISO level 3 for files of 4 GiB and more (xorriso refuses them at its
    // default level); graft points as name=path.
    return {"-R", "-J", "-iso-level", "3", "-graft-points"};
}

std::vector<std::string> ImageFollowOptions()
{
    // xorriso's default (mount points entered) with the items' own paths followed.
    return {"-follow", "pattern:mount:param:limit=100"};
}

std::vector<std::string> ImageXorrisoOptions()
{
    // Joliet names of up to 103 characters and paths past 240, so that Joliet (what Windows
    // reads) holds every file and folder; set before the emulation, which keeps them.
    std::vector<std::string> arr = ImageFollowOptions();
    for (const char* psz : {"-compliance", "joliet_long_paths:joliet_long_names", "-as", "mkisofs"})
        arr.push_back(psz);
    for (const std::string& str : ImageBuildOptions())
        arr.push_back(str);
    return arr;
}

std::string ImageGraftPoint(const ImageItem& item)
{
    // xorriso unescapes the source part too.
    return "/" + Escaped(item.strName) + "=" + Escaped(item.strPath);
}

ImageResult MeasureImage(const std::vector<ImageItem>& arrItems, const std::atomic<bool>* pbCancel)
{
    ImageResult result = CheckItems(arrItems);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    std::vector<std::string> arr = {"-abort_on", "FAILURE"};
    for (const std::string& str : ImageXorrisoOptions())
        arr.push_back(str);
    arr.push_back("-print-size");
    for (const ImageItem& item : arrItems)
        arr.push_back(ImageGraftPoint(item));
    bool bSize = false;
    const ProcessResult run = RunXorriso(
        arr,
        [&](const std::string& strLine, bool bError) {
            std::string strPath;
            if (!bError && ParseSectorCount(strLine, &result.liSectors))
                bSize = true;
            else if (ParseJolietLack(strLine, &strPath))
                result.arrJolietLacks.push_back(strPath);
            else if (IsFailureLine(strLine))
                result.strMessage = strLine;
        },
        pbCancel);
    if (!run.bStarted)
        result.eStatus = ImageStatus::kNoXorriso;
    else if (run.bCancelled)
        result.eStatus = ImageStatus::kCancelled;
    else if (run.nExitStatus != 0 || !bSize)
        result.eStatus = ImageStatus::kFailed;
    return result;
}

ImageResult WriteImageFile(const std::vector<ImageItem>& arrItems, const std::string& strFile,
                           bool bCompare, const ProgressCallback& fnProgress,
                           const std::atomic<bool>* pbCancel, std::uint64_t liLimit)
{
    ImageResult result = CheckItems(arrItems);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    const ImageOutput out = CheckImageOutput(strFile);
    if (out.eFault != OutputFault::kNone)
        return BadOutput(out.eFault, out.nErrno);
    result = MeasureWithin(arrItems, liLimit, pbCancel);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    const std::uint64_t liImageBytes = result.liSectors * 2048;
    const std::string strFolder = OutputFolderOf(out.strTarget);
    std::uint64_t liFree = 0;
    // A file replaced stays until the rename: the image needs room of its own.
    if (FreeBytesIn(strFolder, &liFree) && liFree < liImageBytes) {
        ImageResult full = BadOutput(OutputFault::kNoSpace, ENOSPC);
        full.liSectors = result.liSectors;
        full.liFreeBytes = liFree;
        return full;
    }
    // An existing image at the pseudo-drive would get a session appended: start from an empty file
    // of a name nobody uses, made as any new file is (0666 less the umask) or as the file replaced.
    std::string strTemp;
    int nFd = -1;
    for (int k = 0; k < 100 && nFd < 0; ++k) {
        strTemp = out.strTarget + ".part-" + std::to_string(getpid()) + "-" + std::to_string(k);
        nFd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (nFd < 0 && errno != EEXIST)
            break;
    }
    if (nFd < 0)
        return BadOutput(OutputFault::kCreate, errno);
    if (out.bExists) {
        (void)!fchmod(nFd, out.mode);
        // Only a privileged writer can keep another owner.
        if (out.uid != geteuid() || out.gid != getegid())
            (void)!fchown(nFd, out.uid, out.gid);
    }
    close(nFd);
    const std::uint64_t liMeasured = result.liSectors;
    result = RunWrite(arrItems, "stdio:" + strTemp, bCompare, fnProgress, pbCancel);
    // A stop asked for after xorriso ended still leaves no image.
    if (pbCancel != nullptr && pbCancel->load() && result.eStatus != ImageStatus::kNoXorriso)
        result.eStatus = ImageStatus::kCancelled;
    if (result.eStatus == ImageStatus::kFailed) {
        // xorriso only says that writing failed: name a full disk as such.
        struct stat st;
        const std::uint64_t liWritten =
            stat(strTemp.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        if (FreeBytesIn(strFolder, &liFree) && liFree + liWritten < liImageBytes) {
            const std::string strMessage = result.strMessage;
            result = BadOutput(OutputFault::kNoSpace, ENOSPC);
            result.strMessage = strMessage;
            result.liSectors = liMeasured;
            result.liFreeBytes = liFree + liWritten;
        }
    }
    const bool bKeep =
        result.eStatus == ImageStatus::kOk || result.eStatus == ImageStatus::kDiffers;
    if (!bKeep || std::rename(strTemp.c_str(), out.strTarget.c_str()) != 0) {
        if (bKeep) {
            const std::uint64_t liSectors = result.liSectors;
            result = BadOutput(OutputFault::kRename, errno);
            result.liSectors = liSectors;
        }
        unlink(strTemp.c_str());
    }
    return result;
}

ImageResult WriteImageToDrive(const std::vector<ImageItem>& arrItems, const std::string& strDrive,
                              bool bCompare, const ProgressCallback& fnProgress,
                              const std::atomic<bool>* pbCancel, std::uint64_t liLimit)
{
    ImageResult result = CheckItems(arrItems);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    result = MeasureWithin(arrItems, liLimit, pbCancel);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    return RunWrite(arrItems, strDrive, bCompare, fnProgress, pbCancel);
}

// Takes no cancel flag, so ScanDrives can stop only between two drives.
DriveSpace QueryDriveSpace(const std::string& strDrive)
{
    DriveSpace space;
    const ProcessResult run = RunXorriso(
        {"-outdev", strDrive, "-tell_media_space"},
        [&](const std::string& strLine, bool) { ParseMediaLine(strLine, &space.media); });
    space.bNoXorriso = !run.bStarted;
    // A drive without a medium gives bOk false while bNoXorriso stays false, which lets a caller
    // tell it from a missing xorriso.
    space.bOk = run.bStarted && run.nExitStatus == 0 && space.media.bMedium;
    return space;
}
