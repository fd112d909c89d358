// The partition shared among threads against the sequential one: the same entries in the same
// places and the same bounds of the two parts, on keys full of ties and on the shapes that move
// the point where the scans cross (ascending, descending, one key, the pivot at an end).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "results/keyed_partition.h"

namespace {

// fnKey gets the index k, the count n and the shared generator; only the random shapes draw from
// it, the others give the same keys on each run.
struct Shape {
    const char* pszName;
    std::function<std::uint32_t(int k, int n, std::mt19937& rng)> fnKey;
};

const Shape kShapes[] = {
    {"three keys", [](int, int, std::mt19937& r) { return static_cast<std::uint32_t>(r() % 3); }},
    {"many keys",
     [](int, int, std::mt19937& r) { return static_cast<std::uint32_t>(r() % 100000); }},
    {"one key", [](int, int, std::mt19937&) { return 5u; }},
    {"ascending", [](int k, int, std::mt19937&) { return static_cast<std::uint32_t>(k); }},
    {"descending", [](int k, int n, std::mt19937&) { return static_cast<std::uint32_t>(n - k); }},
    {"ends of the range",
     [](int, int, std::mt19937& r) { return r() % 2 == 0 ? 0u : 0xFFFFFFFFu; }},
    {"sawtooth", [](int k, int, std::mt19937&) { return static_cast<std::uint32_t>(k % 7); }},
};

// Runs both functions on copies of one input, over 7 * 6 * 4 * 4 = 672 combinations of shape,
// length, block and part count.
TEST(KeyedPartitionTest, PartsGiveTheSequentialPartition)
{
    // A fixed seed repeats the run; keys and ranges share one generator, so adding a shape or a
    // length changes the draws after it.
    std::mt19937 rng(20270103);
    for (const Shape& shape : kShapes) {
        for (int n : {1, 2, 3, 10, 257, 5000}) {
            // The pointers are made-up distinct numbers, not records, so neither partition may
            // read through them.
            std::vector<KeyedPtr> arrInput(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                arrInput[static_cast<std::size_t>(k)] = {
                    shape.fnKey(k, n, rng),
                    reinterpret_cast<const ResultRecord*>(std::uintptr_t(k + 1) * 8)};
            for (int nBlock : {1, 3, 64, 4096}) {
                // A range may hold a single entry, so there can be more parts than entries.
                for (int nParts : {1, 2, 3, 7}) {
                    const int nLeft = std::uniform_int_distribution<int>(0, n - 1)(rng);
                    // Drawn from nLeft upwards, so the range, inclusive at both ends, is never
                    // empty; for n = 1 it is 0..0.
                    const int nRight = std::uniform_int_distribution<int>(nLeft, n - 1)(rng);
                    SCOPED_TRACE(std::string(shape.pszName) + ", n " + std::to_string(n) +
                                 ", block " + std::to_string(nBlock) + ", parts " +
                                 std::to_string(nParts) + ", range " + std::to_string(nLeft) +
                                 ".." + std::to_string(nRight));
                    std::vector<KeyedPtr> arrWant = arrInput, arrGot = arrInput;
                    int iWant, jWant, iGot, jGot;
                    PartitionKeyed(arrWant.data(), nLeft, nRight, iWant, jWant);
                    ASSERT_TRUE(PartitionKeyedInParts(arrGot.data(), nLeft, nRight, nParts, nBlock,
                                                      iGot, jGot));
                    EXPECT_EQ(iGot, iWant);
                    EXPECT_EQ(jGot, jWant);
                    // Covers the whole array, so a stray change outside nLeft..nRight shows as
                    // well.
                    for (int k = 0; k < n; ++k) {
                        // Pointers are compared because they are unique, while equal keys could
                        // hide two swapped entries.
                        ASSERT_EQ(arrGot[static_cast<std::size_t>(k)].p,
                                  arrWant[static_cast<std::size_t>(k)].p)
                            << "at " << k;
                    }
                }
            }
        }
    }
}

}  // namespace
