// Counting the image charge of the folders a walk reads (ChargeFolder's numbers), many folders in
// a row on one thread. Names and identifiers go into buffers reused from folder to folder, so a
// folder costs no allocation per entry; identifiers are ordered by a key of their first
// characters; and only a tree in which two identifiers come out the same pays for numbering them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/image_charge.h"
#include "data/image_names.h"

// One tree's identifiers of a folder's entries, back to back in the entries' order.
template <typename Char> class FolderIdentifiers {
public:
    void Clear()
    {
        m_nUsed = 0;
        m_arrEnd.clear();
    }
    // Where the next entry's identifier is written (room for nRoom), then EndEntry with its length.
    Char* Room(std::size_t nRoom)
    {
        if (m_arrChars.size() < m_nUsed + nRoom)
            m_arrChars.resize(2 * (m_nUsed + nRoom));
        return m_arrChars.data() + m_nUsed;
    }
    void EndEntry(std::size_t nLength)
    {
        m_nUsed += nLength;
        m_arrEnd.push_back(m_nUsed);
    }
    std::size_t Length(std::size_t i) const { return m_arrEnd[i] - Begin(i); }

    // The entries in the order of their identifiers into *pOrder; false when two are the same.
    bool Sort(std::vector<std::size_t>* pOrder);

private:
    struct Keyed {
        std::uint64_t liKey;  // the first characters, for comparing most pairs at once
        std::size_t nEntry;
    };
    std::size_t Begin(std::size_t i) const { return i == 0 ? 0 : m_arrEnd[i - 1]; }
    std::basic_string_view<Char> Id(std::size_t i) const
    {
        return std::basic_string_view<Char>(m_arrChars.data() + Begin(i), Length(i));
    }

    std::vector<Char> m_arrChars;  // grown, never shrunk: m_nUsed of them hold the identifiers
    std::size_t m_nUsed = 0;
    std::vector<std::size_t> m_arrEnd;
    std::vector<Keyed> m_arrKeyed;
};

class FolderChargeCounter {
public:
    // Starts a folder.
    void Clear();
    // One entry as the walk reads it. pLink: a link's target, null for anything else; bSpecial
    // as ImageEntry's.
    void Add(const char* pszName, std::size_t nName, bool bDir, bool bDevice,
             std::uint64_t liLength, const std::string_view* pLink = nullptr,
             bool bSpecial = false);
    // The folder's charge, as ChargeFolder counts it for the same entries.
    FolderImageCharge Charge();

private:
    struct Entry {
        std::size_t nNameEnd;
        std::uint64_t liLength;
        bool bDir;
        bool bDevice;
        bool bLink;
        std::size_t nLinkEnd;  // its target's end in m_strLinks
        bool bSpecial;
    };
    std::size_t NameLength(std::size_t i) const
    {
        return m_arrEntries[i].nNameEnd - (i == 0 ? 0 : m_arrEntries[i - 1].nNameEnd);
    }
    // The entries into m_arrOrder in the order of one tree's identifiers; false where two are the
    // same, which only ChargeFolder numbers as xorriso does (in the order of the entries' names).
    template <typename Char> bool Order(FolderIdentifiers<Char>* pIds);
    FolderImageCharge ChargeByName() const;

    std::string_view LinkOf(std::size_t i) const;

    std::string m_strNames;
    std::string m_strLinks;  // the links' targets, back to back
    std::vector<Entry> m_arrEntries;
    std::vector<std::size_t> m_arrJolietEntry;  // the entry of each of m_joliet's identifiers
    FolderIdentifiers<char> m_iso;
    FolderIdentifiers<char16_t> m_joliet;
    std::vector<std::size_t> m_arrOrder;
    NameScratch m_scratch;
};
