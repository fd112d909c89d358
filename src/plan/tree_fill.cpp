#include "plan/tree_fill.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kSwapSteps = 64;
constexpr std::size_t kSwapCandidates = 32;  // the smallest placed nodes that may give way

class DiscFill {
public:
    DiscFill(PieceTree& tree, std::uint64_t liTarget, std::uint64_t liSlack, TreeSource* pSource)
        : m_tree(tree), m_liTarget(liTarget), m_liSlack(liSlack), m_pSource(pSource)
    {
    }

    TreeFillResult Run(const std::vector<int>& arrPool, std::uint64_t liForced,
                       WorkControl* pControl)
    {
        TreeFillResult result;
        m_arrPool = arrPool;
        SortPool(m_arrPool);
        m_arrOpened.assign(static_cast<std::size_t>(m_tree.Count()), -1);
        for (int nDisc = 0; !m_arrPool.empty() || (nDisc == 0 && liForced > 0); ++nDisc) {
            if (IsCancelled(pControl)) {
                result.eStatus = FillStatus::kCancelled;
                return result;
            }
            FilledDisc disc;
            disc.liTotal = nDisc == 0 ? liForced : 0;
            m_pControl = pControl;
            if (!FillOne(nDisc, disc, result.strError)) {
                result.eStatus = m_bCancelled ? FillStatus::kCancelled : FillStatus::kSplitFailed;
                return result;
            }
            std::sort(disc.arrNodes.begin(), disc.arrNodes.end());
            Recount(nDisc == 0 ? liForced : 0, disc);
            result.arrDiscs.push_back(std::move(disc));
        }
        return result;
    }

private:
    std::uint64_t Size(int n) const { return m_tree.At(n).liSize; }

    // Largest first; of equal sizes the earlier node.
    void SortPool(std::vector<int>& arr) const
    {
        std::sort(arr.begin(), arr.end(),
                  [this](int a, int b) { return Size(a) != Size(b) ? Size(a) > Size(b) : a < b; });
    }

    // What placing the node on disc nDisc adds: its size and the overheads of the split folders
    // above it that the disc does not hold yet.
    std::uint64_t Cost(int nNode, int nDisc) const
    {
        std::uint64_t li = Size(nNode);
        for (int p = m_tree.At(nNode).nParent; p != kNoNode; p = m_tree.At(p).nParent) {
            if (m_arrOpened[static_cast<std::size_t>(p)] == nDisc)
                break;  // the folders above it are on the disc too
            li += m_tree.At(p).liOverhead;
        }
        return li;
    }

    void Place(int nNode, int nDisc, FilledDisc& disc, std::uint64_t liCost)
    {
        disc.arrNodes.push_back(nNode);
        disc.liTotal += liCost;
        for (int p = m_tree.At(nNode).nParent; p != kNoNode; p = m_tree.At(p).nParent) {
            if (m_arrOpened[static_cast<std::size_t>(p)] == nDisc)
                break;
            m_arrOpened[static_cast<std::size_t>(p)] = nDisc;
        }
    }

    // One sweep over the pool from the largest: each node that fits what is left is taken.
    void Sweep(int nDisc, FilledDisc& disc)
    {
        std::size_t nKept = 0;
        for (std::size_t i = 0; i < m_arrPool.size(); ++i) {
            const int n = m_arrPool[i];
            const std::uint64_t liRoom = m_liTarget - disc.liTotal;
            if (Size(n) <= liRoom) {
                const std::uint64_t liCost = Cost(n, nDisc);
                if (liCost <= liRoom) {
                    Place(n, nDisc, disc, liCost);
                    continue;
                }
            }
            m_arrPool[nKept++] = n;
        }
        m_arrPool.resize(nKept);
    }

    // The total anew, each split folder's overhead once: a swap may have taken the last node below
    // one away.
    void Recount(std::uint64_t liForced, FilledDisc& disc)
    {
        const int nMark = -2 - static_cast<int>(m_nRecounts++);
        disc.liTotal = liForced;
        for (int n : disc.arrNodes) {
            disc.liTotal += Size(n);
            for (int p = m_tree.At(n).nParent;
                 p != kNoNode && m_arrOpened[static_cast<std::size_t>(p)] != nMark;
                 p = m_tree.At(p).nParent) {
                m_arrOpened[static_cast<std::size_t>(p)] = nMark;
                disc.liTotal += m_tree.At(p).liOverhead;
            }
        }
    }

    // The fullest one or two waiting nodes within liRoom (indices into the pool, or npos), and
    // their size.
    std::uint64_t BestPair(std::uint64_t liRoom, std::size_t& nFirst, std::size_t& nSecond) const
    {
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        nFirst = nSecond = kNone;
        // The pool falls: from the first node that fits alone, pair the large with the small.
        std::size_t lo =
            static_cast<std::size_t>(std::partition_point(m_arrPool.begin(), m_arrPool.end(),
                                                          [&](int n) { return Size(n) > liRoom; }) -
                                     m_arrPool.begin());
        if (lo == m_arrPool.size())
            return 0;
        std::uint64_t liBest = Size(m_arrPool[lo]);
        nFirst = lo;
        std::size_t hi = m_arrPool.size() - 1;
        while (lo < hi) {
            const std::uint64_t li = Size(m_arrPool[lo]) + Size(m_arrPool[hi]);
            if (li > liRoom) {
                ++lo;
                continue;
            }
            if (li > liBest) {
                liBest = li;
                nFirst = lo;
                nSecond = hi;
            }
            --hi;
        }
        return liBest;
    }

    // Nothing waiting fits the room: one of the smallest placed nodes gives way to the one
    // or two waiting ones that fill its place and the room best, the largest gain first, while
    // the disc is short.
    void Swap(int nDisc, FilledDisc& disc)
    {
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        for (int nStep = 0; nStep < kSwapSteps && m_liTarget - disc.liTotal > m_liSlack; ++nStep) {
            const std::uint64_t liRoom = m_liTarget - disc.liTotal;
            std::uint64_t liBest = 0;
            std::size_t nOut = 0, nIn1 = kNone, nIn2 = kNone;
            std::vector<std::size_t> arrOrder(disc.arrNodes.size());
            for (std::size_t i = 0; i < arrOrder.size(); ++i)
                arrOrder[i] = i;
            const std::size_t nLook = std::min(arrOrder.size(), kSwapCandidates);
            std::partial_sort(arrOrder.begin(),
                              arrOrder.begin() + static_cast<std::ptrdiff_t>(nLook), arrOrder.end(),
                              [&](std::size_t a, std::size_t b) {
                                  return Size(disc.arrNodes[a]) < Size(disc.arrNodes[b]);
                              });
            for (std::size_t k = 0; k < nLook; ++k) {
                const std::uint64_t liOut = Size(disc.arrNodes[arrOrder[k]]);
                std::size_t n1 = kNone, n2 = kNone;
                const std::uint64_t liIn = BestPair(liOut + liRoom, n1, n2);
                if (liIn > liOut && liIn - liOut > liBest) {
                    liBest = liIn - liOut;
                    nOut = arrOrder[k];
                    nIn1 = n1;
                    nIn2 = n2;
                }
            }
            if (liBest == 0)
                return;
            const int nPlaced = disc.arrNodes[nOut];
            std::vector<int> arrIn{m_arrPool[nIn1]};
            if (nIn2 != kNone)
                arrIn.push_back(m_arrPool[nIn2]);
            disc.arrNodes.erase(disc.arrNodes.begin() + static_cast<std::ptrdiff_t>(nOut));
            disc.liTotal -= Size(nPlaced);  // its folders' overheads stay: the recount settles them
            std::uint64_t liCost = 0;
            for (int n : arrIn)
                liCost += Cost(n, nDisc);
            if (liCost > m_liTarget - disc.liTotal) {  // the folders' overheads do not let it
                disc.arrNodes.push_back(nPlaced);
                disc.liTotal += Size(nPlaced);
                return;
            }
            for (int n : arrIn)
                Place(n, nDisc, disc, Cost(n, nDisc));
            if (nIn2 != kNone)
                m_arrPool.erase(m_arrPool.begin() + static_cast<std::ptrdiff_t>(nIn2));
            m_arrPool.erase(m_arrPool.begin() + static_cast<std::ptrdiff_t>(nIn1));
            const auto at =
                std::lower_bound(m_arrPool.begin(), m_arrPool.end(), nPlaced, [this](int a, int b) {
                    return Size(a) != Size(b) ? Size(a) > Size(b) : a < b;
                });
            m_arrPool.insert(at, nPlaced);
        }
    }

    bool FillOne(int nDisc, FilledDisc& disc, std::string& strError)
    {
        for (;;) {
            Sweep(nDisc, disc);
            if (m_pSource == nullptr || m_arrPool.empty() || m_liTarget - disc.liTotal <= m_liSlack)
                return true;
            Swap(nDisc, disc);  // what waits may fill the disc without a folder more split
            if (m_liTarget - disc.liTotal <= m_liSlack)
                return true;
            // The smallest folder waiting: it is larger than the room, and its entries may fill it.
            int nFolder = -1;
            for (std::size_t i = m_arrPool.size(); i-- > 0;)
                if (m_tree.At(m_arrPool[i]).bFolder) {
                    nFolder = static_cast<int>(i);
                    break;
                }
            if (nFolder < 0)
                return true;
            const int nNode = m_arrPool[static_cast<std::size_t>(nFolder)];
            m_bCancelled = IsCancelled(m_pControl);  // a listing may take long: between them
            if (m_bCancelled || !m_tree.Split(nNode, *m_pSource, strError))
                return false;
            m_arrPool.erase(m_arrPool.begin() + nFolder);
            const PieceTree::Node& split = m_tree.At(nNode);
            std::vector<int> arrNew;
            for (int c = 0; c < split.nChildren; ++c)
                (m_tree.At(split.nFirstChild + c).bLink ? m_arrLinks : arrNew)
                    .push_back(split.nFirstChild + c);
            SortPool(arrNew);
            const std::size_t nOld = m_arrPool.size();
            m_arrPool.insert(m_arrPool.end(), arrNew.begin(), arrNew.end());
            std::inplace_merge(
                m_arrPool.begin(), m_arrPool.begin() + static_cast<std::ptrdiff_t>(nOld),
                m_arrPool.end(),
                [this](int a, int b) { return Size(a) != Size(b) ? Size(a) > Size(b) : a < b; });
            m_arrOpened.resize(static_cast<std::size_t>(m_tree.Count()), -1);
        }
    }

    PieceTree& m_tree;
    const std::uint64_t m_liTarget;
    const std::uint64_t m_liSlack;
    TreeSource* m_pSource;
    std::vector<int> m_arrPool;  // waiting, largest first
public:
    std::vector<int> m_arrLinks;  // found in the folders split: placed nowhere
private:
    std::vector<int>
        m_arrOpened;  // per node: the last disc that holds part of it (or a recount's mark)
    std::size_t m_nRecounts = 0;
    WorkControl* m_pControl = nullptr;
    bool m_bCancelled = false;
};

}  // namespace

TreeFillResult FillDiscs(PieceTree& tree, const std::vector<int>& arrPool, std::uint64_t liForced,
                         std::uint64_t liTarget, std::uint64_t liSlack, TreeSource* pSource,
                         WorkControl* pControl)
{
    try {
        DiscFill fill(tree, liTarget, liSlack, pSource);
        TreeFillResult result = fill.Run(arrPool, liForced, pControl);
        result.arrLinks = std::move(fill.m_arrLinks);
        return result;
    } catch (const std::bad_alloc&) {
        TreeFillResult result;
        result.eStatus = FillStatus::kSplitFailed;
        result.strError = "out of memory";
        return result;
    }
}

std::uint64_t SizeWithFolders(const PieceTree& tree, int nNode)
{
    std::uint64_t li = tree.At(nNode).liSize;
    for (int p = tree.At(nNode).nParent; p != kNoNode; p = tree.At(p).nParent)
        li += tree.At(p).liOverhead;
    return li;
}
