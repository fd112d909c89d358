// brimlo-search --plan: every row split over as few discs of the target as possible.
#pragma once

#include <vector>

#include "cli/arg_rows.h"
#include "cli/options.h"

// Prints one line per disc in the results' format, then the proof line; returns the exit status.
// arrForced: the rows --force names.
int RunPlan(const CliOptions& opt, const ArgRows& made, const std::vector<int>& arrForced);
