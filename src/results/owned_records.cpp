#include "results/owned_records.h"

#include <new>

namespace {

// A record's bytes: its fields, its positions, and padding to the next multiple of 4.
std::size_t BytesOf(const OwnedRecords::Spec& spec)
{
    return (sizeof(ResultRecord) + spec.pPos->size() + 3) & ~std::size_t(3);
}

}  // namespace

bool OwnedRecords::Assign(const std::vector<Spec>& arrSpecs)
{
    Clear();
    std::size_t cbAll = 0;
    for (const Spec& spec : arrSpecs)
        cbAll += BytesOf(spec);
    try {
        m_arrBytes.assign(cbAll, 0);
        m_arrRecords.reserve(arrSpecs.size());
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    std::uint8_t* pFree = m_arrBytes.data();
    for (const Spec& spec : arrSpecs) {
        auto* pRecord = new (pFree) ResultRecord{spec.nIndex, spec.dwTotal,
                                                 static_cast<std::int32_t>(spec.pPos->size())};
        std::uint8_t* pbyItem = pFree + sizeof(ResultRecord);
        for (std::size_t k = 0; k < spec.pPos->size(); ++k)
            pbyItem[k] = static_cast<std::uint8_t>((*spec.pPos)[k]);
        m_arrRecords.push_back(pRecord);
        pFree += BytesOf(spec);
    }
    return true;
}

void OwnedRecords::Clear()
{
    std::vector<const ResultRecord*>().swap(m_arrRecords);
    std::vector<std::uint8_t>().swap(m_arrBytes);
}
