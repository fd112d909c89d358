// brimlo-search --plan: every row split over as few discs of the target as possible, folders
// that fit no disc split into their entries; its disc lines, its catalogue, and one disc's image.
#pragma once

#include <vector>

#include "cli/arg_rows.h"
#include "cli/options.h"

// Prints one line per disc in the results' format, then the proof line (or with --disc writes
// that disc's image); writes the catalogue when asked; returns the exit status. arrForced: the
// rows --force names.
int RunPlan(const CliOptions& opt, const ArgRows& made, const std::vector<int>& arrForced);
