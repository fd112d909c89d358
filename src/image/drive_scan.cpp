#include "image/drive_scan.h"

#include <cctype>

#include "image/xorriso_run.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

void SkipBlanks(const std::string& str, std::size_t* pn)
{
    while (*pn < str.size() && IsBlank(str[*pn]))
        ++*pn;
}

// A word as xorriso quotes it: pieces in '...' or "...", side by side, up to a blank. False when
// it does not begin with a quote or a quote is not closed.
bool ReadQuoted(const std::string& str, std::size_t* pn, std::string* pstrOut)
{
    std::size_t n = *pn;
    if (n >= str.size() || (str[n] != '\'' && str[n] != '"'))
        return false;
    std::string strOut;
    while (n < str.size() && !IsBlank(str[n])) {
        const char cQuote = str[n];
        if (cQuote != '\'' && cQuote != '"')
            return false;
        const std::size_t nEnd = str.find(cQuote, n + 1);
        if (nEnd == std::string::npos)
            return false;
        strOut.append(str, n + 1, nEnd - n - 1);
        n = nEnd + 1;
    }
    *pstrOut = strOut;
    *pn = n;
    return true;
}

std::string Trimmed(const std::string& str)
{
    const std::size_t nBegin = str.find_first_not_of(' ');
    if (nBegin == std::string::npos)
        return std::string();
    return str.substr(nBegin, str.find_last_not_of(' ') + 1 - nBegin);
}

}  // namespace

bool ParseDeviceLine(const std::string& strLine, OpticalDrive* pDrive)
{
    std::size_t n = 0;
    SkipBlanks(strLine, &n);
    const std::size_t nDigits = n;
    while (n < strLine.size() && std::isdigit(static_cast<unsigned char>(strLine[n])))
        ++n;
    if (n == nDigits || n >= strLine.size() || !IsBlank(strLine[n]))
        return false;
    SkipBlanks(strLine, &n);
    if (strLine.compare(n, 4, "-dev") != 0 || n + 4 >= strLine.size() || !IsBlank(strLine[n + 4]))
        return false;
    n += 4;
    SkipBlanks(strLine, &n);
    OpticalDrive drive;
    if (!ReadQuoted(strLine, &n, &drive.strAddress) || drive.strAddress.empty())
        return false;
    // The permissions, then " :  'vendor' 'model'"; the names are for showing only.
    const std::size_t nColon = strLine.find(" :", n);
    if (nColon != std::string::npos) {
        std::size_t k = nColon + 2;
        SkipBlanks(strLine, &k);
        std::string strVendor, strModel;
        if (ReadQuoted(strLine, &k, &strVendor)) {
            drive.strVendor = Trimmed(strVendor);
            SkipBlanks(strLine, &k);
            if (ReadQuoted(strLine, &k, &strModel))
                drive.strModel = Trimmed(strModel);
        }
    }
    *pDrive = drive;
    return true;
}

DriveScan ScanDrives(const std::atomic<bool>* pbCancel)
{
    DriveScan scan;
    // No drive at all is a failure to xorriso ("No drives found"), and an empty list here.
    const ProcessResult run = RunXorriso(
        {"-devices"},
        [&](const std::string& strLine, bool) {
            OpticalDrive drive;
            if (ParseDeviceLine(strLine, &drive))
                scan.arrDrives.push_back(drive);
        },
        pbCancel);
    scan.bNoXorriso = !run.bStarted;
    for (OpticalDrive& drive : scan.arrDrives) {
        if (pbCancel != nullptr && pbCancel->load())
            break;
        drive.space = QueryDriveSpace(drive.strAddress);
    }
    return scan;
}

bool HoldsBlankDisc(const OpticalDrive& drive)
{
    const MediaReport& media = drive.space.media;
    return drive.space.bOk && media.bBlank && media.bSpace && media.liFreeSectors > 0;
}

std::string BlankDiscTargetName(const OpticalDrive& drive)
{
    // "DVD-R sequential recording": the kind is its first word.
    const std::string& strMedium = drive.space.media.strMedium;
    const std::string strKind = strMedium.substr(0, strMedium.find(' '));
    return strKind.empty() ? drive.strAddress : strKind + " " + drive.strAddress;
}
