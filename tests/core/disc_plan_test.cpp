#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "plan/disc_plan.h"
#include "plan_baselines.h"

namespace {

struct Table {
    std::vector<std::uint32_t> arrSizes;  // search order: forced first, then largest first
    int nFixed;
    std::uint32_t dwTarget;
};

Table MakeTable(std::mt19937& rng, int nMin, int nMax, std::uint32_t dwTarget, std::uint32_t dwLow,
                std::uint32_t dwHigh, int nMaxFixed)
{
    Table t{{}, 0, dwTarget};
    const int n = nMin + static_cast<int>(rng() % static_cast<unsigned>(nMax - nMin + 1));
    for (int k = 0; k < n; ++k)
        t.arrSizes.push_back(dwLow + rng() % (dwHigh - dwLow + 1));
    if (nMaxFixed > 0) {
        t.nFixed = std::min(n, static_cast<int>(rng() % static_cast<unsigned>(nMaxFixed + 1)));
        // Forced items that fit together on one disc.
        std::uint64_t liForced = 0;
        for (int p = 0; p < t.nFixed; ++p) {
            liForced += t.arrSizes[static_cast<std::size_t>(p)];
            if (liForced > dwTarget) {
                t.nFixed = p;
                break;
            }
        }
    }
    std::sort(t.arrSizes.begin() + t.nFixed, t.arrSizes.end(), std::greater<>());
    return t;
}

// The plan is a plan: every item that fits on exactly one disc, the forced ones on disc 0, no disc
// over the target, totals right, positions increasing; the ones too large left out.
void ExpectValid(const Table& t, const DiscPlan& plan)
{
    ASSERT_EQ(plan.eStatus, PlanStatus::kOk);
    std::vector<int> arrSeen(t.arrSizes.size(), 0);
    std::uint64_t liAll = 0;
    for (std::size_t d = 0; d < plan.arrDiscs.size(); ++d) {
        const PlanDisc& disc = plan.arrDiscs[d];
        ASSERT_FALSE(disc.arrPos.empty());
        ASSERT_TRUE(std::is_sorted(disc.arrPos.begin(), disc.arrPos.end()));
        std::uint64_t liSum = 0;
        for (int p : disc.arrPos) {
            ++arrSeen[static_cast<std::size_t>(p)];
            liSum += t.arrSizes[static_cast<std::size_t>(p)];
            if (p < t.nFixed) {
                ASSERT_EQ(d, 0u) << "forced item " << p << " off the first disc";
            }
        }
        ASSERT_EQ(liSum, disc.liTotal);
        ASSERT_LE(liSum, t.dwTarget);
        liAll += liSum;
    }
    for (int p : plan.arrLeftOut)
        ++arrSeen[static_cast<std::size_t>(p)];
    for (std::size_t p = 0; p < t.arrSizes.size(); ++p) {
        ASSERT_EQ(arrSeen[p], 1) << "item " << p;
        const bool bLeftOut =
            std::find(plan.arrLeftOut.begin(), plan.arrLeftOut.end(), p) != plan.arrLeftOut.end();
        ASSERT_EQ(bLeftOut, t.arrSizes[p] > t.dwTarget) << "item " << p;
    }
    ASSERT_EQ(plan.nBound, static_cast<int>((liAll + t.dwTarget - 1) / t.dwTarget));
}

// The plan by exhaustion, over subsets as bit masks of the items that fit: the fewest discs
// (the forced items together), then disc after disc the fullest set after which the rest still
// packs on the discs left, of equally full ones the first in the search's order.
std::vector<PlanDisc> BruteForcePlan(const Table& t)
{
    std::vector<int> arrItems;
    for (int p = 0; p < static_cast<int>(t.arrSizes.size()); ++p)
        if (t.arrSizes[static_cast<std::size_t>(p)] <= t.dwTarget)
            arrItems.push_back(p);
    const unsigned nMasks = 1u << arrItems.size();
    std::vector<std::uint64_t> arrSum(nMasks, 0);
    for (unsigned m = 1; m < nMasks; ++m) {
        const unsigned nLow = static_cast<unsigned>(__builtin_ctz(m));
        arrSum[m] = arrSum[m & (m - 1)] + t.arrSizes[static_cast<std::size_t>(arrItems[nLow])];
    }
    // arrLeast[m]: the fewest discs that hold the items of m.
    std::vector<int> arrLeast(nMasks, 1000);
    arrLeast[0] = 0;
    for (unsigned m = 1; m < nMasks; ++m) {
        const unsigned nLowBit = m & (~m + 1);
        for (unsigned s = m; s != 0; s = (s - 1) & m)
            if ((s & nLowBit) != 0 && arrSum[s] <= t.dwTarget)
                arrLeast[m] = std::min(arrLeast[m], 1 + arrLeast[m & ~s]);
    }
    unsigned nForced = 0;
    for (std::size_t j = 0; j < arrItems.size(); ++j)
        if (arrItems[j] < t.nFixed)
            nForced |= 1u << j;
    auto Positions = [&](unsigned m) {
        std::vector<int> arr;
        for (std::size_t j = 0; j < arrItems.size(); ++j)
            if ((m >> j & 1) != 0)
                arr.push_back(arrItems[j]);
        return arr;
    };
    std::vector<PlanDisc> arrPlan;
    unsigned nLeft = nMasks - 1;
    // With forced items the number of discs is the best over their first disc.
    int nDiscs = arrLeast[nLeft];
    if (nForced != 0) {
        nDiscs = 1000;
        for (unsigned s = nLeft; s != 0; s = (s - 1) & nLeft)
            if ((s & nForced) == nForced && arrSum[s] <= t.dwTarget)
                nDiscs = std::min(nDiscs, 1 + arrLeast[nLeft & ~s]);
    }
    for (int k = 0; nLeft != 0; ++k) {
        unsigned nBest = 0;
        for (unsigned s = nLeft; s != 0; s = (s - 1) & nLeft) {
            if (arrSum[s] > t.dwTarget || arrLeast[nLeft & ~s] > nDiscs - k - 1)
                continue;
            if (k == 0 && (s & nForced) != nForced)
                continue;
            if (nBest == 0 || arrSum[s] > arrSum[nBest] ||
                (arrSum[s] == arrSum[nBest] && Positions(s) < Positions(nBest)))
                nBest = s;
        }
        PlanDisc disc;
        disc.liTotal = arrSum[nBest];
        disc.arrPos = Positions(nBest);
        arrPlan.push_back(disc);
        nLeft &= ~nBest;
    }
    return arrPlan;
}

TEST(DiscPlan, SmallTablesAgreeWithEverySplit)
{
    std::mt19937 rng(4242);
    for (int nTable = 0; nTable < 1500; ++nTable) {
        const std::uint32_t dwTarget = nTable % 2 ? 20 : 1000;
        const Table t =
            MakeTable(rng, 1, 9, dwTarget, 1, dwTarget + dwTarget / 8, nTable % 3 == 0 ? 3 : 0);
        testing::Message msg;
        for (std::uint32_t s : t.arrSizes)
            msg << s << ",";
        SCOPED_TRACE(msg << " forced " << t.nFixed << " target " << t.dwTarget << " table "
                         << nTable);
        const DiscPlan plan = MakeDiscPlan(t.arrSizes, t.nFixed, t.dwTarget);
        ExpectValid(t, plan);
        ASSERT_TRUE(plan.bLeast);
        ASSERT_TRUE(plan.bFillsProven);
        const std::vector<PlanDisc> expected = BruteForcePlan(t);
        ASSERT_EQ(plan.arrDiscs.size(), expected.size());
        for (std::size_t d = 0; d < expected.size(); ++d) {
            ASSERT_EQ(plan.arrDiscs[d].liTotal, expected[d].liTotal) << "disc " << d;
            ASSERT_EQ(plan.arrDiscs[d].arrPos, expected[d].arrPos) << "disc " << d;
        }
    }
}

TEST(DiscPlan, LargeTablesBeatBothGreedyPlans)
{
    // Sizes from tiny to near the target, from many small ones to few large ones; a third
    // with forced items.
    struct Shape {
        std::uint32_t dwLow, dwHigh;
    };
    const Shape kShapes[] = {{1, 1000}, {200, 700}, {300, 600}, {1, 120}, {450, 1000}, {250, 520}};
    std::mt19937 rng(77);
    for (int nTable = 0; nTable < 60; ++nTable) {
        const Shape& shape = kShapes[nTable % 6];
        const Table t =
            MakeTable(rng, 20, 254, 1000, shape.dwLow, shape.dwHigh, nTable % 3 == 0 ? 4 : 0);
        SCOPED_TRACE(testing::Message() << "table " << nTable << " of " << t.arrSizes.size());
        const DiscPlan plan = MakeDiscPlan(t.arrSizes, t.nFixed, t.dwTarget, nullptr, 1u << 22);
        ExpectValid(t, plan);
        const int nDiscs = static_cast<int>(plan.arrDiscs.size());
        ASSERT_LE(nDiscs, FirstFitDecreasingDiscs(t.arrSizes, t.nFixed, t.dwTarget));
        ASSERT_LE(nDiscs, BestFillGreedyDiscs(t.arrSizes, t.nFixed, t.dwTarget));
        if (nDiscs == plan.nBound) {
            ASSERT_TRUE(plan.bLeast);
        }
        // After the forced disc the discs come from the fullest.
        for (int d = 2; d < nDiscs; ++d)
            ASSERT_GE(plan.arrDiscs[static_cast<std::size_t>(d) - 1].liTotal,
                      plan.arrDiscs[static_cast<std::size_t>(d)].liTotal);
    }
}

TEST(DiscPlan, RefusalsAndEdges)
{
    // Forced items above the target: no plan.
    EXPECT_EQ(MakeDiscPlan({6, 5, 5}, 2, 10).eStatus, PlanStatus::kForcedOverTarget);
    // Every item too large: no disc, nothing to prove.
    const DiscPlan none = MakeDiscPlan({30, 20}, 0, 10);
    EXPECT_EQ(none.eStatus, PlanStatus::kOk);
    EXPECT_TRUE(none.arrDiscs.empty());
    EXPECT_EQ(none.arrLeftOut, (std::vector<int>{0, 1}));
    EXPECT_EQ(none.nBound, 0);
    EXPECT_TRUE(none.bLeast);
    // A stop raised before the start: no plan, whatever the table.
    WorkControl control;
    control.Cancel();
    EXPECT_EQ(MakeDiscPlan({6, 5, 5, 4}, 0, 10, &control).eStatus, PlanStatus::kCancelled);
    // Three items of 6 and three of 4 on discs of 10 need three discs; first-fit decreasing
    // pairs them too, but sizes 5, 5, 4, 3, 3 need the exact fill: 5 + 5 and 4 + 3 + 3.
    const DiscPlan exact = MakeDiscPlan({5, 5, 4, 3, 3}, 0, 10);
    ASSERT_EQ(exact.arrDiscs.size(), 2u);
    EXPECT_EQ(exact.arrDiscs[0].arrPos, (std::vector<int>{0, 1}));
    EXPECT_EQ(exact.arrDiscs[1].arrPos, (std::vector<int>{2, 3, 4}));
}

TEST(DiscPlan, LargeTargetsKeepThePlanWhole)
{
    // Above the exact limit the fills come from a time-bounded best fill; the plan must still
    // hold every item, and 7 + 3, 6 + 4, 5 + 5 meets its bound.
    const std::uint32_t kUnit = 1u << 26;
    const std::vector<std::uint32_t> arrSizes = {7 * (kUnit / 8), 6 * (kUnit / 8), 5 * (kUnit / 8),
                                                 5 * (kUnit / 8), 4 * (kUnit / 8), 3 * (kUnit / 8)};
    const Table t{arrSizes, 0, 10 * (kUnit / 8)};
    ASSERT_GT(t.dwTarget, kPlanExactTarget);
    const DiscPlan plan = MakeDiscPlan(t.arrSizes, 0, t.dwTarget);
    ExpectValid(t, plan);
    EXPECT_EQ(plan.arrDiscs.size(), 3u);
    EXPECT_TRUE(plan.bLeast);
}

}  // namespace
