// Measuring a dropped path for an ISO 9660 image: the data units of GetPathUnits and the item's
// charge in the image (image_charge.h), gathered in the same walk.
#pragma once

#include <cstdint>
#include <string>

#include "data/path_units.h"

struct PathImageSize {
    std::uint32_t dwSector = kUnitsFailed;  // as GetPathUnits at 2048-byte sectors
    std::uint32_t dwImage = kUnitsFailed;   // the item's charge in the image, in sectors
    bool bFolder = false;                   // for ImageSearchSize
};

// Fails (both kUnitsFailed) where GetPathUnits fails, when the charge does not fit below
// kUnitsFailed, or when the path has no name to stand under at the image's root ("/"); the
// failure is described in *pFailure when given.
PathImageSize MeasurePathForImage(const std::string& strPath, SizingProgress* pProgress = nullptr,
                                  int nThreads = 0, SizingFailure* pFailure = nullptr);

// What a row without a path (a dummy) is charged: a file of dwSector sectors named strName, at the
// image's root. A charge that would not fit below kUnitsFailed is kUnitsFailed - 1, which fits no
// target.
PathImageSize ImageSizeOfFile(const std::string& strName, std::uint32_t dwSector);

// The name a path's item has at the image's root: its last component, trailing separators
// ignored; empty for "/".
std::string ImageNameOfPath(const std::string& strPath);
