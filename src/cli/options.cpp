/*
 * Reads the command line into CliOptions by way of one table, which also supplies the help rows.
 * ParseOptions first looks for help and version, then walks the arguments, finds each option's row
 * and calls its reader, which stores the value or returns a reason for refusal. The first reason
 * ends the parse. Rules that involve several options wait for CheckTogether, after the walk,
 * because options and paths may come in any order; only the clash of --target and --media is
 * caught by the readers themselves.
 */
#include "cli/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/exit_status.h"
#include "image/media_table.h"

namespace {

// Why a value was refused; empty when it was taken.
using Why = std::string;

// An empty string is refused here, as all_of alone would accept it.
bool IsDecimal(const std::string& str)
{
    return !str.empty() &&
           std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes digits only, with both bounds allowed. nValue is left alone when the text is empty or not
// a number, but is already overwritten when the range check fails, so callers go by the returned
// reason.
Why ReadUnsigned(const std::string& str, unsigned long long nMin, unsigned long long nMax,
                 unsigned long long& nValue)
{
    if (str.empty())
        return "empty value";
    // strtoull would accept leading blanks and a sign, and would turn "-1" into a huge value, so
    // the text is checked first.
    if (!IsDecimal(str))
        return "not a number: " + str;
    // strtoull sets errno on overflow but does not clear it on success; a stale ERANGE would
    // refuse a good number.
    errno = 0;
    nValue = std::strtoull(str.c_str(), nullptr, 10);
    if (errno == ERANGE || nValue < nMin || nValue > nMax)
        return "out of range (" + std::to_string(nMin) + " to " + std::to_string(nMax) +
               "): " + str;
    return Why();
}

// Numbers joined by commas, each from nMin to nMax.
Why ReadList(const std::string& str, unsigned long long nMin, unsigned long long nMax,
             std::vector<unsigned long long>& arr)
{
    std::size_t nPos = 0;
    while (true) {
        // Without a further comma, the length given to substr is huge and is cut at the end of the
        // string. For "3,14" the entries are "3" from position 0 and "14" from position 2.
        const std::size_t nComma = str.find(',', nPos);
        const std::string strItem = str.substr(nPos, nComma - nPos);
        // Catches "1,,2" and also "1,": after the last comma nPos equals the length, where substr
        // still gives an empty string.
        if (strItem.empty())
            return "empty entry: " + str;
        unsigned long long n = 0;
        const Why why = ReadUnsigned(strItem, nMin, nMax, n);
        if (!why.empty())
            return why;
        // Entries before a bad one stay in arr, although the list as a whole is refused.
        arr.push_back(n);
        if (nComma == std::string::npos)
            return Why();
        nPos = nComma + 1;
    }
}

Why ReadSectors(const char* pszValue, CliOptions& opt)
{
    if (opt.bSectors)
        return "given twice";
    std::vector<unsigned long long> arr;
    const Why why = ReadList(pszValue, 1, 0xFFFFFFFFull, arr);
    // The cast loses nothing, since ReadList has held each number to 32 bits.
    for (unsigned long long n : arr)
        opt.arrSectors.push_back(static_cast<std::uint32_t>(n));
    opt.bSectors = true;
    return why;
}

Why ReadTarget(const char* pszValue, CliOptions& opt)
{
    // Catches --media before --target; ReadMedia catches the other order.
    if (opt.bMedia)
        return "cannot be given with --media";
    unsigned long long n = 0;
    const Why why = ReadUnsigned(pszValue, 0, 0xFFFFFFFFull, n);
    opt.dwTarget = static_cast<std::uint32_t>(n);
    // A separate flag is needed because 0 is a value the user may give.
    opt.bTarget = true;
    return why;
}

Why ReadMedia(const char* pszValue, CliOptions& opt)
{
    // Both options set bTarget, so bMedia tells which of them came before.
    if (opt.bTarget)
        return opt.bMedia ? "given twice" : "cannot be given with --target";
    // The key must match exactly, including upper and lower case.
    for (const MediumRecord& medium : kMedia) {
        if (std::strcmp(medium.pszKey, pszValue) == 0) {
            opt.dwTarget = medium.dwSector;
            // Setting bTarget as well lets CheckTogether ask one question, whether there is a
            // target, for both options.
            opt.bTarget = opt.bMedia = true;
            return Why();
        }
    }
    return "unknown medium: " + std::string(pszValue) + " (see --help)";
}

// "cd-r74 (333000), cd-r80 (360000), ...": what --help lists.
std::string MediaList()
{
    std::string str;
    for (const MediumRecord& medium : kMedia)
        str += std::string(str.empty() ? "" : ", ") + medium.pszKey + " (" +
               std::to_string(medium.dwSector) + ")";
    return str;
}

// Row numbers are stored from 0, so "1,3" becomes 0 and 2; the lower bound of 1 keeps the
// subtraction from wrapping. Repeated --force options add up. Whether the rows exist can be told
// only once all arguments are read, in CheckTogether.
Why ReadForce(const char* pszValue, CliOptions& opt)
{
    std::vector<unsigned long long> arr;
    const Why why = ReadList(pszValue, 1, 1000000, arr);
    for (unsigned long long n : arr)
        opt.arrForce.push_back(static_cast<int>(n - 1));
    return why;
}

// Read as the window's limit field is, a signed whole number; the search refuses one below 1.
Why ReadLimit(const char* pszValue, CliOptions& opt)
{
    const std::string str(pszValue);
    if (str.empty())
        return "empty value";
    // The sign is taken off so that the digits can be checked alone; a lone "-" leaves nothing and
    // is refused as not a number.
    const bool bNegative = str[0] == '-';
    const std::string strDigits = str.substr(bNegative ? 1 : 0);
    if (!IsDecimal(strDigits))
        return "not a number: " + str;
    errno = 0;
    const unsigned long long n = std::strtoull(strDigits.c_str(), nullptr, 10);
    // The negative side reaches one further, as in a 32-bit signed integer: 2147483648 is taken
    // only with a minus sign.
    if (errno == ERANGE || n > (bNegative ? 2147483648ull : 2147483647ull))
        return "out of range (-2147483648 to 2147483647): " + str;
    // The conversion to signed comes before the negation, which on an unsigned value would wrap
    // round.
    opt.nLimit = bNegative ? -static_cast<long long>(n) : static_cast<long long>(n);
    return Why();
}

Why ReadImage(const char* pszValue, CliOptions& opt)
{
    opt.strImage = pszValue;
    return opt.strImage.empty() ? Why("empty value") : Why();
}

Why ReadIndex(const char* pszValue, CliOptions& opt)
{
    unsigned long long n = 0;
    const Why why = ReadUnsigned(pszValue, 0, 2147483647ull, n);
    // CheckTogether takes a value of 0 or more to mean that --index was given, so 0 is a real
    // choice; nDisc works the same way.
    opt.nIndex = static_cast<long long>(n);
    return why;
}

Why ReadDisc(const char* pszValue, CliOptions& opt)
{
    unsigned long long n = 0;
    const Why why = ReadUnsigned(pszValue, 0, 2147483647ull, n);
    opt.nDisc = static_cast<long long>(n);
    return why;
}

Why ReadCatalogue(const char* pszValue, CliOptions& opt)
{
    opt.strCatalogue = pszValue;
    return opt.strCatalogue.empty() ? Why("empty value") : Why();
}

// One row per option: its name, the name of its value (none for a switch), its line in the
// help, and how it takes its value. A reason a row gives is printed after the option's name.
struct OptionRow {
    const char* pszName;
    // Decides whether ParseOptions consumes the next argument; it also appears in the message when
    // that argument is missing.
    const char* pszValue;
    const char* pszHelp;
    // Gets nullptr for a switch, so a switch's reader must not use its first parameter.
    Why (*pfnRead)(const char* pszValue, CliOptions& opt);
};

// The order here is the order of the help rows. A new option needs only a row here, plus a rule in
// CheckTogether if it conflicts with others. The lambdas capture nothing, which is what lets them
// convert to plain function pointers.
const OptionRow kOptionRows[] = {
    {"--sectors", "S1,S2,...", "sizes of the data rows in sectors (1 to 4294967295), in list order",
     ReadSectors},
    {"--target", "T", "the target in sectors (0 to 4294967295); needed unless --list", ReadTarget},
    {"--media", "NAME",
     "the target of a recordable medium, its capacity in sectors as --target takes it:", ReadMedia},
    {"--force", "R1,R2,...",
     "1-based numbers of the rows that every result must contain; with paths, the numbers of the "
     "PATH arguments",
     ReadForce},
    {"--limit", "N", "the largest number of results to store (default 2147483647)", ReadLimit},
    {"--count", nullptr, "print only the number of results",
     [](const char*, CliOptions& opt) {
         opt.bCount = true;
         return Why();
     }},
    {"--list", nullptr, "print the measured rows (name, sectors, path) instead of searching",
     [](const char*, CliOptions& opt) {
         opt.bList = true;
         return Why();
     }},
    {"--best", nullptr,
     "print the fullest combination (total, count, rows), however far beyond the limit it lies, "
     "then \"exact\" or \"best found, not proven\"; when none fits, nothing (status 6)",
     [](const char*, CliOptions& opt) {
         opt.bBest = true;
         return Why();
     }},
    {"--count-all", nullptr,
     "print how many results an unlimited search would list, counted without listing them "
     "(targets up to 16777216 sectors)",
     [](const char*, CliOptions& opt) {
         opt.bCountAll = true;
         return Why();
     }},
    {"--plan", nullptr,
     "split every row over as few discs as possible, the first discs fullest, the forced rows on "
     "the first; a folder that fits no disc is split into its entries, as deep as needed, one "
     "that fits only where that saves a disc or fills one: one line per disc (its index from 0, "
     "total, number of entries, the numbers of the rows with anything on it), then "
     "bound<TAB>B<TAB>discs<TAB>N<TAB>optimal (or not proven), and split<TAB>S when S folders were "
     "split; a file larger than the target is "
     "named on standard error and left out (status 7)",
     [](const char*, CliOptions& opt) {
         opt.bPlan = true;
         return Why();
     }},
    {"--filesystem", nullptr,
     "charge every path its share of an ISO 9660 image with Rock Ridge and Joliet (each at the "
     "image's root) and take the image's fixed part (181 sectors) from the target; totals are then "
     "image sizes in sectors, never below what xorriso builds",
     [](const char*, CliOptions& opt) {
         opt.bFilesystem = true;
         return Why();
     }},
    {"--image", "FILE",
     "write the best fill (or with --index the result of that index) into an ISO image file "
     "through xorriso, compare it with the files, and print the image's size in sectors; data "
     "that fits the target whole (a single file, a set below the target) is written whole",
     ReadImage},
    {"--index", "K", "with --image: the result whose index (as printed) is K", ReadIndex},
    {"--disc", "K", "with --plan and --image: write the plan's disc K (from 0) into the image",
     ReadDisc},
    {"--catalogue", "FILE",
     "with --plan: write one line per file into FILE, DISC<TAB>SECTORS<TAB>PATH (DISC \"-\" for a "
     "file left out, SECTORS the file's own size, tab, newline and backslash in PATH as \\t, "
     "\\n and \\\\)",
     ReadCatalogue},
    {"--help", nullptr, "print this help and exit (also -h)",
     [](const char*, CliOptions& opt) {
         opt.bHelp = true;
         return Why();
     }},
    {"--version", nullptr, "print the version and exit",
     [](const char*, CliOptions& opt) {
         opt.bVersion = true;
         return Why();
     }},
};

// Compares whole names, so neither an abbreviation nor "--target=5" is found.
const OptionRow* FindOption(const char* pszName)
{
    for (const OptionRow& row : kOptionRows)
        if (std::strcmp(row.pszName, pszName) == 0)
            return &row;
    return nullptr;
}

// The rules between options, once all are read.
Why CheckTogether(const CliOptions& opt)
{
    if (opt.bSectors && !opt.arrPaths.empty())
        return "--sectors: cannot be given with paths (" + opt.arrPaths.front() + ")";
    if (!opt.bSectors && opt.arrPaths.empty())
        return "no data rows: give --sectors or paths";
    if (opt.nLimit < 1)  // whatever the mode, also where the limit would change nothing
        return "--limit: below 1: " + std::to_string(opt.nLimit);
    if (opt.bFilesystem && opt.bSectors)
        return "--filesystem takes paths: the charge needs the items' names and folders";
    if (opt.nIndex >= 0 && opt.strImage.empty())
        return "--index goes with --image";
    // --plan is let through when a disc is chosen, because the image then has one definite set of
    // items.
    if (!opt.strImage.empty() &&
        (opt.bSectors || opt.bList || opt.bCount || opt.bCountAll || (opt.bPlan && opt.nDisc < 0)))
        return "--image: writes the items of paths; not with --sectors, --list, --count, "
               "--count-all "
               "or --plan without --disc";
    if (opt.nDisc >= 0 && (!opt.bPlan || opt.strImage.empty()))
        return "--disc goes with --plan and --image";
    if (!opt.strCatalogue.empty() && (!opt.bPlan || opt.bSectors))
        return "--catalogue goes with --plan and paths";
    // Listing needs no target, so it leaves before the target, mode and --force checks.
    if (opt.bList)
        return opt.bSectors ? "--list: takes paths, not --sectors" : Why();
    if (!opt.bTarget)
        return "--target: needed to search (or --media)";
    // Holds the first mode found; a second one is refused. With --plan and --best both given, the
    // message names --best first, following this list and not the command line.
    const char* pszMode = nullptr;
    for (const auto& [bSet, pszName] :
         {std::pair{opt.bBest, "--best"}, std::pair{opt.bCountAll, "--count-all"},
          std::pair{opt.bCount, "--count"}, std::pair{opt.bPlan, "--plan"}}) {
        if (!bSet)
            continue;
        if (pszMode != nullptr)
            return std::string(pszMode) + ": cannot be given with " + pszName;
        pszMode = pszName;
    }
    // The rows here count from 0 and the messages from 1: "--force 5" with three sizes arrives as
    // 4, fails against 3 and is reported as row 5.
    for (int nRow : opt.arrForce) {
        if (opt.bSectors && nRow >= static_cast<int>(opt.arrSectors.size()))
            return "--force: no such row: " + std::to_string(nRow + 1) + " (--sectors gives " +
                   std::to_string(opt.arrSectors.size()) + ")";
        if (!opt.bSectors && nRow >= static_cast<int>(opt.arrPaths.size()))
            return "--force: no such path: " + std::to_string(nRow + 1) + " (" +
                   std::to_string(opt.arrPaths.size()) + " given)";
    }
    return Why();
}

}  // namespace

// On failure strError holds the reason and opt may be partly filled, so the caller must not go on
// with it.
bool ParseOptions(int argc, char** argv, CliOptions& opt, std::string& strError)
{
    // This pass comes first so that help and version work even beside a wrong or incomplete
    // option. It looks at every argument before "--", also one standing where a value belongs, and
    // it leaves the rest of opt unread.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        opt.bHelp =
            opt.bHelp || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        opt.bVersion = opt.bVersion || std::strcmp(argv[i], "--version") == 0;
    }
    if (opt.bHelp || opt.bVersion)
        return true;

    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        // Everything after "--" is a path, which allows paths that themselves begin with two
        // dashes.
        if (std::strcmp(pszArg, "--") == 0) {
            opt.arrPaths.insert(opt.arrPaths.end(), argv + i + 1, argv + argc);
            break;
        }
        // An argument with a single dash, such as "-x", counts as a path; "-h" does not get this
        // far, because the first pass has returned.
        if (std::strncmp(pszArg, "--", 2) != 0) {
            opt.arrPaths.emplace_back(pszArg);
            continue;
        }
        const OptionRow* pRow = FindOption(pszArg);
        if (pRow == nullptr) {
            strError = std::string(pszArg) + ": unknown option";
            return false;
        }
        const char* pszValue = nullptr;
        if (pRow->pszValue != nullptr) {
            if (i + 1 >= argc) {
                strError = std::string(pszArg) + ": needs a value (" + pRow->pszValue + ")";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--limit -5" reaches ReadLimit
            // as a value. Advancing i keeps it from being read again as an option or a path.
            pszValue = argv[++i];
        }
        const Why why = pRow->pfnRead(pszValue, opt);
        if (!why.empty()) {
            strError = std::string(pszArg) + ": " + why;
            return false;
        }
    }
    // Runs only when each option was accepted alone; its messages name their options themselves,
    // so no prefix is added.
    strError = CheckTogether(opt);
    return strError.empty();
}

std::vector<OptionHelp> OptionHelpRows()
{
    std::vector<OptionHelp> arrRows;
    // The --media row is recognised by its reader function, and the list of media is appended to
    // its text, so the help follows the media table.
    for (const OptionRow& row : kOptionRows)
        arrRows.push_back({row.pszName, row.pszValue,
                           row.pfnRead == ReadMedia ? row.pszHelp + (" " + MediaList())
                                                    : std::string(row.pszHelp)});
    return arrRows;
}
