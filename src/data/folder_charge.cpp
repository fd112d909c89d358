#include "data/folder_charge.h"

#include <algorithm>

#include "data/image_records.h"

namespace {

// Unsigned, as std::basic_string compares them.
std::uint64_t CharBits(char c)
{
    return static_cast<unsigned char>(c);
}
std::uint64_t CharBits(char16_t c)
{
    return c;
}

}  // namespace

template <typename Char> bool FolderIdentifiers<Char>::Sort(std::vector<std::size_t>* pOrder)
{
    // The key holds as many first characters as fit, at 7 bits each where every character of the
    // folder's identifiers is ASCII (ISO 9660 identifiers always are). No identifier holds a
    // character 0, so a shorter one's key is below that of a longer one it begins, as in the
    // strings' own order.
    std::uint64_t liAll = 0;
    for (std::size_t i = 0; i < m_nUsed; ++i)
        liAll |= CharBits(m_arrChars[i]);
    const int nBits = liAll < 0x80 ? 7 : 8 * static_cast<int>(sizeof(Char));
    const std::size_t nInKey = static_cast<std::size_t>(64 / nBits);
    m_arrKeyed.clear();
    for (std::size_t i = 0; i < m_arrEnd.size(); ++i) {
        const std::basic_string_view<Char> id = Id(i);
        std::uint64_t liKey = 0;
        for (std::size_t k = 0; k < nInKey; ++k)
            liKey = (liKey << nBits) | (k < id.size() ? CharBits(id[k]) : 0);
        m_arrKeyed.push_back(Keyed{liKey, i});
    }
    std::sort(m_arrKeyed.begin(), m_arrKeyed.end(), [this](const Keyed& a, const Keyed& b) {
        return a.liKey != b.liKey ? a.liKey < b.liKey : Id(a.nEntry) < Id(b.nEntry);
    });
    pOrder->clear();
    bool bUnique = true;
    for (std::size_t k = 0; k < m_arrKeyed.size(); ++k) {
        pOrder->push_back(m_arrKeyed[k].nEntry);
        if (k > 0 && m_arrKeyed[k].liKey == m_arrKeyed[k - 1].liKey &&
            Id(m_arrKeyed[k].nEntry) == Id(m_arrKeyed[k - 1].nEntry))
            bUnique = false;
    }
    return bUnique;
}

template class FolderIdentifiers<char>;
template class FolderIdentifiers<char16_t>;

void FolderChargeCounter::Clear()
{
    m_strNames.clear();
    m_strLinks.clear();
    m_arrEntries.clear();
    m_arrJolietEntry.clear();
    m_iso.Clear();
    m_joliet.Clear();
}

void FolderChargeCounter::Add(const char* pszName, std::size_t nName, bool bDir, bool bDevice,
                              std::uint64_t liLength, const std::string_view* pLink, bool bSpecial)
{
    m_strNames.append(pszName, nName);
    const IdentifierLengths lengths = WriteIdentifiers(pszName, nName, bDir, m_iso.Room(kIsoIdMax),
                                                       m_joliet.Room(kJolietIdLongest), &m_scratch);
    m_iso.EndEntry(lengths.nIso);
    if (pLink == nullptr && !bSpecial) {
        m_joliet.EndEntry(lengths.nJoliet);  // any other's identifier is written over by the next
        m_arrJolietEntry.push_back(m_arrEntries.size());
    }
    if (pLink != nullptr)
        m_strLinks.append(pLink->data(), pLink->size());
    m_arrEntries.push_back(Entry{m_strNames.size(), liLength, bDir, bDevice, pLink != nullptr,
                                 m_strLinks.size(), bSpecial});
}

std::string_view FolderChargeCounter::LinkOf(std::size_t i) const
{
    const std::size_t nBegin = i == 0 ? 0 : m_arrEntries[i - 1].nLinkEnd;
    return std::string_view(m_strLinks).substr(nBegin, m_arrEntries[i].nLinkEnd - nBegin);
}

template <typename Char> bool FolderChargeCounter::Order(FolderIdentifiers<Char>* pIds)
{
    // Identifiers that came out the same are numbered in the order of the entries' own names,
    // which ChargeFolder follows: a folder with such names is charged by it.
    return pIds->Sort(&m_arrOrder);
}

FolderImageCharge FolderChargeCounter::Charge()
{
    image_records::FolderPacker packer;
    if (!Order(&m_iso))
        return ChargeByName();
    for (std::size_t i : m_arrOrder) {
        const Entry& entry = m_arrEntries[i];
        const std::string_view strLink = LinkOf(i);
        packer.AddIso(m_iso.Length(i), NameLength(i), entry.bDir, entry.bDevice, entry.liLength,
                      entry.bLink ? &strLink : nullptr);
    }
    if (!Order(&m_joliet))
        return ChargeByName();
    for (std::size_t k : m_arrOrder) {
        const Entry& entry = m_arrEntries[m_arrJolietEntry[k]];
        packer.AddJoliet(m_joliet.Length(k), entry.bDir, entry.liLength);
    }
    return packer.Charge();
}

FolderImageCharge FolderChargeCounter::ChargeByName() const
{
    std::vector<ImageEntry> arrEntries;
    for (std::size_t i = 0; i < m_arrEntries.size(); ++i) {
        const std::size_t nEnd = m_arrEntries[i].nNameEnd;
        arrEntries.push_back(ImageEntry{m_strNames.substr(nEnd - NameLength(i), NameLength(i)),
                                        m_arrEntries[i].bDir, m_arrEntries[i].bDevice,
                                        m_arrEntries[i].liLength, m_arrEntries[i].bLink,
                                        std::string(LinkOf(i)), m_arrEntries[i].bSpecial});
    }
    return ChargeFolder(arrEntries);
}
