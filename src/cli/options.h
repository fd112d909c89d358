// The command line of brimlo-search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CliOptions {
    std::vector<std::uint32_t> arrSectors;  // sizes of the rows in data-list order
    std::vector<std::string> arrPaths;      // files and folders to measure, as dropped paths
    std::vector<int> arrForce;              // 0-based rows forced, or 0-based PATH arguments
    std::uint32_t dwTarget = 0;
    long long nLimit = 2147483647;
    bool bTarget = false;
    bool bCount = false;
    bool bList = false;      // print the measured rows instead of searching
    bool bBest = false;      // print the best fill instead of the results
    bool bCountAll = false;  // print the number of all results, counted without listing them
};

// Parses argv; on a malformed command line returns false with a reason in strError.
bool ParseOptions(int argc, char** argv, CliOptions& opt, std::string& strError);

extern const char kUsage[];
