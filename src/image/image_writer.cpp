#include "image/image_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <set>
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
        if (!IsImageName(item.strName) || item.strPath.empty() || !setNames.insert(item.strName).second)
            result.eStatus = ImageStatus::kBadItems;
    }
    // No item may stand inside another: the two would be merged into one folder.
    for (const std::string& strName : setNames)
        for (std::size_t n = strName.find('/'); n != std::string::npos; n = strName.find('/', n + 1))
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
    const ProcessResult run = RunXorriso(
        arr,
        [&](const std::string& strLine, bool) {
            WriteProgress progress;
            std::string strWhat;
            if (ParseWriteProgress(strLine, &progress)) {
                if (fnProgress)
                    fnProgress(progress);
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
        pbCancel);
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

}  // namespace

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
    const ProcessResult run = RunXorriso(arr, [&](const std::string& strLine, bool bError) {
        std::string strPath;
        if (!bError && ParseSectorCount(strLine, &result.liSectors))
            bSize = true;
        else if (ParseJolietLack(strLine, &strPath))
            result.arrJolietLacks.push_back(strPath);
        else if (IsFailureLine(strLine))
            result.strMessage = strLine;
    }, pbCancel);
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
                           const std::atomic<bool>* pbCancel)
{
    ImageResult result = CheckItems(arrItems);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    // An existing image at the pseudo-drive would get a session appended: start from an empty file
    // of a name nobody uses, made as any new file is (0666 less the umask).
    std::string strTemp;
    int nFd = -1;
    for (int k = 0; k < 100 && nFd < 0; ++k) {
        strTemp = strFile + ".part-" + std::to_string(getpid()) + "-" + std::to_string(k);
        nFd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (nFd < 0 && errno != EEXIST)
            break;
    }
    if (nFd < 0) {
        result.eStatus = ImageStatus::kFailed;
        result.strMessage = "cannot create " + strTemp;
        return result;
    }
    close(nFd);
    result = RunWrite(arrItems, "stdio:" + strTemp, bCompare, fnProgress, pbCancel);
    const bool bKeep = result.eStatus == ImageStatus::kOk || result.eStatus == ImageStatus::kDiffers;
    if (!bKeep || std::rename(strTemp.c_str(), strFile.c_str()) != 0) {
        if (bKeep) {
            result.eStatus = ImageStatus::kFailed;
            result.strMessage = "cannot rename the image to " + strFile;
        }
        unlink(strTemp.c_str());
    }
    return result;
}

ImageResult WriteImageToDrive(const std::vector<ImageItem>& arrItems, const std::string& strDrive,
                              bool bCompare, const ProgressCallback& fnProgress,
                              const std::atomic<bool>* pbCancel)
{
    ImageResult result = CheckItems(arrItems);
    if (result.eStatus != ImageStatus::kOk)
        return result;
    return RunWrite(arrItems, strDrive, bCompare, fnProgress, pbCancel);
}

DriveSpace QueryDriveSpace(const std::string& strDrive)
{
    DriveSpace space;
    const ProcessResult run = RunXorriso(
        {"-outdev", strDrive, "-tell_media_space"},
        [&](const std::string& strLine, bool) { ParseMediaLine(strLine, &space.media); });
    space.bNoXorriso = !run.bStarted;
    space.bOk = run.bStarted && run.nExitStatus == 0 && space.media.bMedium;
    return space;
}
