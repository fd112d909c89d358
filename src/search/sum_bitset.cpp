/*
 * Keeps one bit per sum in 64-bit words and adds an item by merging in the whole set shifted up by
 * the item's size. Init sizes the words before anything is set, and the queries scan them from the
 * top down.
 */
#include "search/sum_bitset.h"

#include <new>

bool SumBitset::Init(std::size_t nBits)
{
    try {
        // Rounded up to whole words: 65 bits take (65 + 63) / 64 = 2.
        m_arr.assign((nBits + 63) / 64, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_nBits = nBits;
    return true;
}

void SumBitset::Clear()
{
    for (auto& w : m_arr)
        w = 0;
}

void SumBitset::AddItem(std::uint64_t liSize)
{
    if (liSize >= m_nBits || m_arr.empty())
        return;
    const std::size_t nWords = m_arr.size();
    const std::size_t nShiftWords = static_cast<std::size_t>(liSize / 64);
    const unsigned nShiftBits = static_cast<unsigned>(liSize % 64);
    // From the top down, so that every word read still holds the sums before this item.
    for (std::size_t w = nWords; w-- > nShiftWords;) {
        const std::size_t nFrom = w - nShiftWords;
        std::uint64_t liBits = m_arr[nFrom] << nShiftBits;
        // Size 70 shifts by 1 word and 6 bits, so word 2 also takes the top 6 bits of word 0. With
        // no bit shift the carry would shift by 64, which is undefined.
        if (nShiftBits != 0 && nFrom > 0)
            liBits |= m_arr[nFrom - 1] >> (64 - nShiftBits);
        m_arr[w] |= liBits;
    }
    // Clears sums the shift pushed to m_nBits or above within the last word; Highest would report
    // them.
    if (m_nBits % 64 != 0)
        m_arr.back() &= (std::uint64_t{1} << (m_nBits % 64)) - 1;
}

long long SumBitset::Highest() const
{
    for (std::size_t w = m_arr.size(); w-- > 0;)
        if (m_arr[w] != 0)
            return static_cast<long long>(w * 64 + 63 -
                                          static_cast<unsigned>(__builtin_clzll(m_arr[w])));
    return -1;
}

long long SumBitset::HighestAtMost(std::size_t v) const
{
    if (m_arr.empty())
        return -1;
    if (v >= m_nBits)
        return Highest();
    // For v = 70 this is word 1, and the mask, all ones shifted right by 57, keeps its bits 0 to
    // 6: the sums 64 to 70.
    std::size_t w = v / 64;
    // The bits of the first word above v masked away, then whole words downwards.
    std::uint64_t liWord = m_arr[w] & (~std::uint64_t{0} >> (63 - v % 64));
    while (liWord == 0) {
        if (w == 0)
            return -1;
        liWord = m_arr[--w];
    }
    return static_cast<long long>(w * 64 + 63 - static_cast<unsigned>(__builtin_clzll(liWord)));
}
