/*
 * Turns a multiword binary number into decimal text by repeated long division, collecting digits
 * lowest first and reversing them at the end.
 */
#include "search/big_count.h"

#include <algorithm>
#include <vector>

std::string WordsToDecimal(const std::uint64_t* pWords, int nWords)
{
    __extension__ typedef unsigned __int128 Wide;
    std::vector<std::uint64_t> arr(pWords, pWords + nWords);
    std::string str;
    do {
        // Divide by 10^19, the largest power of ten in a word, from the top word down.
        constexpr std::uint64_t kChunk = 10000000000000000000ull;
        Wide rem = 0;
        for (int k = nWords - 1; k >= 0; --k) {
            // The remainder is below kChunk, so the quotient fits in one word.
            const Wide cur = (rem << 64) | arr[static_cast<std::size_t>(k)];
            arr[static_cast<std::size_t>(k)] = static_cast<std::uint64_t>(cur / kChunk);
            rem = cur % kChunk;
        }
        auto n = static_cast<std::uint64_t>(rem);
        // Inner zeros must be kept: 10^19 gives nineteen zeros, then 1 and eighteen zeros, which
        // the trim below removes.
        for (int d = 0; d < 19; ++d) {
            str.push_back(static_cast<char>('0' + n % 10));
            n /= 10;
        }
    } while (std::any_of(arr.begin(), arr.end(), [](std::uint64_t w) { return w != 0; }));
    while (str.size() > 1 && str.back() == '0')
        str.pop_back();
    std::reverse(str.begin(), str.end());
    return str;
}
