// The targets of the list in order, their names side by side in one block of text: ten thousand
// targets take two allocations instead of one for each name, and 8 bytes each besides their
// names instead of 40. The block holds no gaps: an edit or a removal moves the names after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/target_record.h"

class TargetArray {
public:
    std::size_t size() const { return m_arrEntries.size(); }
    bool empty() const { return m_arrEntries.empty(); }

    // Valid until the next change.
    std::string_view NameAt(std::size_t i) const
    {
        const std::size_t nBegin = i == 0 ? 0 : m_arrEntries[i - 1].nEnd;
        return std::string_view(m_strNames.data() + nBegin, m_arrEntries[i].nEnd - nBegin);
    }
    std::uint32_t SectorAt(std::size_t i) const { return m_arrEntries[i].dwSector; }
    TargetRecord operator[](std::size_t i) const
    {
        return TargetRecord{std::string(NameAt(i)), SectorAt(i)};
    }

    // Room for nTargets more, their names about nNameBytes together; only the pages the names
    // fill are mapped (as they fill them).
    void Reserve(std::size_t nTargets, std::size_t nNameBytes);
    // Each change either succeeds or changes nothing: false when the names would take more than
    // 4 GiB together, std::bad_alloc when memory runs out.
    bool Append(std::string_view strName, std::uint32_t dwSector);
    void push_back(const TargetRecord& record) { Append(record.strName, record.dwSector); }
    bool Replace(std::size_t i, std::string_view strName, std::uint32_t dwSector);
    void Erase(std::size_t i);
    // Gives the memory back.
    void clear();

private:
    struct Entry {
        std::uint32_t nEnd;  // where the name ends in m_strNames; it begins where the last one ends
        std::uint32_t dwSector;
    };

    bool Fits(std::size_t nOld, std::size_t nNew) const;
    void MapAhead(std::size_t nEnd);

    std::string m_strNames;
    std::vector<Entry> m_arrEntries;
    // The bytes of m_strNames known to be mapped, while its text stays where it was then.
    const char* m_pMapped = nullptr;
    std::size_t m_nMapped = 0;
};
