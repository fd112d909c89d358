// brimlo-search --plan: every row split over as few discs of the target as possible.
#pragma once

#include <vector>

#include "cli/options.h"
#include "search/data_record.h"

// Prints one line per disc in the results' format, then the proof line; returns the exit status.
int RunPlan(const CliOptions& opt, const std::vector<DataRecord>& rows);
