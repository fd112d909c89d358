// The three options that survive a restart: whether the result count is limited, the limit, and
// the sort family. Read at start after the targets, written at shutdown after them.
#pragma once

#include "settings/setting_operations.h"

struct AppOptions {
    bool bLimit = true;      // check box "limit the number of results"; any stored value but 0
    int nLimit = 1000000;    // the limit field, signed
    bool bQuickSort = false; // the quick-sort radio button; else merge and bucket
};

// Reads "bLimit", "nLimit" and "nSort" of "App" in that order; missing keys give the defaults.
AppOptions ReadAppOptions(SettingOperations& ops);

// Writes them in the same order: "bLimit" 1 or 0, "nLimit", "nSort" 1 for the quick sort, else 0.
void WriteAppOptions(SettingOperations& ops, const AppOptions& options);
