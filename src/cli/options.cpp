#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char kUsage[] =
    "usage: brimlo-search --sectors S1,S2,... --target T [--force R1,R2,...] [--limit N] [--count]\n"
    "       brimlo-search --target T [--force ...] [--limit N] [--count] PATH...\n"
    "       brimlo-search --list PATH...\n"
    "  --sectors  sizes of the data rows in sectors (1 to 4294967295), in data-list order\n"
    "  PATH       files and folders, measured as if dropped on the window; they become the rows\n"
    "  --list     print the measured rows (name, sectors, path) instead of searching\n"
    "  --target   the target in sectors\n"
    "  --force    1-based numbers of the rows (or of the PATH arguments) that every result\n"
    "             must contain\n"
    "  --limit    the largest number of results to store\n"
    "  --count    print only the number of results\n"
    "  --best     print the fullest combination (total, count, rows) and whether it is proven;\n"
    "             when no combination fits, nothing is printed and the status is 4\n"
    "  --count-all  print the number of results an unlimited search lists, without listing\n"
    "Prints one line per result: index, total, item count, and the 1-based rows of its items.\n";

namespace {

bool ParseUnsigned(const char* psz, unsigned long long nMax, unsigned long long& nValue)
{
    if (*psz < '0' || *psz > '9')
        return false;
    errno = 0;
    char* pEnd = nullptr;
    nValue = std::strtoull(psz, &pEnd, 10);
    return errno == 0 && *pEnd == '\0' && nValue <= nMax;
}

bool ParseList(const char* psz, unsigned long long nMin, unsigned long long nMax,
               std::vector<unsigned long long>& arr)
{
    std::string str(psz);
    std::size_t nPos = 0;
    while (true) {
        const std::size_t nComma = str.find(',', nPos);
        const std::string strItem = str.substr(nPos, nComma - nPos);
        unsigned long long n = 0;
        if (!ParseUnsigned(strItem.c_str(), nMax, n) || n < nMin)
            return false;
        arr.push_back(n);
        if (nComma == std::string::npos)
            return true;
        nPos = nComma + 1;
    }
}

}  // namespace

bool ParseOptions(int argc, char** argv, CliOptions& opt, std::string& strError)
{
    bool bSectors = false;
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (std::strcmp(pszArg, "--count") == 0) {
            opt.bCount = true;
            continue;
        }
        if (std::strcmp(pszArg, "--list") == 0) {
            opt.bList = true;
            continue;
        }
        if (std::strcmp(pszArg, "--best") == 0) {
            opt.bBest = true;
            continue;
        }
        if (std::strcmp(pszArg, "--count-all") == 0) {
            opt.bCountAll = true;
            continue;
        }
        if (std::strcmp(pszArg, "--") == 0) {
            opt.arrPaths.insert(opt.arrPaths.end(), argv + i + 1, argv + argc);
            break;
        }
        if (std::strncmp(pszArg, "--", 2) != 0) {
            opt.arrPaths.emplace_back(pszArg);
            continue;
        }
        if (i + 1 >= argc) {
            strError = std::string("missing value or unknown option: ") + pszArg;
            return false;
        }
        const char* pszValue = argv[++i];
        std::vector<unsigned long long> arr;
        unsigned long long n = 0;
        if (std::strcmp(pszArg, "--sectors") == 0) {
            if (bSectors) {
                strError = "--sectors is given twice";
                return false;
            }
            if (!ParseList(pszValue, 1, 0xFFFFFFFFull, arr)) {
                strError = "--sectors takes sizes from 1 to 4294967295 joined by commas";
                return false;
            }
            for (unsigned long long v : arr)
                opt.arrSectors.push_back(static_cast<std::uint32_t>(v));
            bSectors = true;
        } else if (std::strcmp(pszArg, "--force") == 0) {
            if (!ParseList(pszValue, 1, 1000000, arr)) {
                strError = "--force takes 1-based row numbers joined by commas";
                return false;
            }
            for (unsigned long long v : arr)
                opt.arrForce.push_back(static_cast<int>(v - 1));
        } else if (std::strcmp(pszArg, "--target") == 0) {
            if (!ParseUnsigned(pszValue, 0xFFFFFFFFull, n)) {
                strError = "--target takes a number of sectors from 0 to 4294967295";
                return false;
            }
            opt.dwTarget = static_cast<std::uint32_t>(n);
            opt.bTarget = true;
        } else if (std::strcmp(pszArg, "--limit") == 0) {
            const bool bNegative = pszValue[0] == '-';
            if (!ParseUnsigned(pszValue + (bNegative ? 1 : 0), bNegative ? 2147483648ull : 2147483647ull, n)) {
                strError = "--limit takes a whole number";
                return false;
            }
            opt.nLimit = bNegative ? -static_cast<long long>(n) : static_cast<long long>(n);
        } else {
            strError = std::string("unknown option: ") + pszArg;
            return false;
        }
    }
    if (opt.nLimit < 1) {
        strError = "--limit takes a number of results from 1 to 2147483647";
        return false;
    }
    if (bSectors == !opt.arrPaths.empty()) {
        strError = "give the rows either by --sectors or as paths";
        return false;
    }
    if (opt.bList) {
        if (bSectors) {
            strError = "--list takes paths";
            return false;
        }
        return true;
    }
    if (!opt.bTarget) {
        strError = "--target is required";
        return false;
    }
    if (opt.bBest + opt.bCountAll + opt.bCount > 1) {
        strError = "--best, --count-all and --count exclude each other";
        return false;
    }
    const std::size_t nRows = bSectors ? opt.arrSectors.size() : opt.arrPaths.size();
    for (int nRow : opt.arrForce)
        if (static_cast<std::size_t>(nRow) >= nRows) {
            strError = bSectors ? "--force names a row that --sectors does not have"
                                : "--force names a path that is not given";
            return false;
        }
    return true;
}
