#include "data/pseudo_fs.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace {

// The kernel's magic numbers of the file systems that hold no files of their own.
constexpr std::uint32_t kPseudoMagics[] = {
    0x00009fa0,  // proc
    0x62656572,  // sysfs
    0x0027e0eb,  // cgroup
    0x63677270,  // cgroup2
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x6165676c,  // pstore
    0xcafe4a11,  // bpf
    0x62656570,  // configfs
    0xde5e81e4,  // efivarfs
    0x00001cd1,  // devpts
    0x19800202,  // mqueue
    0x42494e4d,  // binfmt_misc
    0x65735543,  // fusectl
    0x6e736673,  // nsfs
    0xf97cff8c,  // selinuxfs
    0x43415d53,  // smackfs
    0x07655821,  // resctrl
};
constexpr std::uint32_t kTmpfsMagic = 0x01021994;

// Whether the mount table lists the device as devtmpfs. A table that cannot be read tells
// nothing, and the tmpfs counts as one that holds files.
bool IsDevtmpfs(dev_t dev)
{
    std::ifstream in("/proc/self/mountinfo");
    const std::string strDev = std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
    std::string strLine;
    while (std::getline(in, strLine)) {
        // "id parent major:minor root mount-point options [optional...] - type source ..."
        std::istringstream fields(strLine);
        std::string strId, strParent, strMajorMinor;
        if (!(fields >> strId >> strParent >> strMajorMinor) || strMajorMinor != strDev)
            continue;
        const std::size_t nDash = strLine.find(" - ");
        if (nDash == std::string::npos)
            continue;
        std::istringstream rest(strLine.substr(nDash + 3));
        std::string strType;
        if (rest >> strType && strType == "devtmpfs")
            return true;
    }
    return false;
}

}  // namespace

bool IsOnPseudoFileSystem(int nFd, dev_t dev)
{
    struct statfs fs;
    if (fstatfs(nFd, &fs) != 0)
        return false;  // the measurement itself then meets what is wrong with the path
    const auto dwType = static_cast<std::uint32_t>(fs.f_type);
    for (std::uint32_t dwMagic : kPseudoMagics)
        if (dwType == dwMagic)
            return true;
    return dwType == kTmpfsMagic && IsDevtmpfs(dev);
}
