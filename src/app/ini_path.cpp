#include "app/ini_path.h"

#include <unistd.h>

#include <vector>

#include "settings/settings_path.h"

std::string ExecutablePath()
{
    // readlink does not say whether the link was cut to the buffer, so grow until it fits.
    for (std::size_t cbBuffer = 4096; cbBuffer <= (1u << 20); cbBuffer *= 4) {
        std::vector<char> buffer(cbBuffer);
        const ssize_t cbLink = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (cbLink < 0)
            return std::string();
        if (static_cast<std::size_t>(cbLink) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(cbLink));
    }
    return std::string();
}

std::string IniPathFromExecutable(const std::string& strExecutable)
{
    // '/' never occurs inside a multi-byte UTF-8 character, so a byte search is exact.
    const std::size_t nSlash = strExecutable.rfind('/');
    if (nSlash == std::string::npos)
        return std::string();
    return strExecutable.substr(0, nSlash + 1) + "Brimlo.ini";
}

std::string SettingsPathOfProgram(const std::string& strExecutable,
                                  const std::string& strUserFolder)
{
    const std::string strBeside = IniPathFromExecutable(strExecutable);
    const std::size_t nSlash = strBeside.rfind('/');
    // The root folder has no name to pass on; it is never the program's folder in practice.
    if (strBeside.empty() || nSlash == 0)
        return strBeside;
    // The build names the folder the program is installed into (BRIMLO_INSTALL_BINDIR).
    return ChooseSettingsPath(strBeside.substr(0, nSlash), strUserFolder, BRIMLO_INSTALL_BINDIR);
}
