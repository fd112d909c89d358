#include "settings/target_array.h"

#include "settings/fresh_pages.h"

void TargetArray::Reserve(std::size_t nTargets, std::size_t nNameBytes)
{
    ReserveMapped(m_arrEntries, nTargets);
    ReserveMapped(m_strNames, nNameBytes);
}

void TargetArray::Append(std::string_view strName, std::uint32_t dwSector)
{
    // The entry's room first: once the name is in, nothing can fail.
    if (m_arrEntries.size() == m_arrEntries.capacity())
        m_arrEntries.reserve(m_arrEntries.size() * 2 + 4);
    m_strNames.append(strName);
    m_arrEntries.push_back(Entry{m_strNames.size(), dwSector});
}

void TargetArray::Replace(std::size_t i, std::string_view strName, std::uint32_t dwSector)
{
    const std::size_t nBegin = i == 0 ? 0 : m_arrEntries[i - 1].nEnd;
    const std::size_t nOld = m_arrEntries[i].nEnd - nBegin;
    m_strNames.replace(nBegin, nOld, strName);  // changes nothing when it fails
    for (std::size_t n = i; n < m_arrEntries.size(); ++n)
        m_arrEntries[n].nEnd = m_arrEntries[n].nEnd - nOld + strName.size();
    m_arrEntries[i].dwSector = dwSector;
}

void TargetArray::Erase(std::size_t i)
{
    const std::size_t nBegin = i == 0 ? 0 : m_arrEntries[i - 1].nEnd;
    const std::size_t nLength = m_arrEntries[i].nEnd - nBegin;
    m_strNames.erase(nBegin, nLength);
    m_arrEntries.erase(m_arrEntries.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t n = i; n < m_arrEntries.size(); ++n)
        m_arrEntries[n].nEnd -= nLength;
}

void TargetArray::clear()
{
    std::string().swap(m_strNames);
    std::vector<Entry>().swap(m_arrEntries);
}
