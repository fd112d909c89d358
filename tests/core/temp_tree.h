// A temporary folder for tests that build small trees of files, folders and links in it. Removed
// with descriptors relative to each folder, so trees whose paths pass PATH_MAX go too.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Makes a uniquely named root folder on construction, and the building methods create entries
// under it by joining relative names to that root. The destructor opens the root and passes the
// descriptor to a recursive sweep that empties it, then removes the root itself. Failures while
// building are reported as test failures, not returned to the caller.
class TempTree {
public:
    // Under pszParent, or else under $TMPDIR or /tmp.
    explicit TempTree(const char* pszParent = nullptr)
    {
        if (pszParent == nullptr)
            pszParent = std::getenv("TMPDIR");
        std::string str = std::string(pszParent != nullptr ? pszParent : "/tmp");
        str += "/brimlo-test-XXXXXX";
        // mkdtemp overwrites the six X's in str's own buffer, so the name is copied only after it
        // succeeds; on failure the root stays empty and the destructor does nothing.
        if (mkdtemp(str.data()) != nullptr)
            m_strRoot = str;
        EXPECT_FALSE(m_strRoot.empty()) << "mkdtemp: " << errno;
    }
    ~TempTree()
    {
        if (m_strRoot.empty())
            return;
        const int nFd = open(m_strRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (nFd >= 0)
            RemoveContents(nFd);
        rmdir(m_strRoot.c_str());
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return m_strRoot; }
    std::string Path(const std::string& strRel) const { return m_strRoot + "/" + strRel; }

    void Dir(const std::string& strRel, mode_t mode = 0755) const
    {
        // A failed ASSERT returns from this method only, so the calling test runs on. The parent
        // folder must already exist.
        ASSERT_EQ(mkdir(Path(strRel).c_str(), mode), 0) << strRel << ": " << errno;
        ASSERT_EQ(chmod(Path(strRel).c_str(), mode), 0);  // past the umask
    }
    // A file of nLength bytes; beyond the first bytes it is sparse, so huge lengths cost nothing.
    void File(const std::string& strRel, std::uint64_t nLength) const
    {
        const int nFd = open(Path(strRel).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(nFd, 0) << strRel << ": " << errno;
        // A length of 4096 is written as real 'x' bytes; 0 and 4097 go through ftruncate, the
        // latter giving a hole that reads as zeros.
        if (nLength > 0 && nLength <= 4096) {
            const std::string strData(nLength, 'x');
            EXPECT_EQ(write(nFd, strData.data(), strData.size()), static_cast<ssize_t>(nLength));
        } else {
            EXPECT_EQ(ftruncate(nFd, static_cast<off_t>(nLength)), 0) << strRel << ": " << errno;
        }
        close(nFd);
    }
    void Link(const std::string& strRel, const std::string& strTarget) const
    {
        ASSERT_EQ(symlink(strTarget.c_str(), Path(strRel).c_str()), 0) << strRel << ": " << errno;
    }

private:
    // Takes over nFd: closedir closes it, or close does when fdopendir fails.
    static void RemoveContents(int nFd)
    {
        DIR* pDir = fdopendir(nFd);
        if (pDir == nullptr) {
            close(nFd);
            return;
        }
        fchmod(nFd, 0755);
        while (const dirent* pEntry = readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            if (strName == "." || strName == "..")
                continue;
            struct stat st;
            // Without following links, a link to a folder is unlinked itself and its target keeps
            // its contents.
            if (fstatat(nFd, strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(st.st_mode)) {
                // Must come before openat, since a folder made with mode 0 could not be opened by
                // an ordinary user.
                fchmodat(nFd, strName.c_str(), 0755, 0);
                const int nSub = openat(nFd, strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (nSub >= 0)
                    RemoveContents(nSub);
                unlinkat(nFd, strName.c_str(), AT_REMOVEDIR);
            } else {
                unlinkat(nFd, strName.c_str(), 0);
            }
        }
        closedir(pDir);
    }

    std::string m_strRoot;
};
