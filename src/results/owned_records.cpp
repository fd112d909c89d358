/*
 * Builds a set of records in one byte buffer and lists a pointer to each. Assign adds up the sizes
 * first and takes all its memory before it places a record, since the pointers stay valid while
 * the buffer is not reallocated.
 */
#include "results/owned_records.h"

#include <new>

namespace {

// A record's bytes: its fields, its positions, and padding to the next multiple of 4.
std::size_t BytesOf(const OwnedRecords::Entry& entry)
{
    // Adding 3 and clearing the two low bits rounds up: 5 positions take 8 bytes, 4 take 4. The
    // next record therefore starts aligned for its 32-bit fields.
    return (sizeof(ResultRecord) + entry.pPos->size() + 3) & ~std::size_t(3);
}

}  // namespace

bool OwnedRecords::Assign(const std::vector<Entry>& arrEntries)
{
    Clear();
    std::size_t cbAll = 0;
    for (const Entry& entry : arrEntries)
        cbAll += BytesOf(entry);
    try {
        m_arrBytes.assign(cbAll, 0);
        // Reserved inside the try, so that push_back below need not allocate and cannot throw with
        // the records half made.
        m_arrRecords.reserve(arrEntries.size());
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    std::uint8_t* pFree = m_arrBytes.data();
    for (const Entry& entry : arrEntries) {
        auto* pRecord = new (pFree) ResultRecord{entry.nIndex, entry.dwTotal,
                                                 static_cast<std::int32_t>(entry.pPos->size())};
        std::uint8_t* pbyItem = pFree + sizeof(ResultRecord);
        // Each position is stored in one byte, so it must lie in 0 .. 255.
        for (std::size_t k = 0; k < entry.pPos->size(); ++k)
            pbyItem[k] = static_cast<std::uint8_t>((*entry.pPos)[k]);
        m_arrRecords.push_back(pRecord);
        pFree += BytesOf(entry);
    }
    return true;
}

void OwnedRecords::Clear()
{
    std::vector<const ResultRecord*>().swap(m_arrRecords);
    std::vector<std::uint8_t>().swap(m_arrBytes);
}
