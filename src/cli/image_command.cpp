#include "cli/image_command.h"

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/joliet_note.h"
#include "cli/output.h"

int WriteImageOf(const std::string& strFile, const std::vector<ImageItem>& arrItems)
{
    const ImageResult result = WriteImageFile(arrItems, strFile, true, [](const WriteProgress& p) {
        std::fprintf(stderr, "%.1f%%\r", p.dPercent);
    });
    if (result.eStatus == ImageStatus::kOk || result.eStatus == ImageStatus::kDiffers)
        std::fputs(JolietLacksNote(result.arrJolietLacks).c_str(), stderr);
    switch (result.eStatus) {
    case ImageStatus::kOk:
        OutputF("%llu\n", static_cast<unsigned long long>(result.liSectors));
        return kExitOk;
    case ImageStatus::kNoXorriso:
        std::fprintf(stderr, "brimlo-search: --image needs xorriso, which cannot be run (is it installed?)\n");
        return kExitNoXorriso;
    case ImageStatus::kBadItems:
        return Refuse("--image: two items of one name, or an item without a name, cannot stand at the image's root");
    case ImageStatus::kDiffers:
        OutputF("%llu\n", static_cast<unsigned long long>(result.liSectors));
        std::fprintf(stderr, "brimlo-search: the image differs from the files:\n");
        for (const std::string& str : result.arrDifferences)
            std::fprintf(stderr, "%s\n", str.c_str());
        return kExitImageFailed;
    case ImageStatus::kCancelled:
    case ImageStatus::kFailed:
        break;
    }
    std::fprintf(stderr, "brimlo-search: the image could not be written%s%s\n",
                 result.strMessage.empty() ? "" : ": ", result.strMessage.c_str());
    return kExitImageFailed;
}
