#include "search/best_fill.h"

#include <algorithm>
#include <cmath>

#include "search/sum_bitset.h"

namespace {

std::uint64_t ForcedSum(const std::vector<std::uint32_t>& arrSizes, int nFixed)
{
    std::uint64_t liSum = 0;
    for (int p = 0; p < nFixed; ++p)
        liSum += arrSizes[static_cast<std::size_t>(p)];
    return liSum;
}

BestFillResult ForcedAlone(int nFixed, std::uint64_t liForced, bool bExact)
{
    BestFillResult r{nFixed > 0, bExact, liForced, {}};
    for (int p = 0; p < nFixed; ++p)
        r.arrPos.push_back(p);
    return r;
}

// Exact. reach(q) = the sums the unforced items from the q-th on reach (q = 0 .. nFree, with
// reach(nFree) = {0}). The first combination in the search's order takes, position by
// position, the earliest item after which the rest of the sum is still reachable from the later
// items. The sets are kept at every k-th q and the ones in between made again from the next
// kept one when the walk enters their block, so memory stays at about 2 sqrt(n) sets.
// Returns false when the memory cannot be had; a cancelled fill returns true with bCancelled.
bool SubsetSumFill(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint64_t liRoom,
                   BestFillResult& r, WorkControl* pControl)
{
    const int n = static_cast<int>(arrSizes.size());
    const int nFree = n - nFixed;
    const int k = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nFree)))));
    const std::size_t nBits = static_cast<std::size_t>(liRoom) + 1;
    auto FreeSize = [&](int q) {
        return static_cast<std::uint64_t>(arrSizes[static_cast<std::size_t>(nFixed + q)]);
    };

    std::vector<SumBitset> arrKept(static_cast<std::size_t>(nFree / k + 1));  // reach(j k)
    SumBitset build;
    if (!build.Init(nBits))
        return false;
    build.Set(0);
    // Progress: one step per item of the building pass and one per item of the walk.
    const auto liSteps = static_cast<std::uint64_t>(2 * nFree + 1);
    auto Stopped = [&](int nStep) {
        if (pControl == nullptr)
            return false;
        pControl->SetProgress(static_cast<std::uint64_t>(nStep), liSteps);
        if (!pControl->IsCancelled())
            return false;
        r = BestFillResult{false, false, 0, {}, true};
        return true;
    };
    for (int q = nFree; q >= 0; --q) {
        if (Stopped(nFree - q))
            return true;
        if (q < nFree)
            build.AddItem(FreeSize(q));
        if (q % k == 0) {
            SumBitset& kept = arrKept[static_cast<std::size_t>(q / k)];
            if (!kept.Init(nBits))
                return false;
            kept.CopyFrom(build);
        }
    }
    std::uint64_t liLeft = static_cast<std::uint64_t>(arrKept[0].Highest());
    r.liTotal += liLeft;

    std::vector<SumBitset> arrBlock(static_cast<std::size_t>(k));  // reach(j k + 1 .. j k + k)
    for (SumBitset& slot : arrBlock)
        if (!slot.Init(nBits))
            return false;
    int nBlock = -1;
    for (int q = 0; q < nFree && liLeft != 0; ++q) {
        if (FreeSize(q) > liLeft)
            continue;
        if (Stopped(nFree + 1 + q))
            return true;
        // Is the rest reachable from the items after this one, reach(q + 1)?
        const int j = q / k;  // q + 1 lies in (j k, j k + k]
        if (j != nBlock) {
            const int nHigh = std::min(j * k + k, nFree);
            if (nHigh == j * k + k) {
                build.CopyFrom(arrKept[static_cast<std::size_t>(j + 1)]);
            } else {
                build.Clear();
                build.Set(0);
            }
            for (int t = nHigh; t > j * k; --t) {
                arrBlock[static_cast<std::size_t>(t - j * k - 1)].CopyFrom(build);
                build.AddItem(FreeSize(t - 1));
            }
            nBlock = j;
        }
        if (arrBlock[static_cast<std::size_t>(q - j * k)].Test(liLeft - FreeSize(q))) {
            r.arrPos.push_back(nFixed + q);
            liLeft -= FreeSize(q);
        }
    }
    return true;
}

// Depth first, taking an item before leaving it out, so combinations come in the search's order;
// a branch is cut when even all the items after it cannot beat the best total so far. Only a
// strictly better total replaces the best, which keeps the first of the equally good ones.
class BranchAndBound {
public:
    BranchAndBound(const std::vector<std::uint32_t>& arrSizes, int nFixed, std::uint64_t liRoom,
                   std::chrono::milliseconds budget, WorkControl* pControl)
        : m_arrSizes(arrSizes), m_nFixed(nFixed), m_liRoom(liRoom),
          m_start(std::chrono::steady_clock::now()), m_deadline(m_start + budget),
          m_pControl(pControl), m_liTail(arrSizes.size() + 1, 0)
    {
        for (std::size_t p = arrSizes.size(); p-- > 0;)
            m_liTail[p] = m_liTail[p + 1] + arrSizes[p];
    }

    // True when it ran to its end or reached the room exactly: the best is then proven.
    bool Run()
    {
        Visit(static_cast<std::size_t>(m_nFixed), 0);
        return !m_bOutOfTime;
    }
    std::uint64_t m_liBest = 0;
    std::vector<int> m_arrBest;
    bool m_bCancelled = false;

private:
    // Progress is the share of the time budget spent: how long the rest takes is not known.
    bool OutOfTime()
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_pControl != nullptr) {
            m_pControl->SetProgress(static_cast<std::uint64_t>((now - m_start).count()),
                                    static_cast<std::uint64_t>((m_deadline - m_start).count()));
            m_bCancelled = m_pControl->IsCancelled();
        }
        return m_bCancelled || now >= m_deadline;
    }

    void Visit(std::size_t p, std::uint64_t liSum)
    {
        if (liSum > m_liBest) {
            m_liBest = liSum;
            m_arrBest = m_arrCur;
        }
        if (m_liBest == m_liRoom || m_bOutOfTime)
            return;
        if ((++m_nNodes & 0xFFFF) == 0 && OutOfTime()) {
            m_bOutOfTime = true;
            return;
        }
        for (; p < m_arrSizes.size(); ++p) {
            if (liSum + m_liTail[p] <= m_liBest)
                return;
            const std::uint64_t liSize = m_arrSizes[p];
            if (liSum + liSize > m_liRoom)
                continue;
            m_arrCur.push_back(static_cast<int>(p));
            Visit(p + 1, liSum + liSize);
            m_arrCur.pop_back();
            if (m_liBest == m_liRoom || m_bOutOfTime)
                return;
        }
    }

    const std::vector<std::uint32_t>& m_arrSizes;
    const int m_nFixed;
    const std::uint64_t m_liRoom;
    const std::chrono::steady_clock::time_point m_start;
    const std::chrono::steady_clock::time_point m_deadline;
    WorkControl* const m_pControl;
    std::vector<std::uint64_t> m_liTail;
    std::vector<int> m_arrCur;
    std::uint64_t m_nNodes = 0;
    bool m_bOutOfTime = false;
};

}  // namespace

BestFillResult BranchAndBoundFill(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                                  std::uint32_t dwTarget, std::chrono::milliseconds budget,
                                  WorkControl* pControl)
{
    const std::uint64_t liForced = ForcedSum(arrSizes, nFixed);
    BranchAndBound bb(arrSizes, nFixed, dwTarget - liForced, budget, pControl);
    const bool bProven = bb.Run();
    if (bb.m_bCancelled)
        return {false, false, 0, {}, true};
    BestFillResult r = ForcedAlone(nFixed, liForced, bProven);
    r.liTotal += bb.m_liBest;
    r.arrPos.insert(r.arrPos.end(), bb.m_arrBest.begin(), bb.m_arrBest.end());
    r.bFound = !r.arrPos.empty();
    return r;
}

BestFillResult FindBestFill(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                            std::uint32_t dwTarget, std::chrono::milliseconds budget,
                            WorkControl* pControl)
{
    const std::uint64_t liForced = ForcedSum(arrSizes, nFixed);
    if (liForced > dwTarget)
        return {false, true, 0, {}};
    if (dwTarget <= kBestFillExactTarget) {
        BestFillResult r = ForcedAlone(nFixed, liForced, true);
        if (SubsetSumFill(arrSizes, nFixed, dwTarget - liForced, r, pControl)) {
            r.bFound = !r.arrPos.empty();
            return r;
        }
        // No memory for the sums: the branch and bound still gives an answer, marked as such.
    }
    return BranchAndBoundFill(arrSizes, nFixed, dwTarget, budget, pControl);
}
