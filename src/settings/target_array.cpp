#include "settings/target_array.h"

#include <algorithm>
#include <cstdint>

#include "settings/fresh_pages.h"

namespace {

constexpr std::size_t kMaxNames = UINT32_MAX;
// How far ahead of the names their pages are mapped: one call for a stretch of pages costs less
// than a fault for each, and far less than a call for each.
constexpr std::size_t kMapAhead = 64 * 1024;

}  // namespace

void TargetArray::Reserve(std::size_t nTargets, std::size_t nNameBytes)
{
    ReserveMapped(m_arrEntries, nTargets);
    m_strNames.reserve(m_strNames.size() + nNameBytes);
}

bool TargetArray::Fits(std::size_t nOld, std::size_t nNew) const
{
    return nNew <= nOld || nNew - nOld <= kMaxNames - m_strNames.size();
}

void TargetArray::MapAhead(std::size_t nEnd)
{
    const char* const pText = m_strNames.data();
    if (pText != m_pMapped) {
        // The text moved (or is new): its room beyond the names is not yet mapped.
        m_pMapped = pText;
        m_nMapped = m_strNames.size();
    }
    // Past the room the append moves the text, and writing it maps the new room.
    if (nEnd <= m_nMapped || nEnd > m_strNames.capacity())
        return;
    // Up to a page boundary, so that the next stretch begins with a whole page.
    const std::uintptr_t nPage = FreshPageSize();
    const std::uintptr_t nFrom = reinterpret_cast<std::uintptr_t>(pText);
    const std::uintptr_t nTo =
        (nFrom + std::max(nEnd, m_nMapped + kMapAhead) + nPage - 1) & ~(nPage - 1);
    const std::size_t nMapped = std::min<std::size_t>(nTo - nFrom, m_strNames.capacity());
    MapFreshPages(m_strNames.data() + m_nMapped, nMapped - m_nMapped);
    m_nMapped = nMapped;
}

bool TargetArray::Append(std::string_view strName, std::uint32_t dwSector)
{
    if (!Fits(0, strName.size()))
        return false;
    // The entry's room first: once the name is in, nothing can fail.
    if (m_arrEntries.size() == m_arrEntries.capacity())
        m_arrEntries.reserve(m_arrEntries.size() * 2 + 4);
    MapAhead(m_strNames.size() + strName.size());
    m_strNames.append(strName);
    // Filled in place: an entry built aside would be stored in two parts and read back whole.
    Entry& entry = m_arrEntries.emplace_back();
    entry.nEnd = static_cast<std::uint32_t>(m_strNames.size());
    entry.dwSector = dwSector;
    return true;
}

bool TargetArray::Replace(std::size_t i, std::string_view strName, std::uint32_t dwSector)
{
    const std::size_t nBegin = i == 0 ? 0 : m_arrEntries[i - 1].nEnd;
    const std::size_t nOld = m_arrEntries[i].nEnd - nBegin;
    if (!Fits(nOld, strName.size()))
        return false;
    m_strNames.replace(nBegin, nOld, strName);  // changes nothing when it fails
    for (std::size_t n = i; n < m_arrEntries.size(); ++n)
        m_arrEntries[n].nEnd =
            static_cast<std::uint32_t>(m_arrEntries[n].nEnd - nOld + strName.size());
    m_arrEntries[i].dwSector = dwSector;
    return true;
}

void TargetArray::Erase(std::size_t i)
{
    const std::size_t nBegin = i == 0 ? 0 : m_arrEntries[i - 1].nEnd;
    const std::uint32_t nLength = static_cast<std::uint32_t>(m_arrEntries[i].nEnd - nBegin);
    m_strNames.erase(nBegin, nLength);
    m_arrEntries.erase(m_arrEntries.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t n = i; n < m_arrEntries.size(); ++n)
        m_arrEntries[n].nEnd -= nLength;
}

void TargetArray::clear()
{
    std::string().swap(m_strNames);
    std::vector<Entry>().swap(m_arrEntries);
    m_pMapped = nullptr;
    m_nMapped = 0;
}
