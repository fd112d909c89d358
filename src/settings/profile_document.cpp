#include "settings/profile_document.h"

#include <algorithm>
#include <cstring>

#include "settings/profile_lines.h"
#include "settings/profile_text.h"

namespace {

constexpr std::size_t kArenaBlock = 64 * 1024;

}  // namespace

std::string_view ProfileDocument::Arena::Store(std::string_view a, std::string_view b,
                                               std::string_view c)
{
    const std::size_t n = a.size() + b.size() + c.size();
    if (n > m_nFree) {
        const std::size_t nBlock = std::max(n, kArenaBlock);
        m_arrBlocks.push_back(std::make_unique<char[]>(nBlock));
        m_pFree = m_arrBlocks.back().get();
        m_nFree = nBlock;
    }
    char* p = m_pFree;
    std::memcpy(p, a.data(), a.size());
    std::memcpy(p + a.size(), b.data(), b.size());
    std::memcpy(p + a.size() + b.size(), c.data(), c.size());
    m_pFree += n;
    m_nFree -= n;
    return {p, n};
}

ProfileDocument::ProfileDocument(std::string strText)
    : m_pText(std::make_unique<std::string>(std::move(strText)))
{
    const char* const pText = m_pText->data();
    const std::size_t nSize = m_pText->size();
    // Room for a section at every '[' (found by memchr, which is many times faster than a loop
    // over the bytes): growing would copy them again and again.
    std::size_t nBrackets = 0;
    for (const void* p = std::memchr(pText, '[', nSize); p; ++nBrackets) {
        const char* pNext = static_cast<const char*>(p) + 1;
        p = std::memchr(pNext, '[', static_cast<std::size_t>(pText + nSize - pNext));
    }
    m_arrSections.reserve(nBrackets);
    m_nHead = nSize;
    // The next LF and CR from a line on, each found once: a file of lone CRs or of LFs alone is
    // split in one pass, not searched to its end again for every line.
    std::size_t nLf = 0, nCr = 0;
    bool bLfKnown = false, bCrKnown = false;
    for (std::size_t nPos = 0; nPos < nSize;) {
        if (!bLfKnown || nLf < nPos) {
            const void* p = std::memchr(pText + nPos, '\n', nSize - nPos);
            nLf = p ? static_cast<std::size_t>(static_cast<const char*>(p) - pText) : nSize;
            bLfKnown = true;
        }
        if (!bCrKnown || nCr < nPos) {
            const void* p = std::memchr(pText + nPos, '\r', nSize - nPos);
            nCr = p ? static_cast<std::size_t>(static_cast<const char*>(p) - pText) : nSize;
            bCrKnown = true;
            m_bHasCr = m_bHasCr || p;
        }
        const std::size_t nBreak = std::min(nLf, nCr);
        std::size_t nNext = nBreak;
        LineEnd eEnd = LineEnd::kNone;
        if (nBreak < nSize) {
            const bool bCrLf =
                pText[nBreak] == '\r' && nBreak + 1 < nSize && pText[nBreak + 1] == '\n';
            eEnd = bCrLf ? LineEnd::kCrLf : pText[nBreak] == '\n' ? LineEnd::kLf : LineEnd::kCr;
            nNext += bCrLf ? 2 : 1;
        }
        const bool bFirstLine = nPos == 0;
        if (bFirstLine && eEnd != LineEnd::kNone)
            m_eNewEnd = eEnd;
        std::string_view strLine(pText + nPos, nBreak - nPos);
        std::string_view str = strLine;
        if (bFirstLine && str.substr(0, 3) == "\xEF\xBB\xBF")
            str.remove_prefix(3);
        std::size_t nFirst = 0;
        while (nFirst < str.size() && IsProfileBlank(str[nFirst]))
            ++nFirst;
        bool bHeader = false;
        if (nFirst < str.size() && str[nFirst] == '[') {
            // As ParseProfileLine reads a header: the name between '[' and the first ']'.
            const void* pClose = std::memchr(str.data() + nFirst, ']', str.size() - nFirst);
            if (pClose) {
                const char* const pName = str.data() + nFirst + 1;
                const std::size_t nName =
                    static_cast<std::size_t>(static_cast<const char*>(pClose) - pName);
                if (m_arrSections.empty())
                    m_nHead = nPos;
                AddSection(TrimProfileBlanks(std::string_view(pName, nName)), nPos, nNext);
                bHeader = true;
            }
        }
        // The end of a section is its last line that is not blank.
        if (!bHeader && !m_arrSections.empty() && nFirst < str.size())
            m_arrSections.back().nSplit = nNext;
        nPos = nNext;
    }
    // Indexed once all are known: the table takes its size at once instead of growing.
    std::size_t nSlots = 16;
    while (nSlots < m_arrSections.size() * 2)
        nSlots *= 2;
    m_arrSlots.assign(nSlots, 0);
    for (std::uint32_t i = 0; i < m_arrSections.size(); ++i)
        Index(i);
}

std::uint32_t ProfileDocument::HashName(std::string_view strName)
{
    // Eight bytes at a time, each with the bit of lower case set: a letter hashes as itself in
    // either case (so do a few other pairs of characters, which only costs a comparison).
    std::uint64_t qwHash = strName.size();
    std::size_t i = 0;
    for (; i + 8 <= strName.size(); i += 8) {
        std::uint64_t qw;
        std::memcpy(&qw, strName.data() + i, 8);
        qwHash = (qwHash ^ (qw | 0x2020202020202020u)) * 0x9E3779B97F4A7C15u;
    }
    std::uint64_t qwTail = 0;
    std::memcpy(&qwTail, strName.data() + i, strName.size() - i);
    qwHash = (qwHash ^ (qwTail | 0x2020202020202020u)) * 0x9E3779B97F4A7C15u;
    // A product carries a byte's change only upwards: fold the high bits down, where the table
    // takes its slot from.
    qwHash ^= qwHash >> 29;
    qwHash *= 0xBF58476D1CE4E5B9u;
    qwHash ^= qwHash >> 32;
    return static_cast<std::uint32_t>(qwHash);
}

void ProfileDocument::AddSection(std::string_view strName, std::size_t nBegin, std::size_t nBody)
{
    m_arrSections.push_back(
        Section{strName, HashName(strName), true, nBegin, nBody, nBody, kNone, kNone, kNone});
}

void ProfileDocument::Index(std::uint32_t nSection)
{
    Section& section = m_arrSections[nSection];
    const std::size_t nMask = m_arrSlots.size() - 1;
    std::size_t i = section.dwHash & nMask;
    for (; m_arrSlots[i] != 0; i = (i + 1) & nMask) {
        const Section& other = m_arrSections[m_arrSlots[i] - 1];
        if (other.dwHash == section.dwHash && ProfileNamesEqual(other.strName, section.strName)) {
            section.bFirst = false;  // a later section of the same name is never found
            return;
        }
    }
    m_arrSlots[i] = nSection + 1;
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view strName) const
{
    for (std::uint32_t i = m_nHint; i < m_nHint + 2 && i < m_arrSections.size(); ++i) {
        const Section& section = m_arrSections[i];
        if (section.bFirst && ProfileNamesEqual(section.strName, strName)) {
            m_nHint = i;
            return &section;
        }
    }
    const std::uint32_t dwHash = HashName(strName);
    const std::size_t nMask = m_arrSlots.size() - 1;
    for (std::size_t i = dwHash & nMask; m_arrSlots[i] != 0; i = (i + 1) & nMask) {
        const Section& section = m_arrSections[m_arrSlots[i] - 1];
        if (section.dwHash == dwHash && ProfileNamesEqual(section.strName, strName)) {
            m_nHint = m_arrSlots[i] - 1;
            return &section;
        }
    }
    return nullptr;
}

std::string_view ProfileDocument::EndText(LineEnd eEnd)
{
    switch (eEnd) {
        case LineEnd::kLf: return "\n";
        case LineEnd::kCrLf: return "\r\n";
        case LineEnd::kCr: return "\r";
        case LineEnd::kNone: break;
    }
    return {};
}

void ProfileDocument::PutFileText(std::string& strOut, std::size_t nFrom, std::size_t nTo,
                                  std::uint32_t nFirstEdit) const
{
    const char* const pText = m_pText->data();
    std::size_t nPos = nFrom;
    for (std::uint32_t i = nFirstEdit; i != kNone && m_arrEdits[i].nOffset < nTo;
         i = m_arrEdits[i].nNext) {
        const Edit& edit = m_arrEdits[i];
        strOut.append(pText + nPos, edit.nOffset - nPos);
        strOut += edit.strText;
        nPos = edit.nOffset + edit.nLength;
    }
    strOut.append(pText + nPos, nTo - nPos);
    if (nTo == m_pText->size() && nTo > nFrom)
        strOut += EndText(m_eFinalEnd);
}

std::string ProfileDocument::Text() const
{
    std::size_t nSize = m_pText->size() + 2;
    for (const AddedLine& added : m_arrAdded)
        nSize += added.strText.size() + 2;
    for (const Edit& edit : m_arrEdits)
        nSize += edit.strText.size();
    std::string strText;
    strText.reserve(nSize);
    PutFileText(strText, 0, m_nHead, kNone);
    const std::string_view strEnd = EndText(m_eNewEnd);
    for (std::size_t i = 0; i < m_arrSections.size(); ++i) {
        const Section& section = m_arrSections[i];
        // A section ends where the next begins; those the changes created all begin at the end.
        const std::size_t nEnd =
            i + 1 < m_arrSections.size() ? m_arrSections[i + 1].nBegin : m_pText->size();
        PutFileText(strText, section.nBegin, section.nSplit, section.nFirstEdit);
        for (std::uint32_t i = section.nFirstAdded; i != kNone; i = m_arrAdded[i].nNext) {
            strText += m_arrAdded[i].strText;
            strText += strEnd;
        }
        PutFileText(strText, section.nSplit, nEnd, kNone);
    }
    return strText;
}
