// A memory control group of a test's own: made below the group this process is in, with a
// limit, so that a child process moved into it runs under that limit; removed when the test is
// done. Only where the machine allows it: run as root, with a memory hierarchy (version 1, or
// version 2 with the memory controller open to the group's children).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

// Sets up a child memory group in the constructor, where a failed lookup, mkdir or write of the
// limit leaves a reason for Why instead of throwing. FindMemoryHierarchy supplies the mount point
// and this process's own group, and the new directory goes below the two joined. m_strPath carries
// the outcome: empty means no group, which is what IsMade tests and why the destructor then
// removes nothing. Callers check IsMade before Enter, and the processes moved in must end before
// the object goes.
class TestCgroup {
public:
    explicit TestCgroup(std::size_t cbLimit)
    {
        std::string strMount, strGroup;
        bool bVersion2 = false;
        if (!FindMemoryHierarchy(strMount, strGroup, bVersion2))
            return;
        const std::string strParent = strMount + strGroup;
        // The pid keeps test processes running side by side apart. Within one process the name is
        // the same each time, so a second group can be made only after the first is removed.
        m_strPath = strParent + "/brimlo-test-" + std::to_string(getpid());
        // The result is not looked at: without the controller the new group has no memory.max, and
        // writing the limit below fails.
        if (bVersion2)
            Write(strParent + "/cgroup.subtree_control", "+memory");
        if (mkdir(m_strPath.c_str(), 0755) != 0) {
            m_strWhy = "cannot make " + m_strPath;
            m_strPath.clear();
            return;
        }
        if (!Write(m_strPath + (bVersion2 ? "/memory.max" : "/memory.limit_in_bytes"),
                   std::to_string(cbLimit))) {
            m_strWhy = "cannot limit " + m_strPath;
            rmdir(m_strPath.c_str());
            m_strPath.clear();
        }
        if (bVersion2)
            Write(m_strPath + "/memory.swap.max", "0");
    }
    ~TestCgroup()
    {
        // The kernel removes a group only when no live process is left in it.
        if (!m_strPath.empty())
            rmdir(m_strPath.c_str());
    }
    // A copy would remove the group while the other object still used it.
    TestCgroup(const TestCgroup&) = delete;
    TestCgroup& operator=(const TestCgroup&) = delete;

    bool IsMade() const { return !m_strPath.empty(); }
    const std::string& Why() const { return m_strWhy; }
    // Moves process pid (0: the caller) into the group.
    bool Enter(pid_t pid = 0) const
    {
        return Write(m_strPath + "/cgroup.procs", std::to_string(pid == 0 ? getpid() : pid));
    }

private:
    static bool Write(const std::string& strPath, const std::string& strText)
    {
        std::ofstream out(strPath);
        // The kernel refuses a value at the write itself, so the text must be flushed before the
        // stream's state is read.
        out << strText << std::flush;
        return static_cast<bool>(out);
    }

    bool FindMemoryHierarchy(std::string& strMount, std::string& strGroup, bool& bVersion2)
    {
        if (geteuid() != 0) {
            m_strWhy = "needs root";
            return false;
        }
        std::ifstream mounts("/proc/self/mountinfo");
        std::string strLine, strV2Mount;
        while (std::getline(mounts, strLine)) {
            std::istringstream fields(strLine);
            std::string strId, strParentId, strDev, strRoot, strPoint, strField;
            fields >> strId >> strParentId >> strDev >> strRoot >> strPoint;
            // The number of optional fields varies; a lone "-" ends them, and the filesystem type
            // follows.
            while (fields >> strField && strField != "-") {
            }
            std::string strType, strSource, strOptions;
            fields >> strType >> strSource >> strOptions;
            // A mount of a subtree does not match the group paths in /proc/self/cgroup.
            if (strRoot != "/")
                continue;
            // The added commas make it a whole-word match: "rw,memory" becomes ",rw,memory,".
            if (strType == "cgroup" &&
                ("," + strOptions + ",").find(",memory,") != std::string::npos)
                strMount = strPoint;
            if (strType == "cgroup2")
                strV2Mount = strPoint;
        }
        // Version 1 wins where both are mounted, since its memory mount shows that the controller
        // is there.
        bVersion2 = strMount.empty();
        if (bVersion2)
            strMount = strV2Mount;
        std::ifstream groups("/proc/self/cgroup");
        while (std::getline(groups, strLine)) {
            const std::size_t nColon = strLine.find(':');
            const std::size_t nColon2 = strLine.find(':', nColon + 1);
            const std::string strControllers = strLine.substr(nColon + 1, nColon2 - nColon - 1);
            // The version 2 line has number 0 and no controllers, as in "0::/a", which gives the
            // group "/a".
            const bool bMatch =
                bVersion2 ? strLine.compare(0, 2, "0:") == 0 && strControllers.empty()
                          : ("," + strControllers + ",").find(",memory,") != std::string::npos;
            if (bMatch)
                strGroup = strLine.substr(nColon2 + 1);
        }
        // The root group "/" becomes empty, so the parent is the mount point itself.
        while (!strGroup.empty() && strGroup.back() == '/')
            strGroup.pop_back();
        if (strMount.empty()) {
            m_strWhy = "no memory hierarchy";
            return false;
        }
        return true;
    }

    std::string m_strPath;
    std::string m_strWhy;
};
