#include "settings/profile_document.h"

#include <algorithm>
#include <cstring>

#include "settings/fresh_pages.h"
#include "settings/profile_lines.h"
#include "settings/profile_text.h"

namespace {

constexpr std::size_t kArenaBlock = 64 * 1024;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Copies str to p and returns where it ends.
char* Put(char* p, std::string_view str)
{
    if (!str.empty())  // an empty view may have no data at all
        std::memcpy(p, str.data(), str.size());
    return p + str.size();
}

// The blanks that stand inside a line: all but the line breaks.
bool IsInlineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

}  // namespace

std::string_view ProfileDocument::Arena::Store(std::string_view a, std::string_view b,
                                               std::string_view c)
{
    const std::size_t n = a.size() + b.size() + c.size();
    if (n > m_nFree) {
        const std::size_t nBlock = std::max(n, kArenaBlock);
        // Not zeroed: every byte is written before it is read.
        m_arrBlocks.emplace_back(new char[nBlock]);
        m_pFree = m_arrBlocks.back().get();
        MapFreshPages(m_pFree, nBlock);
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
    // Room for a section at every '[': growing would copy them again and again.
    ReserveMapped(m_arrSections, CountProfileByte(pText, nSize, '[', '\r', &m_bHasCr));
    std::size_t nNext = 0;
    const std::size_t nFirstLine = LineAt(0, nSize, &nNext);
    if (nFirstLine < nSize) {
        m_eNewEnd = nNext - nFirstLine == 2     ? LineEnd::kCrLf
                    : pText[nFirstLine] == '\n' ? LineEnd::kLf
                                                : LineEnd::kCr;
    }
    m_nHead = nSize;
    // A header is a line whose first byte that is not blank is '[' and that holds a ']': only the
    // lines with a '[' are looked at, from the '[' back to the line's start and on to the ']'.
    for (std::size_t nFrom = 0; nFrom < nSize;) {
        const void* pOpen = std::memchr(pText + nFrom, '[', nSize - nFrom);
        if (!pOpen)
            break;
        const std::size_t nOpen = static_cast<std::size_t>(static_cast<const char*>(pOpen) - pText);
        nFrom = nOpen + 1;
        std::size_t nBegin = nOpen;
        while (nBegin > 0 && IsInlineBlank(pText[nBegin - 1]))
            --nBegin;
        if (nBegin == kBom.size() && m_pText->compare(0, kBom.size(), kBom) == 0)
            nBegin = 0;  // the file's first line, after its byte-order mark
        else if (nBegin > 0 && !IsProfileLineBreak(pText[nBegin - 1]))
            continue;
        const std::size_t nClose = FindProfileByteOrBreak(pText, nOpen + 1, nSize, ']');
        nFrom = nClose;
        if (nClose == nSize || pText[nClose] != ']')
            continue;
        if (m_arrSections.empty())
            m_nHead = nBegin;
        const std::string_view strName =
            TrimProfileBlanks(std::string_view(pText + nOpen + 1, nClose - nOpen - 1));
        // Filled in place: a record built aside and copied would be read back before its
        // stores are done.
        Section& section = m_arrSections.emplace_back();
        section.nBegin = nBegin;
        section.dwHash = HashName(strName);
        section.nClose = static_cast<std::uint32_t>(std::min<std::size_t>(nClose - nBegin, kFar));
        section.bFirst = true;
    }
    // Indexed once all are known: the table takes its size at once instead of growing.
    // At most two thirds full: a probe mostly ends at the first or second slot, and a smaller table
    // costs fewer fresh pages.
    std::size_t nSlots = 16;
    while (nSlots * 2 < m_arrSections.size() * 3)
        nSlots *= 2;
    ReserveMapped(m_arrSlots, nSlots);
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
    // The bytes left, lowest first. Not by a memcpy of their count, whose bytes a word cannot
    // read back until they are all stored: the last eight, shifted, or one by one.
    const std::size_t nLeft = strName.size() - i;
    std::uint64_t qwTail = 0;
    if (nLeft > 0 && i > 0) {
        std::memcpy(&qwTail, strName.data() + strName.size() - 8, 8);
        qwTail >>= 8 * (8 - nLeft);
    } else {
        for (std::size_t n = nLeft; n-- > 0;)
            qwTail = qwTail << 8 | static_cast<unsigned char>(strName[i + n]);
    }
    qwHash = (qwHash ^ (qwTail | 0x2020202020202020u)) * 0x9E3779B97F4A7C15u;
    // A product carries a byte's change only upwards: fold the high bits down, where the table
    // takes its slot from.
    qwHash ^= qwHash >> 29;
    qwHash *= 0xBF58476D1CE4E5B9u;
    qwHash ^= qwHash >> 32;
    return static_cast<std::uint32_t>(qwHash);
}

std::size_t ProfileDocument::FarCloseOf(const Section& section) const
{
    // A header is a line that holds a ']' after its '[': the first ']' on is the header's.
    const char* const pText = m_pText->data();
    const char* const pEnd = pText + m_pText->size();
    const char* const pOpen = static_cast<const char*>(
        std::memchr(pText + section.nBegin, '[', m_pText->size() - section.nBegin));
    const char* const pClose =
        static_cast<const char*>(std::memchr(pOpen, ']', static_cast<std::size_t>(pEnd - pOpen)));
    return static_cast<std::size_t>(pClose - pText);
}

std::size_t ProfileDocument::BodyAfter(std::size_t nAfter) const
{
    std::size_t nNext = 0;
    LineAt(nAfter, m_pText->size(), &nNext);
    return nNext;
}

std::string_view ProfileDocument::NameOf(std::uint32_t nSection) const
{
    const Section& section = m_arrSections[nSection];
    if (IsCreated(section)) {
        const std::string_view strHeader = m_arrAdded[m_arrChanges[nSection].nFirstAdded].strText;
        return strHeader.substr(1, strHeader.size() - 2);  // as given, not trimmed
    }
    // The header's first '[' comes before its first ']': only blanks and the byte-order mark
    // stand before it.
    const char* const pText = m_pText->data();
    const std::size_t nClose = CloseOf(nSection);
    const std::size_t nOpen =
        static_cast<std::size_t>(static_cast<const char*>(std::memchr(pText + section.nBegin, '[',
                                                                      nClose - section.nBegin)) -
                                 pText);
    return TrimProfileBlanks(std::string_view(pText + nOpen + 1, nClose - nOpen - 1));
}

void ProfileDocument::Index(std::uint32_t nSection)
{
    Section& section = m_arrSections[nSection];
    const std::size_t nMask = m_arrSlots.size() - 1;
    std::size_t i = section.dwHash & nMask;
    for (; m_arrSlots[i] != 0; i = (i + 1) & nMask) {
        const std::uint32_t nOther = m_arrSlots[i] - 1;
        if (m_arrSections[nOther].dwHash == section.dwHash &&
            ProfileNamesEqual(NameOf(nOther), NameOf(nSection))) {
            section.bFirst = false;  // a later section of the same name is never found
            return;
        }
    }
    m_arrSlots[i] = nSection + 1;
}

std::uint32_t ProfileDocument::FindSectionByName(std::string_view strName) const
{
    const std::uint32_t dwHash = HashName(strName);
    const std::size_t nMask = m_arrSlots.size() - 1;
    for (std::size_t i = dwHash & nMask; m_arrSlots[i] != 0; i = (i + 1) & nMask) {
        const std::uint32_t nSection = m_arrSlots[i] - 1;
        if (m_arrSections[nSection].dwHash == dwHash &&
            ProfileNamesEqual(NameOf(nSection), strName)) {
            m_nHint = nSection;
            return nSection;
        }
    }
    return kNone;
}

std::string_view ProfileDocument::EndText(LineEnd eEnd)
{
    switch (eEnd) {
    case LineEnd::kLf:
        return "\n";
    case LineEnd::kCrLf:
        return "\r\n";
    case LineEnd::kCr:
        return "\r";
    case LineEnd::kNone:
        break;
    }
    return {};
}

char* ProfileDocument::PutFileText(char* pOut, std::size_t nFrom, std::size_t nTo,
                                   std::uint32_t nFirstEdit) const
{
    const char* const pText = m_pText->data();
    std::size_t nPos = nFrom;
    for (std::uint32_t i = nFirstEdit; i != kNone && m_arrEdits[i].nOffset < nTo;
         i = m_arrEdits[i].nNext) {
        const Edit& edit = m_arrEdits[i];
        pOut = Put(pOut, std::string_view(pText + nPos, edit.nOffset - nPos));
        pOut = Put(pOut, edit.strText);
        nPos = edit.nOffset + edit.nLength;
    }
    pOut = Put(pOut, std::string_view(pText + nPos, nTo - nPos));
    if (nTo == m_pText->size() && nTo > nFrom)
        pOut = Put(pOut, EndText(m_eFinalEnd));
    return pOut;
}

std::string ProfileDocument::Text() const
{
    if (m_arrChanges.empty())
        return *m_pText;
    // The size exactly, but for the line end the file's last line may get: the file, every added
    // line with its end, every edit for the line it replaces. The pieces are then copied into
    // place one after the other, which costs less than appending each to a string.
    const std::string_view strEnd = EndText(m_eNewEnd);
    std::size_t nSize = m_pText->size() + EndText(m_eFinalEnd).size();
    for (const AddedLine& added : m_arrAdded)
        nSize += added.strText.size() + strEnd.size();
    for (const Edit& edit : m_arrEdits)
        nSize = nSize + edit.strText.size() - edit.nLength;
    std::string strText;
    ReserveMapped(strText, nSize);
    strText.resize(nSize);
    char* const pBegin = &strText[0];
    char* p = PutFileText(pBegin, 0, m_nHead, kNone);
    for (std::uint32_t i = 0; i < m_arrSections.size(); ++i) {
        const Section& section = m_arrSections[i];
        const SectionChanges& changes = m_arrChanges[i];
        // Those the changes created all begin at the end.
        const std::size_t nEnd = EndOf(i);
        if (changes.nFirstAdded == kNone) {
            p = PutFileText(p, section.nBegin, nEnd, changes.nFirstEdit);
            continue;
        }
        const std::size_t nSplit = SplitOf(i);
        p = PutFileText(p, section.nBegin, nSplit, changes.nFirstEdit);
        for (std::uint32_t n = changes.nFirstAdded; n != kNone; n = m_arrAdded[n].nNext) {
            p = Put(p, m_arrAdded[n].strText);
            p = Put(p, strEnd);
        }
        p = PutFileText(p, nSplit, nEnd, kNone);
    }
    strText.resize(static_cast<std::size_t>(p - pBegin));
    return strText;
}
