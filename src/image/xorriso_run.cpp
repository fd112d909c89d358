/*
 * Puts the program name before the caller's options and hands the run to RunProcess with a fixed
 * locale, passing its result back unchanged.
 */
#include "image/xorriso_run.h"

ProcessResult RunXorriso(const std::vector<std::string>& arrOptions,
                         const std::function<void(const std::string& strLine, bool bError)>& fnLine,
                         const std::atomic<bool>* pbCancel,
                         const std::function<void(int nPid)>& fnTick)
{
    std::vector<std::string> arrArgs = {"xorriso"};
    arrArgs.insert(arrArgs.end(), arrOptions.begin(), arrOptions.end());
    return RunProcess(arrArgs, {"LC_ALL=C.UTF-8"}, fnLine, pbCancel, fnTick);
}
