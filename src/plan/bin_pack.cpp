#include "plan/bin_pack.h"

#include <algorithm>
#include <utility>

#include "search/best_fill.h"

bool PackBudget::Spend(std::uint64_t liUnits)
{
    if (m_bStopped)
        return false;
    m_liSinceLook += liUnits;
    if (m_liSinceLook >= (1u << 16)) {
        m_liSinceLook = 0;
        m_bCancelled = IsCancelled(m_pControl);
    }
    if (m_bCancelled || liUnits > m_liLeft) {
        m_bStopped = true;
        m_liLeft = 0;
        return false;
    }
    m_liLeft -= liUnits;
    return true;
}

int DiscLowerBound(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap)
{
    auto CeilDiv = [liCap](std::uint64_t a) { return static_cast<int>((a + liCap - 1) / liCap); };
    std::uint64_t liTotal = 0;
    for (std::uint64_t s : arrSizes)
        liTotal += s;
    int nBest = CeilDiv(liTotal);
    // For a threshold a at most half the capacity: items above cap - a share a disc with
    // nothing of size a or more, items above half share it with no other large one, and the
    // items from a to half the capacity need whatever room the large ones leave, and more.
    std::vector<std::uint64_t> arrAlpha{0};
    for (std::uint64_t s : arrSizes)
        if (2 * s <= liCap)
            arrAlpha.push_back(s);
    arrAlpha.erase(std::unique(arrAlpha.begin(), arrAlpha.end()), arrAlpha.end());
    for (std::uint64_t a : arrAlpha) {
        int nBig = 0, nMid = 0;
        std::uint64_t liMid = 0, liSmall = 0;
        for (std::uint64_t s : arrSizes) {
            if (s > liCap - a) {
                ++nBig;
            } else if (2 * s > liCap) {
                ++nMid;
                liMid += s;
            } else if (s >= a) {
                liSmall += s;
            }
        }
        const std::uint64_t liFree = static_cast<std::uint64_t>(nMid) * liCap - liMid;
        const int n = nBig + nMid + (liSmall > liFree ? CeilDiv(liSmall - liFree) : 0);
        nBest = std::max(nBest, n);
    }
    return nBest;
}

int FirstFitDecreasing(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap,
                       std::vector<int>& arrDisc)
{
    std::vector<std::uint64_t> arrRoom;
    arrDisc.assign(arrSizes.size(), -1);
    for (std::size_t i = 0; i < arrSizes.size(); ++i) {
        std::size_t b = 0;
        while (b < arrRoom.size() && arrRoom[b] < arrSizes[i])
            ++b;
        if (b == arrRoom.size())
            arrRoom.push_back(liCap);
        arrRoom[b] -= arrSizes[i];
        arrDisc[i] = static_cast<int>(b);
    }
    return static_cast<int>(arrRoom.size());
}

namespace {

// Each item into the disc it leaves least room in, among the nDiscs.
bool BestFitDecreasing(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap, int nDiscs,
                       std::vector<int>& arrDisc)
{
    std::vector<std::uint64_t> arrRoom(static_cast<std::size_t>(nDiscs), liCap);
    arrDisc.assign(arrSizes.size(), -1);
    for (std::size_t i = 0; i < arrSizes.size(); ++i) {
        int nBest = -1;
        for (int b = 0; b < nDiscs; ++b)
            if (arrRoom[static_cast<std::size_t>(b)] >= arrSizes[i] &&
                (nBest < 0 ||
                 arrRoom[static_cast<std::size_t>(b)] < arrRoom[static_cast<std::size_t>(nBest)]))
                nBest = b;
        if (nBest < 0)
            return false;
        arrRoom[static_cast<std::size_t>(nBest)] -= arrSizes[i];
        arrDisc[i] = nBest;
    }
    return true;
}

// Depth first, one item after the other from the largest: the item goes into each disc with a
// room not tried yet for it (discs of equal room are alike for what follows), the tightest
// first. An item that fills a disc exactly goes there alone: any packing can be changed into one
// that does so. A branch ends when the rooms that the smallest item still fits do not hold the
// items left.
class PackSearch {
public:
    PackSearch(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap, int nDiscs,
               PackBudget& budget)
        : m_arrSizes(arrSizes), m_n(static_cast<int>(arrSizes.size())),
          m_arrRoom(static_cast<std::size_t>(nDiscs), liCap), m_budget(budget),
          m_arrTail(arrSizes.size() + 1, 0), m_arrDisc(arrSizes.size(), -1)
    {
        for (int i = m_n - 1; i >= 0; --i)
            m_arrTail[static_cast<std::size_t>(i)] =
                m_arrTail[static_cast<std::size_t>(i) + 1] + Size(i);
    }

    PackAnswer Run(std::vector<int>& arrDisc)
    {
        if (Visit(0)) {
            arrDisc = m_arrDisc;
            return PackAnswer::kYes;
        }
        return m_bOut ? PackAnswer::kUnknown : PackAnswer::kNo;
    }

private:
    std::uint64_t Size(int i) const { return m_arrSizes[static_cast<std::size_t>(i)]; }

    bool Place(int i, std::size_t b)
    {
        m_arrRoom[b] -= Size(i);
        m_arrDisc[static_cast<std::size_t>(i)] = static_cast<int>(b);
        const bool bDone = Visit(i + 1);
        m_arrRoom[b] += Size(i);
        return bDone;
    }

    bool Visit(int i)
    {
        if (i == m_n)
            return true;
        if (!m_budget.Spend(m_arrRoom.size())) {
            m_bOut = true;
            return false;
        }
        const std::uint64_t s = Size(i);
        const std::uint64_t liSmallest = Size(m_n - 1);
        std::uint64_t liUsable = 0;
        for (std::uint64_t r : m_arrRoom)
            if (r >= liSmallest)
                liUsable += r;
        if (liUsable < m_arrTail[static_cast<std::size_t>(i)])
            return false;
        std::vector<std::pair<std::uint64_t, std::size_t>> arrTry;
        for (std::size_t b = 0; b < m_arrRoom.size(); ++b) {
            if (m_arrRoom[b] == s)
                return Place(i, b);
            if (m_arrRoom[b] > s)
                arrTry.emplace_back(m_arrRoom[b], b);
        }
        std::sort(arrTry.begin(), arrTry.end());
        for (std::size_t k = 0; k < arrTry.size(); ++k) {
            if (k > 0 && arrTry[k].first == arrTry[k - 1].first)
                continue;
            if (Place(i, arrTry[k].second))
                return true;
            if (m_bOut)
                return false;
        }
        return false;
    }

    const std::vector<std::uint64_t>& m_arrSizes;
    const int m_n;
    std::vector<std::uint64_t> m_arrRoom;
    PackBudget& m_budget;
    std::vector<std::uint64_t> m_arrTail;
    std::vector<int> m_arrDisc;
    bool m_bOut = false;
};

// Two discs, exactly: the fullest first disc leaves the least for the second.
PackAnswer PackIntoTwo(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap,
                       PackBudget& budget, std::vector<int>& arrDisc)
{
    if (!budget.Spend(2 * arrSizes.size() * (liCap / 64 + 1)))
        return PackAnswer::kUnknown;
    const std::vector<std::uint32_t> arrNarrow(arrSizes.begin(), arrSizes.end());
    const BestFillResult best = FindBestFill(arrNarrow, 0, static_cast<std::uint32_t>(liCap));
    if (!best.bExact)
        return PackAnswer::kUnknown;
    std::uint64_t liTotal = 0;
    for (std::uint64_t s : arrSizes)
        liTotal += s;
    if (liTotal - best.liTotal > liCap)
        return PackAnswer::kNo;
    arrDisc.assign(arrSizes.size(), 1);
    for (int p : best.arrPos)
        arrDisc[static_cast<std::size_t>(p)] = 0;
    return PackAnswer::kYes;
}

}  // namespace

PackAnswer PackIntoDiscs(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liCap,
                         int nDiscs, PackBudget& budget, std::vector<int>& arrDisc)
{
    if (arrSizes.empty()) {
        arrDisc.clear();
        return PackAnswer::kYes;
    }
    if (nDiscs <= 0 || DiscLowerBound(arrSizes, liCap) > nDiscs)
        return PackAnswer::kNo;
    if (FirstFitDecreasing(arrSizes, liCap, arrDisc) <= nDiscs)
        return PackAnswer::kYes;
    const int nUsed = std::min(nDiscs, static_cast<int>(arrSizes.size()));
    if (BestFitDecreasing(arrSizes, liCap, nUsed, arrDisc))
        return PackAnswer::kYes;
    if (nUsed == 2 && liCap <= kBestFillExactTarget)
        return PackIntoTwo(arrSizes, liCap, budget, arrDisc);
    return PackSearch(arrSizes, liCap, nUsed, budget).Run(arrDisc);
}
