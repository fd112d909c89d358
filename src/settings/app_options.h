// The options that survive a restart: whether the result count is limited, the limit, the sort
// family, and whether a search counts the filesystem of an ISO image. Read at start after the
// targets, written at shutdown after them.
#pragma once

#include "settings/setting_operations.h"

struct AppOptions {
    bool bLimit = true;        // check box "limit the number of results"; any stored value but 0
    int nLimit = 1000000;      // the limit field, signed
    bool bQuickSort = false;   // the quick-sort radio button; else merge and bucket
    bool bFilesystem = false;  // searches count the image's filesystem; any stored value but 0
    bool bFilesystemStored = false;  // the file holds the key (read), or must hold it (write)
};

// Reads "bLimit", "nLimit", "nSort" and "bFilesystem" of "App" in that order; missing keys give
// the defaults.
AppOptions ReadAppOptions(SettingOperations& ops);

// Writes them in the same order: "bLimit" 1 or 0, "nLimit", "nSort" 1 for the quick sort, else 0,
// and "bFilesystem" 1 or 0. A file that never had the option on keeps the lines it always had:
// "bFilesystem" is written only when it is on or the file already holds it.
void WriteAppOptions(SettingOperations& ops, const AppOptions& options);
