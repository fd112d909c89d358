/*
 * Loads and stores the options as integers in one settings section, where running out of memory
 * ends the pass early but never reaches the caller.
 */
#include "settings/app_options.h"

#include <climits>
#include <new>

namespace {

constexpr char kSectionApp[] = "App";
constexpr char kKeyLimitOn[] = "bLimit";
constexpr char kKeyLimit[] = "nLimit";
constexpr char kKeySort[] = "nSort";
constexpr char kKeyFilesystem[] = "bFilesystem";
// What no write gives: tells a missing key from a stored one.
constexpr int kNotStored = INT_MIN;

}  // namespace

AppOptions ReadAppOptions(SettingOperations& ops)
{
    AppOptions options;
    // Each option is assigned as soon as it is read, so a failure midway keeps the values already
    // read.
    try {
        options.bLimit = ops.ReadSettingInt(kSectionApp, kKeyLimitOn, 1) != 0;
        options.nLimit = ops.ReadSettingInt(kSectionApp, kKeyLimit, 1000000);
        options.bQuickSort = ops.ReadSettingInt(kSectionApp, kKeySort, 0) != 0;
        const int nFilesystem = ops.ReadSettingInt(kSectionApp, kKeyFilesystem, kNotStored);
        options.bFilesystemStored = nFilesystem != kNotStored;
        // The sentinel is itself nonzero, so without the first test a missing key would count as
        // on.
        options.bFilesystem = options.bFilesystemStored && nFilesystem != 0;
    } catch (const std::bad_alloc&) {
        // What could not be read keeps its default.
    }
    return options;
}

void WriteAppOptions(SettingOperations& ops, const AppOptions& options)
{
    try {
        ops.WriteSettingInt(kSectionApp, kKeyLimitOn, options.bLimit ? 1 : 0);
        ops.WriteSettingInt(kSectionApp, kKeyLimit, options.nLimit);
        ops.WriteSettingInt(kSectionApp, kKeySort, options.bQuickSort ? 1 : 0);
        // Once the key is stored, switching the option off has to overwrite it with 0; skipping
        // that write would leave an old 1 to turn it on again at the next read.
        if (options.bFilesystem || options.bFilesystemStored)
            ops.WriteSettingInt(kSectionApp, kKeyFilesystem, options.bFilesystem ? 1 : 0);
    } catch (const std::bad_alloc&) {
        // A failed write says nothing.
    }
}
