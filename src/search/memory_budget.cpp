#include "search/memory_budget.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// The largest value doubles as the mark for no limit, so std::min needs no special case for it.
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kReserveMin = 32u << 20;
constexpr std::size_t kReserveMax = 256u << 20;

// Every thread that allocates gets a heap arena of its own, each reserving 64 MiB of address
// space that the budget cannot foresee: under a limit on the address space the threads must
// share one. glibc fixes its limit on arenas for good once more than eight exist (a window's
// thread pool on a machine of eight cores or more), so the cap is set here, while the program's
// statics are made and before any thread runs, and for every run, since a limit may be set later.
// The store's blocks and every large buffer are mapped on their own, so the shared arena holds
// only small allocations.
[[maybe_unused]] const int g_nArenaCap = mallopt(M_ARENA_MAX, 1);

// A file that cannot be opened yields an empty string, which the number and line parsers then
// report as not found.
std::string ReadText(const std::string& strPath)
{
    std::ifstream in(strPath);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A decimal number at the start of str; "max" and numbers beyond size_t are no limit.
bool ReadNumber(const std::string& str, std::size_t& n)
{
    const std::size_t nStart = str.find_first_not_of(" \t\n");
    if (nStart == std::string::npos)
        return false;
    if (str.compare(nStart, 3, "max") == 0) {
        n = kUnlimited;
        return true;
    }
    const char* psz = str.c_str() + nStart;
    char* pszEnd = nullptr;
    errno = 0;
    const unsigned long long ll = std::strtoull(psz, &pszEnd, 10);
    if (pszEnd == psz)
        return false;
    // The clamp matters where size_t is narrower than unsigned long long; there a plain cast would
    // turn a huge limit into a small one.
    n = errno == ERANGE || ll > kUnlimited ? kUnlimited : static_cast<std::size_t>(ll);
    return true;
}

// The number after strPrefix on the first line that starts with it.
bool LineValue(const std::string& strText, const std::string& strPrefix, std::size_t& n)
{
    std::istringstream in(strText);
    std::string strLine;
    // The prefix must stand at the start of the line and carries its separator, so "inactive_file
    // " matches neither "total_inactive_file 5" nor a longer key that merely begins the same.
    while (std::getline(in, strLine))
        if (strLine.compare(0, strPrefix.size(), strPrefix) == 0)
            return ReadNumber(strLine.substr(strPrefix.size()), n);
    return false;
}

// "key value" of memory.stat; 0 when absent.
std::size_t StatValue(const std::string& strText, const std::string& strKey)
{
    std::size_t n = 0;
    return LineValue(strText, strKey + " ", n) ? n : 0;
}

// "Key:   1234 kB" of /proc/meminfo or /proc/self/status, in bytes; kUnlimited when absent.
std::size_t KiloValue(const std::string& strText, const std::string& strKey)
{
    std::size_t n = 0;
    // Anything above kUnlimited / 1024 would wrap when multiplied, so it counts as no limit too. A
    // value of 1234 kB gives 1263616 bytes.
    if (!LineValue(strText, strKey + ":", n) || n > kUnlimited / 1024)
        return kUnlimited;
    return n * 1024;
}

// The room left under a limit, stopping at 0 when usage is already past it. No limit stays no
// limit whatever is used.
std::size_t Less(std::size_t cbLimit, std::size_t cbUsed)
{
    if (cbLimit == kUnlimited)
        return kUnlimited;
    return cbLimit > cbUsed ? cbLimit - cbUsed : 0;
}

// The room under one control group folder's limit.
std::size_t GroupRoom(const std::string& strDir, bool bVersion2)
{
    std::size_t cbLimit = 0, cbUsage = 0;
    const char* pszLimit = bVersion2 ? "/memory.max" : "/memory.limit_in_bytes";
    const char* pszUsage = bVersion2 ? "/memory.current" : "/memory.usage_in_bytes";
    if (!ReadNumber(ReadText(strDir + pszLimit), cbLimit) || cbLimit == kUnlimited)
        return kUnlimited;
    // A version 1 group without a limit shows the largest page-aligned number.
    if (!bVersion2 && cbLimit >= (std::size_t(1) << 62))
        return kUnlimited;
    if (!ReadNumber(ReadText(strDir + pszUsage), cbUsage))
        return kUnlimited;
    // File pages not used for a while are given back before the group runs out.
    const std::string strStat = ReadText(strDir + "/memory.stat");
    std::size_t cbInactive =
        StatValue(strStat, bVersion2 ? "inactive_file" : "total_inactive_file");
    if (!bVersion2 && cbInactive == 0)
        cbInactive = StatValue(strStat, "inactive_file");
    return Less(cbLimit, cbUsage - std::min(cbUsage, cbInactive));
}

struct Mount {
    std::string strRoot;   // the group folder the mount shows
    std::string strPoint;  // where it is mounted
    bool bVersion2;
};

std::vector<Mount> MemoryMounts(const std::string& strMountInfo)
{
    std::vector<Mount> arr;
    std::istringstream in(strMountInfo);
    std::string strLine;
    while (std::getline(in, strLine)) {
        std::istringstream fields(strLine);
        std::string strId, strParent, strDev, strRoot, strPoint, strField;
        fields >> strId >> strParent >> strDev >> strRoot >> strPoint;
        // A mountinfo line has a varying number of optional fields, closed by a lone "-"; the
        // type, source and options are found only by skipping to it. A line without the dash
        // leaves strType empty and is passed over.
        while (fields >> strField && strField != "-") {
        }
        std::string strType, strSource, strOptions;
        fields >> strType >> strSource >> strOptions;
        const bool bVersion2 = strType == "cgroup2";
        bool bMemory = bVersion2;
        if (strType == "cgroup") {
            std::istringstream opts(strOptions);
            std::string strOpt;
            // Version 1 mounts each controller set separately and names it in the last field, as
            // in "rw,memory"; only mounts with the memory controller count.
            while (std::getline(opts, strOpt, ','))
                bMemory = bMemory || strOpt == "memory";
        }
        if (bMemory)
            arr.push_back({strRoot, strPoint, bVersion2});
    }
    return arr;
}

// The group path of the memory controller (version 1) or of the unified hierarchy (version 2).
bool GroupPath(const std::string& strCgroup, bool bVersion2, std::string& strPath)
{
    std::istringstream in(strCgroup);
    std::string strLine;
    while (std::getline(in, strLine)) {
        const std::size_t nColon1 = strLine.find(':');
        // Without a first colon, nColon1 + 1 wraps to 0 and this search fails as well, so both can
        // be tested together below.
        const std::size_t nColon2 = strLine.find(':', nColon1 + 1);
        if (nColon1 == std::string::npos || nColon2 == std::string::npos)
            continue;
        const std::string strControllers = strLine.substr(nColon1 + 1, nColon2 - nColon1 - 1);
        // The unified hierarchy is the line with id 0 and no controllers, such as "0::/user/app",
        // which gives the path "/user/app".
        bool bMatch = bVersion2 && strLine.compare(0, nColon1, "0") == 0 && strControllers.empty();
        if (!bVersion2) {
            std::istringstream controllers(strControllers);
            std::string strName;
            while (std::getline(controllers, strName, ','))
                bMatch = bMatch || strName == "memory";
        }
        if (bMatch) {
            strPath = strLine.substr(nColon2 + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

std::size_t CgroupRoom(const std::string& strCgroup, const std::string& strMountInfo,
                       const std::string& strRoot)
{
    std::size_t cbRoom = kUnlimited;
    for (const Mount& mount : MemoryMounts(strMountInfo)) {
        std::string strPath;
        if (!GroupPath(strCgroup, mount.bVersion2, strPath))
            continue;
        // The mount shows the hierarchy from mount.strRoot down; a group outside it is not ours.
        std::string strBelow;
        if (mount.strRoot == "/")
            strBelow = strPath;
        else if (strPath.compare(0, mount.strRoot.size(), mount.strRoot) == 0 &&
                 (strPath.size() == mount.strRoot.size() || strPath[mount.strRoot.size()] == '/'))
            strBelow = strPath.substr(mount.strRoot.size());
        else
            continue;
        while (!strBelow.empty() && strBelow.back() == '/')
            strBelow.pop_back();
        // From the group up to the top of the mount, each level's limit holds.
        for (;;) {
            cbRoom =
                std::min(cbRoom, GroupRoom(strRoot + mount.strPoint + strBelow, mount.bVersion2));
            if (strBelow.empty())
                break;
            strBelow.erase(strBelow.rfind('/'));
        }
    }
    return cbRoom;
}

MemoryFacts ReadMemoryFacts()
{
    MemoryFacts facts;
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long cbPage = sysconf(_SC_PAGESIZE);
    if (nPages > 0 && cbPage > 0)
        facts.cbPhysical = static_cast<std::size_t>(nPages) * static_cast<std::size_t>(cbPage);
    facts.cbAvailable = KiloValue(ReadText("/proc/meminfo"), "MemAvailable");
    facts.cbCgroupRoom =
        CgroupRoom(ReadText("/proc/self/cgroup"), ReadText("/proc/self/mountinfo"), "");
    const std::string strStatus = ReadText("/proc/self/status");
    struct rlimit limit;
    // If VmSize cannot be read, the usage counts as almost the whole range and the room comes out
    // as 0, the cautious answer when a limit is known to be set. The data limit below works the
    // same way with VmData.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.cbAddressRoom = Less(static_cast<std::size_t>(limit.rlim_cur),
                                   std::min(KiloValue(strStatus, "VmSize"), kUnlimited - 1));
    if (getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.cbDataRoom = Less(static_cast<std::size_t>(limit.rlim_cur),
                                std::min(KiloValue(strStatus, "VmData"), kUnlimited - 1));
    return facts;
}

std::size_t BudgetOf(const MemoryFacts& facts)
{
    const std::size_t cbLeast = std::min({facts.cbPhysical, facts.cbAvailable, facts.cbCgroupRoom,
                                          facts.cbAddressRoom, facts.cbDataRoom});
    // The reserve is an eighth of the room, held between 32 MiB and 256 MiB. From 1 GiB it takes
    // 128 MiB and leaves 896 MiB; from 100 MiB it takes the minimum and leaves 68 MiB; at 32 MiB
    // or less the budget is 0.
    const std::size_t cbReserve = std::clamp(cbLeast / 8, kReserveMin, kReserveMax);
    return cbLeast > cbReserve ? cbLeast - cbReserve : 0;
}
