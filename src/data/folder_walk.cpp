#include "data/folder_walk.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "data/folder_charge.h"
#include "data/folder_nodes.h"
#include "data/image_charge.h"
#include "data/pseudo_fs.h"

namespace {

bool IsDotOrDotDot(const char* psz)
{
    return psz[0] == '.' && (psz[1] == '\0' || (psz[1] == '.' && psz[2] == '\0'));
}

// The path a failure names: the measured path without its trailing separators (a root stays
// "/"), then the names below it.
std::string RootForJoining(const std::string& strPath)
{
    // "/data//" becomes "/data" and "/" becomes empty, so adding "/" and a name never doubles the
    // separator.
    const std::size_t nEnd = strPath.find_last_not_of('/');
    return nEnd == std::string::npos ? std::string() : strPath.substr(0, nEnd + 1);
}

class FolderWalk {
public:
    FolderWalk(int nBaseFd, const std::string& strPath, int nShift, SizingProgress* pProgress,
               ImageChargeSum* pCharge)
        : m_nBaseFd(nBaseFd), m_strPath(strPath), m_strRoot(RootForJoining(strPath)),
          m_nShift(nShift), m_pProgress(pProgress), m_pCharge(pCharge)
    {
    }

    std::uint32_t Run(FolderTask root, int nThreads)
    {
        // The root must be on the stack before a thread starts: an empty stack with nobody busy
        // means the walk is over, and an early worker would leave at once.
        m_arrTasks.push_back(std::move(root));
        std::vector<std::thread> arrThreads;
        for (int i = 1; i < nThreads; ++i) {
            try {
                arrThreads.emplace_back([this] { Work(); });
            } catch (const std::exception&) {
                break;  // no more threads: the ones there are do the work
            }
        }
        Work();
        for (std::thread& t : arrThreads)
            t.join();
        // The threads are joined, so the flags and the sum are final. The sum has 64 bits but the
        // result 32, and kUnitsFailed itself marks a failure, so a sum that reaches it counts as
        // too large.
        if (m_bOutOfMemory.load())
            Failed(m_strPath, SizingError::kSystem, ENOMEM);
        else if (!m_bFailed.load() && m_liSum.load() >= kUnitsFailed)
            Failed(m_strPath, SizingError::kTooLarge);
        // A cancelled walk returns kUnitsFailed too, with Failure() still at kNone unless
        // something failed before.
        if (IsStopped() || m_bFailed.load())
            return kUnitsFailed;
        return static_cast<std::uint32_t>(m_liSum.load());
    }

    const SizingFailure& Failure() const { return m_failure; }

private:
    // Records the failure; the first one met is the one reported.
    void Failed(const std::string& strPath, SizingError eError, int nErrno = 0)
    {
        std::lock_guard<std::mutex> lock(m_mtxFailure);
        m_bFailed = true;
        if (m_failure.eError == SizingError::kNone)
            m_failure = SizingFailure{strPath, eError, nErrno};
    }

    std::string PathOf(const FolderNode* pNode) const
    {
        if (pNode == nullptr)
            return m_strPath;
        std::vector<const std::string*> arrNames;
        for (; pNode->pParent != nullptr; pNode = pNode->pParent)
            arrNames.push_back(&pNode->strName);
        std::string strPath = m_strRoot;
        for (auto it = arrNames.rbegin(); it != arrNames.rend(); ++it)
            strPath += "/" + **it;
        return strPath;
    }
    // An entry of the folder; without a folder, the measured folder itself (whose name is
    // relative to the base, not to the measured path).
    std::string PathOf(const FolderNode* pNode, const char* pszName) const
    {
        return pNode != nullptr ? PathOf(pNode) + "/" + pszName : m_strPath;
    }

    bool IsStopped() const
    {
        return m_bOutOfMemory.load(std::memory_order_relaxed) ||
               (m_pProgress != nullptr && m_pProgress->bCancel.load(std::memory_order_relaxed));
    }

    void Work()
    {
        FolderTask task;
        FolderChargeCounter counter;  // this thread's, reused from folder to folder
        while (Pop(&task)) {
            Process(std::move(task), &counter);
            std::lock_guard<std::mutex> lock(m_mutex);
            // The last worker to finish wakes those waiting in Pop; without this they would sleep
            // for good and Run would hang in join.
            if (--m_nBusy == 0 && m_arrTasks.empty())
                m_cvWork.notify_all();
        }
    }

    // False when there is nothing left to do and nobody who could add more.
    bool Pop(FolderTask* pTask)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cvWork.wait(lock, [this] { return !m_arrTasks.empty() || m_nBusy == 0; });
        if (m_arrTasks.empty())
            return false;
        *pTask = std::move(m_arrTasks.back());
        m_arrTasks.pop_back();
        // Counted under the same lock as the pop, so no other thread finds an empty stack and
        // nobody busy while this task may still bring subfolders.
        ++m_nBusy;
        return true;
    }

    // Reads the folder, then goes on with one of its subfolders itself and offers the others.
    void Process(FolderTask task, FolderChargeCounter* pCounter)
    {
        std::vector<FolderTask> arrSub;
        for (;;) {
            FolderNode* pNode = Open(task);
            if (pNode == nullptr)
                return;
            ReadFolder(pNode, &arrSub, pCounter);
            // The subfolders in arrSub took their own holds during the reading, so only the
            // reading's share is given back. With 2 subfolders nFdHolds goes from 1 to 3, then to
            // 2 here, and opening the second one closes the directory.
            ReleaseFd(pNode);
            ReleaseRef(pNode);
            if (arrSub.empty())
                return;
            task = std::move(arrSub.back());
            arrSub.pop_back();
            if (!arrSub.empty())
                Offer(&arrSub);
        }
    }

    void Offer(std::vector<FolderTask>* pSub)
    {
        try {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrTasks.insert(m_arrTasks.end(), std::make_move_iterator(pSub->begin()),
                              std::make_move_iterator(pSub->end()));
            m_cvWork.notify_all();
        } catch (const std::bad_alloc&) {
            m_bOutOfMemory = true;
            for (FolderTask& task : *pSub)
                Open(task);  // stopped: only gives back what the task holds
        }
        pSub->clear();
    }

    // The task's folder as a node, or null (failed or stopped). Gives back the task's holds on
    // its parent either way.
    FolderNode* Open(FolderTask& task)
    {
        FolderNode* pParent = task.pParent;
        int nFd = -1;
        if (!IsStopped()) {
            // A subfolder replaced by a link meanwhile is not followed; the measured folder is
            // (a dropped link is what the user chose).
            nFd = openat(pParent != nullptr ? pParent->nFd : m_nBaseFd, task.strName.c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY |
                             (pParent != nullptr ? O_NOFOLLOW : 0));
            const int nErrno = errno;  // before building the path can change it
            if (nFd < 0 && (pParent == nullptr || nErrno != ENOENT)) {
                // ENOENT below: the listing gave it, but it is gone, and so is what it held.
                Failed(PathOf(pParent, task.strName.c_str()), SizingError::kSystem, nErrno);
            } else if (nFd >= 0 && pParent != nullptr && task.dev != pParent->dev &&
                       IsOnPseudoFileSystem(nFd, task.dev)) {
                // A mount point below the folder; only there can the file system change.
                Failed(PathOf(pParent, task.strName.c_str()), SizingError::kPseudoFs);
                close(nFd);
                nFd = -1;
            }
        }
        if (pParent != nullptr)
            ReleaseFd(pParent);
        DIR* pDir = nFd >= 0 ? fdopendir(nFd) : nullptr;
        const int nErrno = errno;
        FolderNode* pNode = pDir != nullptr ? new (std::nothrow) FolderNode : nullptr;
        if (pNode == nullptr) {
            if (pDir != nullptr) {
                closedir(pDir);
                m_bOutOfMemory = true;
            } else if (nFd >= 0) {
                close(nFd);
                Failed(PathOf(pParent, task.strName.c_str()), SizingError::kSystem, nErrno);
            }
            ReleaseRef(pParent);
            return nullptr;
        }
        pNode->pParent = pParent;  // the task's reference on the parent passes to the node
        pNode->strName = std::move(task.strName);
        pNode->dev = task.dev;
        pNode->ino = task.ino;
        pNode->pDir = pDir;
        pNode->nFd = nFd;
        return pNode;
    }

    void ReadFolder(FolderNode* pNode, std::vector<FolderTask>* pSub, FolderChargeCounter* pCounter)
    {
        std::uint64_t liSum = 0;
        std::uint64_t liFiles = 0;
        if (m_pCharge != nullptr)
            pCounter->Clear();
        while (!IsStopped()) {
            errno = 0;
            const dirent* pEntry = readdir(pNode->pDir);
            if (pEntry == nullptr) {
                const int nErrno = errno;
                if (nErrno != 0)
                    Failed(PathOf(pNode), SizingError::kSystem, nErrno);
                break;
            }
            if (IsDotOrDotDot(pEntry->d_name))
                continue;
            // A link is what a copy of the folder holds, and the image too: the link itself, with
            // no data, never what it points to (which may be the folder again, or nothing).
            struct stat st;
            if (fstatat(pNode->nFd, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                const int nErrno = errno;
                if (nErrno != ENOENT)  // else gone since the listing: not there to count
                    Failed(PathOf(pNode, pEntry->d_name), SizingError::kSystem, nErrno);
                continue;
            }
            if (S_ISLNK(st.st_mode)) {
                if (m_pCharge != nullptr)
                    NoteLink(pNode, pEntry->d_name, pCounter);
                if (++liFiles == 4096)
                    ReportFiles(&liFiles);
                continue;
            }
            if (m_pCharge != nullptr)
                NoteEntry(pEntry->d_name, st, pCounter);
            if (S_ISDIR(st.st_mode)) {
                if (IsOnOwnPath(pNode, st.st_dev, st.st_ino))
                    Failed(PathOf(pNode, pEntry->d_name), SizingError::kCycle);
                else
                    AddSubfolder(pNode, pEntry->d_name, st, pSub);
                continue;
            }
            // A file on another device than its folder is a link or a mount of its own.
            if (st.st_dev != pNode->dev && IsFileOnPseudoFileSystem(pNode, pEntry->d_name, st)) {
                Failed(PathOf(pNode, pEntry->d_name), SizingError::kPseudoFs);
                continue;
            }
            const std::uint64_t liUnits =
                UnitsOfLength(static_cast<std::uint64_t>(st.st_size), m_nShift);
            if (liUnits >= kUnitsFailed)
                Failed(PathOf(pNode, pEntry->d_name), SizingError::kTooLarge);
            else
                liSum += liUnits;
            if (m_pCharge != nullptr && st.st_nlink > 1)
                m_pCharge->NoteSharedFile(st.st_dev, st.st_ino, liUnits);
            if (++liFiles == 4096)
                ReportFiles(&liFiles);
        }
        m_liSum.fetch_add(liSum, std::memory_order_relaxed);
        ReportFiles(&liFiles);
        if (m_pCharge != nullptr && !IsStopped()) {
            try {
                m_pCharge->Add(pCounter->Charge());
            } catch (const std::bad_alloc&) {
                m_bOutOfMemory = true;
            }
        }
        if (m_pProgress != nullptr)
            m_pProgress->liFolders.fetch_add(1, std::memory_order_relaxed);
    }

    void NoteEntry(const char* pszName, const struct stat& st, FolderChargeCounter* pCounter)
    {
        try {
            pCounter->Add(pszName, std::strlen(pszName), S_ISDIR(st.st_mode),
                          S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode),
                          static_cast<std::uint64_t>(st.st_size), nullptr,
                          !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
        } catch (const std::bad_alloc&) {
            m_bOutOfMemory = true;
        }
    }

    void NoteLink(const FolderNode* pNode, const char* pszName, FolderChargeCounter* pCounter)
    {
        char szTarget[PATH_MAX];
        const ssize_t nTarget = readlinkat(pNode->nFd, pszName, szTarget, sizeof szTarget);
        if (nTarget < 0 || static_cast<std::size_t>(nTarget) == sizeof szTarget) {
            const int nErrno = nTarget < 0 ? errno : ENAMETOOLONG;
            if (nErrno != ENOENT && nErrno != EINVAL)  // gone, or no longer a link, meanwhile
                Failed(PathOf(pNode, pszName), SizingError::kSystem, nErrno);
            return;
        }
        const std::string_view strTarget(szTarget, static_cast<std::size_t>(nTarget));
        try {
            pCounter->Add(pszName, std::strlen(pszName), false, false, 0, &strTarget);
        } catch (const std::bad_alloc&) {
            m_bOutOfMemory = true;
        }
    }

    static bool IsFileOnPseudoFileSystem(const FolderNode* pNode, const char* pszName,
                                         const struct stat& st)
    {
        const int nFd = openat(pNode->nFd, pszName, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (nFd < 0)
            return false;  // gone meanwhile: counted as it was seen
        const bool bPseudo = IsOnPseudoFileSystem(nFd, st.st_dev);
        close(nFd);
        return bPseudo;
    }

    void AddSubfolder(FolderNode* pNode, const char* pszName, const struct stat& st,
                      std::vector<FolderTask>* pSub)
    {
        try {
            pSub->push_back(FolderTask{pNode, pszName, st.st_dev, st.st_ino});
        } catch (const std::bad_alloc&) {
            m_bOutOfMemory = true;
            return;
        }
        pNode->nFdHolds.fetch_add(1, std::memory_order_relaxed);
        pNode->nRefs.fetch_add(1, std::memory_order_relaxed);
    }

    void ReportFiles(std::uint64_t* pliFiles)
    {
        if (m_pProgress != nullptr && *pliFiles != 0)
            m_pProgress->liFiles.fetch_add(*pliFiles, std::memory_order_relaxed);
        *pliFiles = 0;
    }

    const int m_nBaseFd;
    const std::string m_strPath;  // as the caller gave it
    const std::string m_strRoot;  // the same, for joining names to
    const int m_nShift;
    SizingProgress* const m_pProgress;
    ImageChargeSum* const m_pCharge;
    // Guards m_arrTasks and m_nBusy.
    std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::vector<FolderTask> m_arrTasks;  // a stack: depth first keeps few folders open
    // Workers inside Process, each counted once however many subfolders it goes on with.
    int m_nBusy = 0;
    std::atomic<bool> m_bFailed{false};
    std::atomic<bool> m_bOutOfMemory{false};
    std::atomic<std::uint64_t> m_liSum{0};
    // Guards m_failure while the threads run; Failure() reads it without the lock and is for after
    // Run.
    std::mutex m_mtxFailure;
    SizingFailure m_failure;
};

}  // namespace

std::uint32_t WalkFolderUnits(int nBaseFd, const std::string& strName, const std::string& strPath,
                              dev_t dev, ino_t ino, int nShift, SizingProgress* pProgress,
                              int nThreads, SizingFailure* pFailure, ImageChargeSum* pCharge)
{
    FolderWalk walk(nBaseFd, strPath, nShift, pProgress, pCharge);
    FolderTask root;
    root.strName = strName;
    root.dev = dev;
    root.ino = ino;
    const std::uint32_t dwUnits = walk.Run(std::move(root), nThreads);
    if (pFailure != nullptr && dwUnits == kUnitsFailed)
        *pFailure = walk.Failure();
    return dwUnits;
}
