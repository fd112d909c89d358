/*
 * Cuts paths by plain string searches, without asking the file system.
 */
#include "data/path_name.h"

std::string DataNameOfPath(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string WithoutTrailingSeparators(const std::string& strPath)
{
    const std::size_t nEnd = strPath.find_last_not_of('/');
    // "//" becomes "/", while an empty path stays empty.
    if (nEnd == std::string::npos)
        return strPath.empty() ? strPath : std::string("/");
    return strPath.substr(0, nEnd + 1);
}
