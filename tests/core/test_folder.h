// Test helpers for the settings tests: a temporary folder removed afterwards, whole-file reads
// and writes, and running a step as an unprivileged user so that permission bits take effect.
#pragma once

#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "temp_tree.h"

namespace testing_folder {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

inline std::optional<std::string> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& path, const std::string& strContent)
{
    std::ofstream(path, std::ios::binary) << strContent;
}

// Root ignores permission bits, so as root a permission case would pass without testing
// anything: it gives the path to the unprivileged user that RunUnprivileged runs as.
inline bool GiveToChild(const fs::path& path)
{
    return geteuid() != 0 || chown(path.c_str(), kNobody, kNobody) == 0;
}

// Runs fn in a child process, as root after becoming an unprivileged user. Returns the child's
// exit status: fn's result, or 90 and up when the child could not be set up.
inline int RunUnprivileged(const std::function<int()>& fn)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
             setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(90);
        _exit(fn());
    }
    int nStatus = 0;
    if (pid < 0 || waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus))
        return 99;
    return WEXITSTATUS(nStatus);
}

// A fresh folder under /tmp, where the unprivileged user can reach it, owned by that user when
// the test runs as root; removed with all it holds, unreadable folders too.
class TempFolder {
public:
    TempFolder() : m_tree("/tmp"), m_path(m_tree.Root())
    {
        m_bOk = !m_path.empty() && GiveToChild(m_path);
    }

    bool Ok() const { return m_bOk; }
    const fs::path& Path() const { return m_path; }
    fs::path operator/(const char* pszName) const { return m_path / pszName; }

private:
    TempTree m_tree;
    fs::path m_path;
    bool m_bOk = false;
};

}  // namespace testing_folder
