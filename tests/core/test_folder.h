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
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0
                || setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(90);
        _exit(fn());
    }
    int nStatus = 0;
    if (pid < 0 || waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus))
        return 99;
    return WEXITSTATUS(nStatus);
}

// A fresh folder under /tmp, owned by the unprivileged user when the test runs as root.
class TempFolder {
public:
    TempFolder()
    {
        char szTemplate[] = "/tmp/brimlo-test-XXXXXX";
        if (mkdtemp(szTemplate) != nullptr) {
            m_path = szTemplate;
            m_bOk = GiveToChild(m_path);
        }
    }
    ~TempFolder()
    {
        if (m_path.empty())
            return;
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_path, ec)) {
            if (entry.is_directory(ec))
                chmod(entry.path().c_str(), 0700);
        }
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Ok() const { return m_bOk; }
    const fs::path& Path() const { return m_path; }
    fs::path operator/(const char* pszName) const { return m_path / pszName; }

private:
    fs::path m_path;
    bool m_bOk = false;
};

}  // namespace testing_folder
