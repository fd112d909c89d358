// Memory nearly full of file cache, as on a machine that has been reading files: a file of the
// bench's own is read until little memory is free. Nothing is pinned (clean cache is the first
// thing the kernel takes back), and the file is unlinked as soon as it is made.
#pragma once

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef TMPFS_MAGIC
#define TMPFS_MAGIC 0x01021994
#endif

// A field of /proc/meminfo (or of a file in its form, such as /proc/self/smaps_rollup) in bytes,
// or 0.
inline std::size_t MemInfoBytesOf(const char* pszFile, const char* pszField)
{
    FILE* pFile = std::fopen(pszFile, "re");
    if (pFile == nullptr)
        return 0;
    char szLine[256];
    std::size_t cb = 0;
    const std::size_t nField = std::strlen(pszField);
    while (std::fgets(szLine, sizeof szLine, pFile) != nullptr) {
        if (std::strncmp(szLine, pszField, nField) == 0 && szLine[nField] == ':') {
            cb = std::strtoull(szLine + nField + 1, nullptr, 10) * 1024;
            break;
        }
    }
    std::fclose(pFile);
    return cb;
}

inline std::size_t MemInfoBytes(const char* pszField)
{
    return MemInfoBytesOf("/proc/meminfo", pszField);
}

class CacheFill {
public:
    static constexpr std::size_t kChunk = 64u << 20;
    static constexpr std::size_t kMaxFile = 64ull << 30;

    // The file is made in strFolder (on a disk: a tmpfs file would be memory that cannot be
    // given back), large enough to fill what is free now.
    explicit CacheFill(const std::string& strFolder)
    {
        struct statfs fs;
        if (statfs(strFolder.c_str(), &fs) != 0 || fs.f_type == TMPFS_MAGIC) {
            std::fprintf(stderr, "%s: no disk folder for the cache file\n", strFolder.c_str());
            return;
        }
        std::string strPath = strFolder + "/store_bench_cache.XXXXXX";
        m_fd = mkstemp(strPath.data());
        if (m_fd < 0)
            return;
        unlink(strPath.c_str());
        // What is free now and room for others to give back memory meanwhile, within half of
        // the disk's free space.
        const std::size_t cbDiskHalf = static_cast<std::size_t>(fs.f_bavail) * fs.f_bsize / 2;
        m_cbFile =
            std::min({kMaxFile, cbDiskHalf, MemInfoBytes("MemFree") + (std::size_t{4} << 30)}) /
            kChunk * kChunk;
        const std::vector<char> arrData(kChunk, 'c');
        for (std::size_t cb = 0; cb < m_cbFile; cb += kChunk) {
            if (write(m_fd, arrData.data(), kChunk) != static_cast<ssize_t>(kChunk)) {
                m_cbFile = cb;
                break;
            }
        }
        fdatasync(m_fd);
        posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED);  // each Fill reads what is not cached
    }
    ~CacheFill()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CacheFill(const CacheFill&) = delete;
    CacheFill& operator=(const CacheFill&) = delete;

    bool IsMade() const { return m_fd >= 0 && m_cbFile > 0; }

    // Reads on through the file (from its start again, its cache dropped, at its end) until at
    // most cbFree bytes of memory are free, or twice the file was read.
    void Fill(std::size_t cbFree)
    {
        if (!IsMade())
            return;
        std::vector<char> arrBuf(kChunk);
        for (std::size_t cbRead = 0; cbRead < 2 * m_cbFile && MemInfoBytes("MemFree") > cbFree;
             cbRead += kChunk) {
            if (m_nAt >= m_cbFile) {
                posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED);
                m_nAt = 0;
            }
            if (pread(m_fd, arrBuf.data(), kChunk, static_cast<off_t>(m_nAt)) <= 0)
                return;
            m_nAt += kChunk;
        }
    }

private:
    int m_fd = -1;
    std::size_t m_cbFile = 0;
    std::size_t m_nAt = 0;
};
