// Running xorriso: the one program name and the locale every run gets, so that names reach the
// Joliet tree as UTF-8 whatever the caller's locale is.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "image/child_process.h"

// Runs xorriso with arrOptions (its arguments after the program name), as RunProcess does.
ProcessResult RunXorriso(const std::vector<std::string>& arrOptions,
                         const std::function<void(const std::string& strLine, bool bError)>& fnLine,
                         const std::atomic<bool>* pbCancel = nullptr,
                         const std::function<void(int nPid)>& fnTick = {});
