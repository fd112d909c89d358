// The first step of every measurement of a dropped path: its status, links followed (a link is
// measured as what it points to, and a dangling one fails), refused when it lies on one of the
// kernel's own file systems. The path is opened only as a place, never for reading, so a FIFO or a
// device cannot block.
#pragma once

#include <string>
#include <sys/stat.h>

#include "data/long_path.h"
#include "data/path_units.h"

// Describes the failure in *pFailure, when there is one to describe.
void NoteSizingFailure(SizingFailure* pFailure, const std::string& strPath, SizingError eError,
                       int nErrno = 0);

// True with *pStat filled and *pBase reaching the path; false with the failure described.
bool StatMeasuredPath(const std::string& strPath, PathBase* pBase, struct stat* pStat,
                      SizingFailure* pFailure);
