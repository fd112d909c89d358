// What writing the shown combination and writing every disc of a plan share: the shape of the
// write functions, and the box that tells one write's outcome.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "image/image_writer.h"

// Writes the items to strTo (a file, or a drive), comparing afterwards when asked; an image above
// the limit's sectors is refused.
using WriteFn = ImageResult (*)(const std::vector<ImageItem>&, const std::string&, bool,
                                const ProgressCallback&, const std::atomic<bool>*, std::uint64_t);

struct WriteOutcome {
    QString strText;
    unsigned nType;  // the box's buttons and icon
};

// The box's text and type for the result of writing to an image file (bFile) or a disc;
// dwFoundFor is the target the items were found for, named when the limit refused them;
// bImageCounted: they were found with the filesystem counted, else a refusal says how to be.
WriteOutcome WriteOutcomeOf(const ImageResult& result, bool bFile, std::uint32_t dwFoundFor,
                            bool bImageCounted);
