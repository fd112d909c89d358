/*
 * Picks the path by testing folders in a fixed order and creates nothing.
 */
#include "settings/settings_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same folder by identity, not by name: /bin and /usr/bin are one folder on most systems.
bool IsSameFolder(const std::string& strA, const std::string& strB)
{
    // Inode numbers are unique only within one device, so both must match; a folder that stat
    // cannot reach matches none.
    struct stat a {};
    struct stat b {};
    return stat(strA.c_str(), &a) == 0 && stat(strB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

std::string ChooseSettingsPath(const std::string& strExeFolder, const std::string& strUserFolder,
                               const std::string& strInstallFolder)
{
    const std::string strBeside = strExeFolder + "/" + kSettingsFileName;
    const std::string strUser =
        strUserFolder.empty() ? std::string() : strUserFolder + "/" + kSettingsFileName;
    // Tested first, so even a settings file already lying in the install folder is passed over.
    if (!strInstallFolder.empty() && IsSameFolder(strExeFolder, strInstallFolder))
        return strUser;
    if (access(strBeside.c_str(), F_OK) == 0 || strUserFolder.empty())
        return strBeside;
    // Creating a file needs write and search permission on its folder.
    if (faccessat(AT_FDCWD, strExeFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return strBeside;
    return strUser;
}
