// Summing the units of every file below one folder, with a few threads reading folders at once.
// Used by GetPathUnits; the rules of what counts and what fails are stated there.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

#include "data/path_units.h"

struct ImageChargeSum;

// The folder is strName relative to nBaseFd (which stays open meanwhile), and strPath as the
// caller named it (failures name their paths below it); dev and ino are its identity as fstat
// gave it, the start of the chain a mount cycle is recognised on. With pCharge, every folder read
// also adds its cost in an ISO 9660 image to it (see image_charge.h).
std::uint32_t WalkFolderUnits(int nBaseFd, const std::string& strName, const std::string& strPath,
                              dev_t dev, ino_t ino, int nShift, SizingProgress* pProgress,
                              int nThreads, SizingFailure* pFailure,
                              ImageChargeSum* pCharge = nullptr);
