/*
 * Builds suffix sums as bit sets, from the last item back to the first, each set being the next
 * one with one more item added. If all sets fit the memory limit they are all kept; otherwise
 * lookups rebuild one block at a time and reuse it while queries stay inside it.
 */
#include "plan/reach_table.h"

#include <algorithm>
#include <cmath>

bool ReachTable::Init(const std::vector<std::uint64_t>& arrSizes, std::uint64_t liRoom,
                      std::size_t nMaxBytes)
{
    m_arrSizes = arrSizes;
    m_n = static_cast<int>(arrSizes.size());
    m_nBits = static_cast<std::size_t>(liRoom) + 1;
    m_nBlock = -1;
    const std::size_t nSetBytes = (m_nBits + 63) / 64 * 8;
    const std::size_t nAll = static_cast<std::size_t>(m_n) + 1;
    m_k = 1;
    // The square root balances kept sets against block sets: 254 items give k = 16, so 16 kept and
    // 15 in the block.
    if (nAll * nSetBytes > nMaxBytes)
        m_k = std::max(2, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nAll)))));

    m_arrKept.assign(static_cast<std::size_t>(m_n / m_k + 1), SumBitset());
    m_arrBlock.assign(static_cast<std::size_t>(m_k - 1), SumBitset());
    for (SumBitset& set : m_arrBlock)
        if (!set.Init(m_nBits))
            return false;
    if (!m_scratch.Init(m_nBits) || !m_end.Init(m_nBits))
        return false;
    m_end.Set(0);
    SumBitset& build = m_scratch;
    build.Set(0);
    for (int q = m_n; q >= 0; --q) {
        if (q < m_n)
            AddItem(build, q);
        if (q % m_k == 0) {
            SumBitset& kept = m_arrKept[static_cast<std::size_t>(q / m_k)];
            if (!kept.Init(m_nBits))
                return false;
            kept.CopyFrom(build);
        }
    }
    return true;
}

void ReachTable::AddItem(SumBitset& set, int q)
{
    set.AddItem(m_arrSizes[static_cast<std::size_t>(q)]);
    m_liWork += m_nBits / 64 + 1;
}

const SumBitset& ReachTable::Reach(int q)
{
    if (q % m_k == 0)
        return m_arrKept[static_cast<std::size_t>(q / m_k)];
    if (q == m_n)
        return m_end;
    const int b = q / m_k;
    // With n = 10 and k = 4, q = 5 lies in block 1: the rebuild starts from Reach(8) and adds
    // items 7, 6 and 5, filling slots 2, 1 and 0. For q = 9 it starts from m_end.
    if (b != m_nBlock) {
        // From the next kept set down, or from {0} at the end of the table.
        const int nHigh = std::min(b * m_k + m_k, m_n);
        SumBitset& cur = m_scratch;
        cur.CopyFrom(nHigh % m_k == 0 ? m_arrKept[static_cast<std::size_t>(nHigh / m_k)] : m_end);
        for (int t = nHigh - 1; t > b * m_k; --t) {
            AddItem(cur, t);
            m_arrBlock[static_cast<std::size_t>(t - b * m_k - 1)].CopyFrom(cur);
        }
        m_nBlock = b;
    }
    return m_arrBlock[static_cast<std::size_t>(q - b * m_k - 1)];
}
