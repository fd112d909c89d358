#include "settings/settings_path.h"

#include <fcntl.h>
#include <unistd.h>

std::string ChooseSettingsPath(const std::string& strExeFolder, const std::string& strUserFolder)
{
    const std::string strBeside = strExeFolder + "/" + kSettingsFileName;
    if (access(strBeside.c_str(), F_OK) == 0 || strUserFolder.empty())
        return strBeside;
    if (faccessat(AT_FDCWD, strExeFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return strBeside;
    return strUserFolder + "/" + kSettingsFileName;
}
