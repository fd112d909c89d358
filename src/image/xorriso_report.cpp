/*
 * Turns single lines of xorriso's output into values by fixed prefixes, marker words and number
 * parsing. The parsers that return bool answer false for a line of another kind and leave their
 * output untouched, so one line can be offered to several of them. ParseMediaLine instead gathers
 * over calls: each line it knows fills its own fields of the same report.
 */
#include "image/xorriso_report.h"

#include <cstdlib>
#include <cstring>

namespace {

bool StartsWith(const std::string& str, const char* pszPrefix)
{
    return str.compare(0, std::strlen(pszPrefix), pszPrefix) == 0;
}

// Bytes per second of one "x" of each medium family.
double SpeedUnit(char c)
{
    switch (c) {
    case 'C':
        return 176400.0;
    case 'D':
        return 1385000.0;
    case 'B':
        return 4495625.0;
    default:
        // An unknown letter gives a speed of 0, which leaves the time left at -1.
        return 0;
    }
}

std::string AfterColon(const std::string& strLine)
{
    const std::size_t n = strLine.find(':');
    if (n == std::string::npos)
        return std::string();
    std::size_t nBegin = strLine.find_first_not_of(' ', n + 1);
    return nBegin == std::string::npos ? std::string() : strLine.substr(nBegin);
}

}  // namespace

bool ParseWriteProgress(const std::string& strLine, WriteProgress* pProgress)
{
    const std::size_t nAt = strLine.find("Writing:");
    if (nAt == std::string::npos || strLine.find("UPDATE") == std::string::npos)
        return false;
    const char* p = strLine.c_str() + nAt + 8;
    char* pEnd = nullptr;
    const unsigned long long liSectors = std::strtoull(p, &pEnd, 10);
    if (pEnd == p || *pEnd != 's')
        return false;
    p = pEnd + 1;
    const double dPercent = std::strtod(p, &pEnd);
    if (pEnd == p || *pEnd != '%')
        return false;
    WriteProgress progress;
    progress.liSectors = liSectors;
    progress.dPercent = dPercent;
    // The speed is the last field, "338.6xD", once the drive has written for a moment.
    const std::size_t nX = strLine.rfind('x');
    // Without a speed field the last 'x' may be the one in "xorriso", before "Writing:", so it is
    // not taken. A character must follow for the medium's letter.
    if (nX != std::string::npos && nX + 1 < strLine.size() && nX > nAt) {
        std::size_t nBegin = strLine.find_last_of(' ', nX);
        nBegin = nBegin == std::string::npos ? 0 : nBegin + 1;
        const double dSpeed = std::strtod(strLine.c_str() + nBegin, &pEnd);
        // The number must end right at the 'x'; otherwise the speed stays 0, not reported.
        if (pEnd == strLine.c_str() + nX)
            progress.dBytesPerSecond = dSpeed * SpeedUnit(strLine[nX + 1]);
    }
    // Both are divisors below. For 133936s at 12.8% the total is 1046375 sectors, so 912439 are
    // left; at 338.6xD, 468961000 bytes per second, that is about 4 seconds.
    if (progress.dBytesPerSecond > 0 && dPercent > 0) {
        const double dTotal = static_cast<double>(liSectors) * 100.0 / dPercent;
        const double dLeft = dTotal - static_cast<double>(liSectors);
        progress.dSecondsLeft = dLeft > 0 ? dLeft * 2048.0 / progress.dBytesPerSecond : 0;
    }
    *pProgress = progress;
    return true;
}

bool ParseSectorCount(const std::string& strLine, std::uint64_t* pliSectors)
{
    // Digits alone are let through, since strtoull would also take blanks and a sign. Nineteen
    // digits always fit in 64 bits, so the conversion cannot overflow.
    if (strLine.empty() || strLine.find_first_not_of("0123456789") != std::string::npos ||
        strLine.size() > 19)
        return false;
    *pliSectors = std::strtoull(strLine.c_str(), nullptr, 10);
    return true;
}

bool ParseImageProduced(const std::string& strLine, std::uint64_t* pliSectors)
{
    if (!StartsWith(strLine, "ISO image produced:"))
        return false;
    char* pEnd = nullptr;
    // 19 is the length of the prefix just matched; strtoull skips the blank after it.
    const char* p = strLine.c_str() + 19;
    const unsigned long long li = std::strtoull(p, &pEnd, 10);
    if (pEnd == p)
        return false;
    *pliSectors = li;
    return true;
}

bool IsWriteCompleted(const std::string& strLine)
{
    const std::string strEnd = "' completed successfully.";
    // The length is checked first, as the subtraction would wrap on a line shorter than the
    // ending.
    return StartsWith(strLine, "Writing to '") && strLine.size() >= strEnd.size() &&
           strLine.compare(strLine.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

bool ParseCompareDifference(const std::string& strLine, std::string* pstrWhat)
{
    if (!StartsWith(strLine, "- '"))
        return false;
    // Time stamps are matched anywhere in the line, so a path holding such a text is dropped too.
    for (const char* pszTime : {": st_mtime", ": st_atime", ": st_ctime"})
        if (strLine.find(pszTime) != std::string::npos)
            return false;
    *pstrWhat = strLine.substr(2);
    return true;
}

bool IsCompareFailure(const std::string& strLine)
{
    return StartsWith(strLine, "Differences detected");
}

void ParseMediaLine(const std::string& strLine, MediaReport* pReport)
{
    if (StartsWith(strLine, "Media current:")) {
        const std::string strKind = AfterColon(strLine);
        // A line with nothing after its colon counts as no medium.
        pReport->bMedium = !strKind.empty() && strKind != "is not recognizable" &&
                           strKind.find("no media") == std::string::npos;
        pReport->strMedium = strKind;
    } else if (StartsWith(strLine, "Media status :")) {
        pReport->bBlank = AfterColon(strLine).find("is blank") != std::string::npos;
    } else if (StartsWith(strLine, "Media space  :")) {
        const std::string strValue = AfterColon(strLine);
        char* pEnd = nullptr;
        const unsigned long long li = std::strtoull(strValue.c_str(), &pEnd, 10);
        if (pEnd != strValue.c_str() && *pEnd == 's') {
            pReport->liFreeSectors = li;
            // Set apart from the count, so that a reported 0 differs from no report.
            pReport->bSpace = true;
        }
    }
}

bool ParseJolietLack(const std::string& strLine, std::string* pstrPath)
{
    static const std::string kBefore = "WARNING : Cannot add ";
    static const std::string kAfter = " to Joliet tree.";
    const std::size_t nBegin = strLine.find(kBefore);
    if (nBegin == std::string::npos)
        return false;
    // The path may hold the words that follow it: the last of them ends it.
    const std::size_t nEnd = strLine.rfind(kAfter);
    const std::size_t nPath = nBegin + kBefore.size();
    // Refuses an empty path, and an ending found before the path, where the length would wrap.
    if (nEnd == std::string::npos || nEnd <= nPath)
        return false;
    *pstrPath = strLine.substr(nPath, nEnd - nPath);
    return true;
}

bool IsFailureLine(const std::string& strLine)
{
    // The colons and blanks belong to the match, so the bare word in a file name is not enough.
    return strLine.find(": FAILURE :") != std::string::npos ||
           strLine.find(": SORRY :") != std::string::npos ||
           strLine.find(": FATAL :") != std::string::npos;
}
