// The three sorts: the stable ones against the standard library on random views, and the quick
// sort on inputs that drive a naive recursion deep.
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "result_fixture.h"

namespace {

using RecordPtr = ResultView::RecordPtr;

std::uint32_t KeyOf(RecordPtr p, int nKey)
{
    return nKey == kKeyIndex   ? static_cast<std::uint32_t>(p->nIndex)
           : nKey == kKeyTotal ? p->dwTotal
                               : static_cast<std::uint32_t>(p->nCount);
}

// What a stable sort must give: ascending, equal keys in array order or reversed.
std::vector<RecordPtr> Expected(std::vector<RecordPtr> arr, int nKey, bool bTieReverse)
{
    if (bTieReverse)
        std::reverse(arr.begin(), arr.end());
    std::stable_sort(arr.begin(), arr.end(),
                     [nKey](RecordPtr a, RecordPtr b) { return KeyOf(a, nKey) < KeyOf(b, nKey); });
    return arr;
}

class ViewSortTest : public StoreTest {};

TEST_F(ViewSortTest, StableSortsMatchStandardStableSortOnRandomViews)
{
    std::mt19937 rng(20261220);
    for (int nRound = 0; nRound < 300; ++nRound) {
        Reset();
        const int n = std::uniform_int_distribution<int>(0, 200)(rng);
        // Few distinct keys, so that most entries tie with others.
        const std::uint32_t dwSpread = std::uniform_int_distribution<std::uint32_t>(1, 12)(rng);
        for (int k = 0; k < n; ++k)
            AddResult(std::uniform_int_distribution<std::uint32_t>(0, dwSpread)(rng),
                      std::uniform_int_distribution<int>(1, 1 + static_cast<int>(dwSpread))(rng));
        ResultView view;
        ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
        std::shuffle(view.m_arrView.begin(), view.m_arrView.end(), rng);
        const std::vector<RecordPtr> arrBefore = view.m_arrView;
        const bool bTie = (rng() & 1) != 0;
        SCOPED_TRACE("round " + std::to_string(nRound) + " n " + std::to_string(n) +
                     (bTie ? " tie-reverse" : ""));

        // Merge over a random sub-range, the rest untouched.
        const int nLeft = n == 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng);
        const int nRight = n == 0 ? -1 : std::uniform_int_distribution<int>(nLeft, n - 1)(rng);
        const int nKey = static_cast<int>(rng() % 3);
        view.m_bTieReverse = bTie ? 1 : 0;
        view.m_arrWork.resize(static_cast<std::size_t>(n));
        view.MergeSortView(nLeft, nRight, nKey);
        std::vector<RecordPtr> arrWant = arrBefore;
        if (n > 0) {
            const std::vector<RecordPtr> arrPart(arrBefore.begin() + nLeft,
                                                 arrBefore.begin() + nRight + 1);
            const std::vector<RecordPtr> arrSorted = Expected(arrPart, nKey, bTie);
            std::copy(arrSorted.begin(), arrSorted.end(), arrWant.begin() + nLeft);
        }
        EXPECT_EQ(view.m_arrView, arrWant) << "merge by key " << nKey;
        view.m_arrWork.clear();

        view.m_arrView = arrBefore;
        ASSERT_EQ(view.BucketSortView(), ViewStatus::kOk);
        EXPECT_EQ(view.m_arrView, Expected(arrBefore, kKeyCount, bTie)) << "bucket";
        EXPECT_TRUE(view.m_arrWork.empty());
    }
}

// The quick sort gathers the keys beside the pointers when it can; without room for that it
// sorts the pointers in place, and the order of equal keys must not depend on which it did.
TEST_F(ViewSortTest, QuickSortOrdersTiesAlikeWithAndWithoutScratch)
{
    std::mt19937 rng(99);
    for (int nRound = 0; nRound < 200; ++nRound) {
        Reset();
        const int n = std::uniform_int_distribution<int>(2, 300)(rng);
        const std::uint32_t dwSpread = std::uniform_int_distribution<std::uint32_t>(1, 20)(rng);
        for (int k = 0; k < n; ++k)
            AddResult(std::uniform_int_distribution<std::uint32_t>(0, dwSpread)(rng), 1);
        ResultView keyed;
        ASSERT_EQ(keyed.ShowAllResults(), ViewStatus::kOk);
        std::shuffle(keyed.m_arrView.begin(), keyed.m_arrView.end(), rng);
        ResultView inPlace = keyed;
        inPlace.m_nMaxScratch = 0;
        const int nLeft = std::uniform_int_distribution<int>(0, n - 1)(rng);
        const int nRight = std::uniform_int_distribution<int>(nLeft, n - 1)(rng);
        keyed.QuickSortView(nLeft, nRight, kKeyTotal);
        inPlace.QuickSortView(nLeft, nRight, kKeyTotal);
        ASSERT_EQ(keyed.m_arrView, inPlace.m_arrView) << "round " << nRound;
        ASSERT_TRUE(std::is_sorted(keyed.m_arrView.begin() + nLeft, keyed.m_arrView.begin() + nRight + 1,
                                   [](RecordPtr a, RecordPtr b) { return a->dwTotal < b->dwTotal; }));
    }
}

// Headers clicked at random with merge and bucket on: whenever a click sorts, the rows with
// equal keys keep the order in which they were shown before it.
TEST_F(ViewSortTest, MergeAndBucketKeepTheShownOrderOfEqualKeys)
{
    std::mt19937 rng(7);
    for (int nRound = 0; nRound < 100; ++nRound) {
        Reset();
        const int n = std::uniform_int_distribution<int>(2, 120)(rng);
        for (int k = 0; k < n; ++k)
            AddResult(std::uniform_int_distribution<std::uint32_t>(1, 6)(rng),
                      std::uniform_int_distribution<int>(1, 5)(rng));
        ResultView view;
        ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
        for (int nClick = 0; nClick < 12; ++nClick) {
            const int nColumn = static_cast<int>(rng() % 5);
            const SortFamily eFamily = (rng() & 1) != 0 ? SortFamily::kQuick : SortFamily::kMergeBucket;
            const int nStateBefore = view.m_nResultSort;
            std::vector<RecordPtr> arrShown;
            for (int nRow = 0; nRow < n; ++nRow)
                arrShown.push_back(view.GetViewRecord(nRow));
            ASSERT_EQ(view.ClickColumn(nColumn, eFamily), ViewStatus::kOk);
            const bool bSortedTotal = nColumn <= 1 && nStateBefore != 1 && nStateBefore != 2;
            const bool bSortedCount = nColumn == 2 && nStateBefore != 3 && nStateBefore != 4;
            if (eFamily != SortFamily::kMergeBucket || !(bSortedTotal || bSortedCount))
                continue;
            // Shown totals descending, or counts ascending, equal keys in their former shown order.
            const int nKey = bSortedTotal ? kKeyTotal : kKeyCount;
            std::stable_sort(arrShown.begin(), arrShown.end(), [&](RecordPtr a, RecordPtr b) {
                return bSortedTotal ? KeyOf(a, nKey) > KeyOf(b, nKey) : KeyOf(a, nKey) < KeyOf(b, nKey);
            });
            for (int nRow = 0; nRow < n; ++nRow)
                ASSERT_EQ(view.GetViewRecord(nRow), arrShown[static_cast<std::size_t>(nRow)])
                    << "round " << nRound << " click " << nClick << " row " << nRow;
        }
    }
}

// Runs fn on a thread with a small stack: a recursion that grows with the input would overflow.
template <class Fn>
void RunOnSmallStack(Fn fn)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto trampoline = [](void* p) -> void* {
        (*static_cast<Fn*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, trampoline, &fn), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Sorted, reversed and equal keys split evenly; an organ pipe (rising, then falling) splits
// off two entries a pass and leaves the rest on the left, so a sort that recursed into the left
// part would nest once per pass. That shape costs quadratic time under this partitioning, so it
// is checked at a size whose left-first recursion would still overflow the small stack.
TEST_F(ViewSortTest, QuickSortStaysShallowOnAdversarialInputs)
{
    constexpr int kMillion = 1000000;
    constexpr int kPipe = 20000;
    struct Shape {
        const char* pszName;
        int n;
        std::uint32_t (*fnTotal)(int k, int n);
    };
    const Shape aShapes[] = {
        {"sorted", kMillion, [](int k, int) { return static_cast<std::uint32_t>(k); }},
        {"reversed", kMillion, [](int k, int n) { return static_cast<std::uint32_t>(n - k); }},
        {"all equal", kMillion, [](int, int) { return std::uint32_t(7); }},
        {"organ pipe", kPipe,
         [](int k, int n) { return static_cast<std::uint32_t>(k < n / 2 ? k : n - 1 - k); }},
    };
    for (const Shape& shape : aShapes) {
        SCOPED_TRACE(shape.pszName);
        Reset();
        for (int k = 0; k < shape.n; ++k)
            AddResult(shape.fnTotal(k, shape.n), 1);
        ResultView view;
        ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
        std::vector<RecordPtr> arrBefore = view.m_arrView;
        const int n = shape.n;
        RunOnSmallStack([&view, n] { view.QuickSortView(0, n - 1, kKeyTotal); });
        ASSERT_TRUE(std::is_sorted(view.m_arrView.begin(), view.m_arrView.end(),
                                   [](RecordPtr a, RecordPtr b) { return a->dwTotal < b->dwTotal; }));
        std::vector<RecordPtr> arrAfter = view.m_arrView;
        std::sort(arrBefore.begin(), arrBefore.end());
        std::sort(arrAfter.begin(), arrAfter.end());
        EXPECT_EQ(arrAfter, arrBefore) << "not a permutation of the view";
    }
}

}  // namespace
