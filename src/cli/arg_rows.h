// The data rows of the command line, from --sectors or from PATH arguments measured as the window
// measures dropped paths. Items are numbered by their arguments: a path left out (empty, or one
// that cannot be measured) shifts the numbers of no other, in --force and in the output alike.
#pragma once

#include <vector>

#include "cli/options.h"
#include "data/data_record.h"

struct ArgRows {
    std::vector<DataRecord> arrRows;
    std::vector<int> arrRowOfArg;  // per --sectors size or PATH argument: its row, or -1
    std::vector<int> arrArgOfRow;  // per row: its argument, 0-based

    // The 1-based number an item of the row is shown with.
    int NumberOfRow(int nRow) const { return arrArgOfRow[static_cast<std::size_t>(nRow)] + 1; }
};

// Measures the paths; a path that cannot be measured is reported on standard error with the
// file or folder that failed and why, and left out; those of size 0 are left out, named on one
// line of standard error. Ctrl+C
// while measuring stops at once: then false.
bool MakeArgRows(const CliOptions& opt, ArgRows* pRows);

// The rows --force names, or the 1-based number of a forced argument that gave no row.
struct ForcedRows {
    std::vector<int> arrRows;
    int nMissing = 0;
};
ForcedRows ForcedRowsOf(const CliOptions& opt, const ArgRows& rows);
