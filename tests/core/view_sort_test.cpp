// The three sorts and the way back to the order found: against the sorts as first built (kept in
// reference_sorts.h) entry for entry, on random and adversarial keys, split over one thread or
// several; the stable ones against the standard library; the quick sort on inputs that drive a
// naive recursion deep.
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "reference_sorts.h"
#include "results/found_order.h"
#include "results/key_sort.h"
#include "result_fixture.h"

namespace {

using RecordPtr = ResultView::RecordPtr;

std::vector<RecordPtr> ToVector(const ResultView::ViewArray& arr)
{
    return std::vector<RecordPtr>(arr.begin(), arr.end());
}

void SetView(ResultView& view, const std::vector<RecordPtr>& arr)
{
    view.m_arrView.assign(arr.begin(), arr.end());
    view.m_nViewCount = static_cast<int>(arr.size());
}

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
        const std::vector<RecordPtr> arrBefore = ToVector(view.m_arrView);
        const bool bTie = (rng() & 1) != 0;
        SCOPED_TRACE("round " + std::to_string(nRound) + " n " + std::to_string(n) +
                     (bTie ? " tie-reverse" : ""));

        // Merge over a random sub-range, the rest untouched.
        const int nLeft = n == 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng);
        const int nRight = n == 0 ? -1 : std::uniform_int_distribution<int>(nLeft, n - 1)(rng);
        const int nKey = static_cast<int>(rng() % 3);
        view.m_bTieReverse = bTie ? 1 : 0;
        ASSERT_EQ(view.MergeSortView(nLeft, nRight, nKey), ViewStatus::kOk);
        std::vector<RecordPtr> arrWant = arrBefore;
        if (n > 0) {
            const std::vector<RecordPtr> arrPart(arrBefore.begin() + nLeft,
                                                 arrBefore.begin() + nRight + 1);
            const std::vector<RecordPtr> arrSorted = Expected(arrPart, nKey, bTie);
            std::copy(arrSorted.begin(), arrSorted.end(), arrWant.begin() + nLeft);
        }
        EXPECT_EQ(ToVector(view.m_arrView), arrWant) << "merge by key " << nKey;
        EXPECT_TRUE(view.m_arrWork.empty());

        SetView(view, arrBefore);
        ASSERT_EQ(view.BucketSortView(), ViewStatus::kOk);
        EXPECT_EQ(ToVector(view.m_arrView), Expected(arrBefore, kKeyCount, bTie)) << "bucket";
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
        ASSERT_TRUE(keyed.m_arrView == inPlace.m_arrView) << "round " << nRound;
        ASSERT_TRUE(
            std::is_sorted(keyed.m_arrView.begin() + nLeft, keyed.m_arrView.begin() + nRight + 1,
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
            const SortFamily eFamily =
                (rng() & 1) != 0 ? SortFamily::kQuick : SortFamily::kMergeBucket;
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
                return bSortedTotal ? KeyOf(a, nKey) > KeyOf(b, nKey)
                                    : KeyOf(a, nKey) < KeyOf(b, nKey);
            });
            for (int nRow = 0; nRow < n; ++nRow)
                ASSERT_EQ(view.GetViewRecord(nRow), arrShown[static_cast<std::size_t>(nRow)])
                    << "round " << nRound << " click " << nClick << " row " << nRow;
        }
    }
}

// Runs fn on a thread with a small stack: a recursion that grows with the input would overflow.
template <class Fn> void RunOnSmallStack(Fn fn)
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
        std::vector<RecordPtr> arrBefore = ToVector(view.m_arrView);
        const int n = shape.n;
        RunOnSmallStack([&view, n] { view.QuickSortView(0, n - 1, kKeyTotal); });
        ASSERT_TRUE(
            std::is_sorted(view.m_arrView.begin(), view.m_arrView.end(),
                           [](RecordPtr a, RecordPtr b) { return a->dwTotal < b->dwTotal; }));
        std::vector<RecordPtr> arrAfter = ToVector(view.m_arrView);
        std::sort(arrBefore.begin(), arrBefore.end());
        std::sort(arrAfter.begin(), arrAfter.end());
        EXPECT_EQ(arrAfter, arrBefore) << "not a permutation of the view";
    }
}

// Keys of a result k of n: a total and an item count.
struct KeyShape {
    const char* pszName;
    std::uint32_t (*fnTotal)(int k, int n, std::mt19937& rng);
    int (*fnCount)(int k, int n, std::mt19937& rng);
};

std::uint32_t Random(std::mt19937& rng, std::uint32_t dwHigh)
{
    return std::uniform_int_distribution<std::uint32_t>(0, dwHigh)(rng);
}

const KeyShape kShapes[] = {
    // Few distinct keys: long runs of ties.
    {"few keys", [](int, int, std::mt19937& r) { return Random(r, 12); },
     [](int, int, std::mt19937& r) { return 1 + static_cast<int>(Random(r, 12)); }},
    // Totals over 20 bits (two radix passes), every count.
    {"many keys", [](int, int, std::mt19937& r) { return Random(r, 1u << 20); },
     [](int, int, std::mt19937& r) { return 1 + static_cast<int>(Random(r, 253)); }},
    // The whole 32 bits (three passes), with both ends present.
    {"full range",
     [](int k, int, std::mt19937& r) {
         return k == 0 ? 0u : k == 1 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(r());
     },
     [](int k, int, std::mt19937&) { return k % 2 == 0 ? 1 : 254; }},
    {"all equal", [](int, int, std::mt19937&) { return 7u; },
     [](int, int, std::mt19937&) { return 3; }},
    {"ascending", [](int k, int, std::mt19937&) { return static_cast<std::uint32_t>(k); },
     [](int k, int, std::mt19937&) { return 1 + k % 254; }},
    {"descending", [](int k, int n, std::mt19937&) { return static_cast<std::uint32_t>(n - k); },
     [](int k, int n, std::mt19937&) { return 254 - (n - k) % 254; }},
    {"sawtooth", [](int k, int, std::mt19937&) { return static_cast<std::uint32_t>(k % 100); },
     [](int k, int, std::mt19937&) { return 1 + k % 7; }},
};

// Results with keys of the shape, appended straight to the store.
void FillStore(const KeyShape& shape, int n, std::mt19937& rng)
{
    static const std::uint8_t abyItem[254] = {};
    ClearResults();
    for (int k = 0; k < n; ++k)
        ASSERT_TRUE(
            g_arrResults.Append(k, shape.fnTotal(k, n, rng), abyItem, shape.fnCount(k, n, rng)));
    g_nFound.store(n);
}

// Every sort of the view, on every shape of keys, from the order found, a shuffle and its
// reverse, with ties kept or reversed, on one thread and on five: the same entries in the same
// places as the sorts as first built.
TEST_F(ViewSortTest, SortsGiveTheOrderOfTheReferenceSorts)
{
    std::mt19937 rng(20270114);
    for (const KeyShape& shape : kShapes) {
        for (int n : {2, 3, 17, 1000, 70000}) {
            FillStore(shape, n, rng);
            ResultView all;
            ASSERT_EQ(all.ShowAllResults(), ViewStatus::kOk);
            const std::vector<RecordPtr> arrFound = ToVector(all.m_arrView);
            std::vector<RecordPtr> arrShuffled = arrFound;
            std::shuffle(arrShuffled.begin(), arrShuffled.end(), rng);
            const std::vector<RecordPtr> aInputs[] = {
                arrFound, arrShuffled,
                std::vector<RecordPtr>(arrShuffled.rbegin(), arrShuffled.rend())};
            for (int nInput = 0; nInput < 3; ++nInput) {
                const std::vector<RecordPtr>* parr = &aInputs[nInput];
                for (int nThreads : {1, 5}) {
                    SCOPED_TRACE(std::string(shape.pszName) + ", n " + std::to_string(n) +
                                 ", threads " + std::to_string(nThreads) + ", input " +
                                 std::to_string(nInput));
                    ResultView view;
                    view.m_nThreads = nThreads;
                    for (int bTie = 0; bTie < 2; ++bTie) {
                        view.m_bTieReverse = bTie;
                        SetView(view, *parr);
                        std::vector<RecordPtr> arrWant = *parr;
                        ASSERT_EQ(view.MergeSortView(0, n - 1, kKeyTotal), ViewStatus::kOk);
                        reference::MergeSort(arrWant, 0, n - 1, kKeyTotal, bTie != 0);
                        ASSERT_TRUE(ToVector(view.m_arrView) == arrWant) << "merge, ties " << bTie;

                        SetView(view, *parr);
                        arrWant = *parr;
                        ASSERT_EQ(view.BucketSortView(), ViewStatus::kOk);
                        reference::BucketSort(arrWant, bTie != 0);
                        ASSERT_TRUE(ToVector(view.m_arrView) == arrWant) << "bucket, ties " << bTie;
                    }
                    for (int nKey : {kKeyIndex, kKeyTotal, kKeyCount}) {
                        SetView(view, *parr);
                        std::vector<RecordPtr> arrWant = *parr;
                        view.QuickSortView(0, n - 1, nKey);
                        reference::QuickSort(arrWant.data(), 0, n - 1, nKey);
                        ASSERT_TRUE(ToVector(view.m_arrView) == arrWant) << "quick by key " << nKey;
                    }
                    SetView(view, *parr);
                    view.SortFoundOrderView();
                    ASSERT_TRUE(ToVector(view.m_arrView) == arrFound) << "order found";

                    // The sorts into a scratch of their own, which a sort beside the window runs
                    // while the list it reads stays shown: the same orders.
                    const std::size_t nAll = static_cast<std::size_t>(n);
                    std::vector<RecordPtr> arrScratch(2 * nAll);
                    for (int bTie = 0; bTie < 2; ++bTie) {
                        for (int nKey : {kKeyTotal, kKeyCount}) {
                            std::vector<RecordPtr> arrWant = *parr;
                            if (nKey == kKeyTotal)
                                reference::MergeSort(arrWant, 0, n - 1, kKeyTotal, bTie != 0);
                            else
                                reference::BucketSort(arrWant, bTie != 0);
                            ASSERT_TRUE(StableSortInto(parr->data(), arrScratch.data(), nAll, nKey,
                                                       bTie != 0, nThreads, nullptr));
                            ASSERT_TRUE(
                                std::equal(arrWant.begin(), arrWant.end(), arrScratch.begin()))
                                << "stable into, key " << nKey << ", ties " << bTie;
                        }
                    }
                    for (int nKey : {kKeyIndex, kKeyTotal, kKeyCount}) {
                        std::vector<RecordPtr> arrWant = *parr;
                        reference::QuickSort(arrWant.data(), 0, n - 1, nKey);
                        QuickSortInto(parr->data(), arrScratch.data(), nAll, nKey, nThreads,
                                      nullptr);
                        ASSERT_TRUE(std::equal(arrWant.begin(), arrWant.end(), arrScratch.begin()))
                            << "quick into, key " << nKey;
                    }
                    ASSERT_TRUE(SortFoundOrderInto(parr->data(), arrScratch.data(), nAll, true,
                                                   nThreads, nullptr));
                    ASSERT_TRUE(std::equal(arrFound.begin(), arrFound.end(), arrScratch.begin()))
                        << "order found into";
                }
            }
        }
    }
}

// The way back to the order found on views that are not the whole store: a thin subset and a
// dense one, a record shown twice, and records from outside the store whose serial numbers
// repeat, where only the quick sort's own partitioning says how the ties fall.
TEST_F(ViewSortTest, OrderFoundOfPartialAndForeignViews)
{
    std::mt19937 rng(5);
    FillStore(kShapes[1], 20000, rng);
    ResultView all;
    ASSERT_EQ(all.ShowAllResults(), ViewStatus::kOk);
    const std::vector<RecordPtr> arrAll = ToVector(all.m_arrView);
    std::vector<ResultRecord> arrForeign(50);
    for (std::size_t k = 0; k < arrForeign.size(); ++k)
        arrForeign[k] = {static_cast<std::int32_t>(k % 7), 5, 1};
    struct Case {
        const char* pszName;
        std::vector<RecordPtr> arrView;
        bool bOnlyStore;
    };
    std::vector<Case> arrCases = {{"every 1000th", {}, true},
                                  {"two in three", {}, true},
                                  {"shown twice", {}, true},
                                  {"foreign records", {}, false}};
    for (std::size_t k = 0; k < arrAll.size(); ++k) {
        if (k % 1000 == 0)
            arrCases[0].arrView.push_back(arrAll[k]);
        if (k % 3 != 0)
            arrCases[1].arrView.push_back(arrAll[k]);
    }
    arrCases[2].arrView = arrCases[1].arrView;
    arrCases[2].arrView.push_back(arrAll[4]);
    arrCases[3].arrView = arrCases[0].arrView;
    for (const ResultRecord& r : arrForeign)
        arrCases[3].arrView.push_back(&r);
    for (Case& c : arrCases) {
        std::shuffle(c.arrView.begin(), c.arrView.end(), rng);
        // Whether the view knows its entries are the store's or has them checked.
        for (int nCase = c.bOnlyStore ? 0 : 2; nCase < 4; ++nCase) {
            const int nThreads = nCase % 2 == 0 ? 1 : 4;
            SCOPED_TRACE(std::string(c.pszName) + ", threads " + std::to_string(nThreads) +
                         (nCase < 2 ? ", known the store's" : ", checked"));
            ResultView view;
            view.m_nThreads = nThreads;
            SetView(view, c.arrView);
            view.m_bOnlyStore = nCase < 2 ? 1 : 0;
            view.SortFoundOrderView();
            std::vector<RecordPtr> arrWant = c.arrView;
            reference::QuickSort(arrWant.data(), 0, static_cast<int>(arrWant.size()) - 1,
                                 kKeyIndex);
            EXPECT_TRUE(ToVector(view.m_arrView) == arrWant);
        }
    }
}

// A quick sort long enough to be shared out in parts, on ties and on distinct keys.
TEST_F(ViewSortTest, QuickSortInPartsOfALongList)
{
    std::mt19937 rng(11);
    // The second length is split at its top by all threads together.
    for (const auto& [pShape, n] :
         {std::make_pair(&kShapes[0], 300000), std::make_pair(&kShapes[1], 300000),
          std::make_pair(&kShapes[0], (1 << 21) + 5)}) {
        SCOPED_TRACE(std::string(pShape->pszName) + ", n " + std::to_string(n));
        FillStore(*pShape, n, rng);
        ResultView view;
        ASSERT_EQ(view.ShowAllResults(), ViewStatus::kOk);
        std::shuffle(view.m_arrView.begin(), view.m_arrView.end(), rng);
        std::vector<RecordPtr> arrWant = ToVector(view.m_arrView);
        view.m_nThreads = 6;
        view.QuickSortView(0, view.m_nViewCount - 1, kKeyTotal);
        reference::QuickSort(arrWant.data(), 0, static_cast<int>(arrWant.size()) - 1, kKeyTotal);
        EXPECT_TRUE(ToVector(view.m_arrView) == arrWant);
    }
}

}  // namespace
