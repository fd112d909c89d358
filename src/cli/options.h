// The command line of brimlo-search: what it asks for, read from argv, and its help text.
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
    bool bSectors = false;  // the rows are given by --sectors
    bool bTarget = false;
    bool bMedia = false;  // the target came from --media
    bool bCount = false;
    bool bList = false;        // print the measured rows instead of searching
    bool bBest = false;        // print the best fill instead of the results
    bool bCountAll = false;    // print the number of all results, counted without listing them
    bool bPlan = false;        // split every row over as few discs as possible
    bool bFilesystem = false;  // items are charged their share of an ISO 9660 image
    std::string strImage;      // --image FILE: write a combination's items into an image file
    long long nIndex = -1;     // --index K: the result --image writes (else the best fill)
    long long nDisc = -1;      // --plan --disc K: the plan's disc --image writes
    std::string strCatalogue;  // --plan --catalogue FILE: every file of the plan and its disc
    bool bHelp = false;        // print the help and nothing else
    bool bVersion = false;     // print the version and nothing else
};

// Parses argv. On a malformed command line returns false with a reason in strError that starts
// with the option at fault ("--target: not a number: x"). --help or --version anywhere before
// "--" wins over everything else on the line.
bool ParseOptions(int argc, char** argv, CliOptions& opt, std::string& strError);

// Each option as --help lists it: its name, the name of its value (null for a switch) and its
// help line, in the table's order.
struct OptionHelp {
    const char* pszName;
    const char* pszValue;
    std::string strHelp;
};
std::vector<OptionHelp> OptionHelpRows();
