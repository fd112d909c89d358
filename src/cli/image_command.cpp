/*
 * Writes the image with a live percentage on standard error, so that standard output carries the
 * size alone.
 */
#include "cli/image_command.h"

#include <cstdio>

#include "cli/image_report.h"
#include "cli/joliet_note.h"

int WriteImageOf(const std::string& strFile, const std::vector<ImageItem>& arrItems,
                 std::uint64_t liLimit)
{
    // Must outlive the write and the report, which reads its signal; the earlier signal actions
    // return only after that.
    const WriteInterrupt interrupt;
    const ImageResult result = WriteImageFile(
        arrItems, strFile, true,
        [](const WriteProgress& p) {
            std::fprintf(stderr,
                         p.eStage == WriteStage::kComparing ? "comparing %.1f%%\r" : "%.1f%%\r",
                         p.dPercent);
        },
        interrupt.Flag(), liLimit);
    if (result.eStatus == ImageStatus::kOk || result.eStatus == ImageStatus::kDiffers)
        std::fputs(JolietLacksNote(result.arrJolietLacks).c_str(), stderr);
    return ReportImageResult(result, interrupt.Signal());
}
