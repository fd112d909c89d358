/*
 * Assembles the whole --help text as one string, in the order usage, options, paths, output and
 * exit statuses. The options come from OptionHelpRows and the statuses from kExitStatuses, so a
 * new entry in either shows up without a change here. HangingLines lays out the wrapped parts, and
 * both tables are measured first so that their right-hand columns line up. The usage lines are
 * broken by hand.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cli/exit_status.h"
#include "cli/options.h"

namespace {

// strLeft padded to nIndent columns, then strText wrapped at word breaks to lines of at most 79
// columns, the following lines indented by nIndent.
std::string HangingLines(const std::string& strLeft, std::size_t nIndent,
                         const std::string& strText)
{
    constexpr std::size_t kColumns = 79;
    // strLeft must not be longer than nIndent: the subtraction is unsigned and would wrap to a
    // huge count. Lengths are in bytes, one column each, which holds for ASCII text.
    std::string str = strLeft + std::string(nIndent - strLeft.size(), ' ');
    std::size_t nColumn = nIndent;
    std::size_t nPos = 0;
    while (nPos < strText.size()) {
        std::size_t nEnd = strText.find(' ', nPos);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        const std::size_t nWord = nEnd - nPos;
        // The 1 is the space before the word. At column 75 a word of 3 letters ends at 79 and
        // stays; one of 4 would reach 80 and moves down. Requiring nColumn > nIndent means a word
        // too long for any line is still placed, alone on its line, instead of leaving an empty
        // one before it.
        if (nColumn > nIndent && nColumn + 1 + nWord > kColumns) {
            str += "\n" + std::string(nIndent, ' ');
            nColumn = nIndent;
        } else if (nColumn > nIndent) {
            str += ' ';
            ++nColumn;
        }
        str.append(strText, nPos, nWord);
        nColumn += nWord;
        // Steps over the space; after the last word this passes the end of strText and stops the
        // loop.
        nPos = nEnd + 1;
    }
    return str + "\n";
}

}  // namespace

std::string HelpText()
{
    std::string str =
        "Usage: brimlo-search --sectors S1,S2,... --target T [OPTION]...\n"
        "  or:  brimlo-search --target T [OPTION]... [--] PATH...\n"
        "  or:  brimlo-search --list [--] PATH...\n"
        "  or:  brimlo-search --plan --target T [OPTION]... (--sectors S1,... | PATH...)\n"
        "  or:  brimlo-search [--filesystem] --target T --image FILE [--index K] PATH...\n"
        "  or:  brimlo-search --plan [--filesystem] --target T [--catalogue FILE]\n"
        "                    [--disc K --image FILE] PATH...\n" +
        HangingLines("", 0,
                     "Lists every combination of data rows whose total fits the target and to "
                     "which no further row could be added, as the window's search does.") +
        "\nOptions:\n";
    const std::vector<OptionHelp> arrRows = OptionHelpRows();
    std::size_t nWidth = 0;
    // The left column holds the name and, if there is a value, a space and the value: "--target T"
    // counts 8 + 1 + 1 = 10. pszValue may be null and is tested before its length is taken.
    for (const OptionHelp& row : arrRows)
        nWidth = std::max(nWidth, std::strlen(row.pszName) +
                                      (row.pszValue ? 1 + std::strlen(row.pszValue) : 0));
    for (const OptionHelp& row : arrRows) {
        std::string strLeft = row.pszName;
        if (row.pszValue != nullptr)
            strLeft = strLeft + " " + row.pszValue;
        // The 4 covers the two leading spaces and a gap of at least two before the help. With a
        // width of 10 the help starts after 14 columns. The same width must cover every row, or
        // the padding in HangingLines would underflow.
        str += HangingLines("  " + strLeft, nWidth + 4, row.strHelp);
    }
    str += "\nPaths:\n" +
           HangingLines("  ", 2,
                        "Files and folders given instead of --sectors become the rows, measured "
                        "as the window measures dropped paths: a path that cannot be measured is "
                        "reported with the file or folder that failed and why, and left out; an "
                        "empty one is left out; separators at the end are dropped. Paths on the "
                        "kernel's own file systems (/proc, /sys, /dev, ...) cannot be measured. "
                        "Rows are numbered by their arguments, so a path left out shifts no "
                        "number. Ctrl+C while measuring stops at once. Paths that begin with "
                        "\"--\" follow a \"--\".") +
           "\nOutput:\n" +
           HangingLines("  ", 2,
                        "One line per result, in the order found: its index from 0, its total "
                        "in sectors, its item count and the 1-based numbers of its rows joined "
                        "by \",\", separated by tabs. Where a listing or a message names a "
                        "file or a folder (--list), a tab, a newline and a backslash in the name "
                        "are written as \\t, \\n and \\\\. Messages are in English under an "
                        "English locale (LC_ALL, LC_MESSAGES, LANG or LANGUAGE), otherwise in "
                        "Japanese, as the window's texts are.") +
           "\nExit status:\n";
    // The widest status has three digits, so the help starts after 7 columns: "  0" gets four
    // spaces of padding and "  130" gets two.
    std::size_t nStatusWidth = 0;
    for (const ExitStatusHelp& status : kExitStatuses)
        nStatusWidth = std::max(nStatusWidth, std::to_string(status.nStatus).size());
    for (const ExitStatusHelp& status : kExitStatuses)
        str +=
            HangingLines("  " + std::to_string(status.nStatus), nStatusWidth + 4, status.pszHelp);
    return str;
}
