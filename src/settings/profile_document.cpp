#include "settings/profile_document.h"

#include <algorithm>
#include <cstring>

#include "settings/profile_lines.h"
#include "settings/profile_text.h"

namespace {

// Section, line and edit numbers fit 32 bits: 2^32 of them would need more memory than exists.
constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
constexpr std::size_t kArenaBlock = 64 * 1024;

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A key that a line can spell only as a key: no outer blank, no ';' or '[' first, no '='. Such a
// key is matched without parsing the line (MatchKey).
bool IsPlainKey(std::string_view strKey)
{
    if (strKey.empty() || IsProfileBlank(strKey.front()) || IsProfileBlank(strKey.back())
        || strKey.front() == ';' || strKey.front() == '[')
        return false;
    for (const char c : strKey) {
        if (c == '=')
            return false;
    }
    return true;
}

// Whether the line is a key line of that name, with its name and value as ParseProfileLine gives
// them. A plain key is there when the line spells it after its blanks, then blanks, then '='.
bool MatchKey(std::string_view strLine, std::string_view strKey, bool bPlain,
              std::string_view* pName, std::string_view* pValue)
{
    if (!bPlain) {
        const ParsedProfileLine parsed = ParseProfileLine(strLine, false);
        if (parsed.kind != ProfileLineKind::kKey || !ProfileNamesEqual(parsed.strName, strKey))
            return false;
        *pName = parsed.strName;
        *pValue = parsed.strValue;
        return true;
    }
    const char* const p = strLine.data();
    const std::size_t n = strLine.size();
    std::size_t i = 0;
    while (i < n && IsProfileBlank(p[i]))
        ++i;
    if (n - i < strKey.size() + 1 || Fold(p[i]) != Fold(strKey.front())
        || !ProfileNamesEqual(std::string_view(p + i, strKey.size()), strKey))
        return false;
    std::size_t nEqual = i + strKey.size();
    while (nEqual < n && IsProfileBlank(p[nEqual]))
        ++nEqual;
    if (nEqual == n || p[nEqual] != '=')
        return false;
    // The value: blanks trimmed, one pair of quotes removed (as ProfileValueOf).
    std::size_t nValue = nEqual + 1, nEnd = n;
    while (nValue < nEnd && IsProfileBlank(p[nValue]))
        ++nValue;
    while (nEnd > nValue && IsProfileBlank(p[nEnd - 1]))
        --nEnd;
    if (nEnd - nValue >= 2 && p[nValue] == p[nEnd - 1] && (p[nValue] == '"' || p[nValue] == '\'')) {
        ++nValue;
        --nEnd;
    }
    *pName = std::string_view(p + i, strKey.size());
    *pValue = std::string_view(p + nValue, nEnd - nValue);
    return true;
}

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
    for (const char* p = pText; (p = static_cast<const char*>(std::memchr(p, '[', static_cast<std::size_t>(pText + nSize - p))));
         ++p)
        ++nBrackets;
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
            const bool bCrLf = pText[nBreak] == '\r' && nBreak + 1 < nSize && pText[nBreak + 1] == '\n';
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
                const std::size_t nClose = static_cast<std::size_t>(static_cast<const char*>(pClose) - str.data());
                if (m_arrSections.empty())
                    m_nHead = nPos;
                AddSection(TrimProfileBlanks(str.substr(nFirst + 1, nClose - nFirst - 1)), nPos, nNext);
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

std::size_t ProfileDocument::LineAt(std::size_t nPos, std::size_t nLimit, std::size_t* pNext) const
{
    const char* const pText = m_pText->data();
    std::size_t n;
    if (m_bHasCr) {
        n = FindProfileLineBreak(pText, nPos, nLimit);
    } else {
        const void* p = std::memchr(pText + nPos, '\n', nLimit - nPos);
        n = p ? static_cast<std::size_t>(static_cast<const char*>(p) - pText) : nLimit;
    }
    std::size_t nNext = n;
    if (nNext < nLimit)
        nNext += pText[nNext] == '\r' && nNext + 1 < nLimit && pText[nNext + 1] == '\n' ? 2 : 1;
    *pNext = nNext;
    return n - nPos;
}

bool ProfileDocument::FindKeyLine(const Section& section, std::string_view strKey,
                                  KeyLine& key) const
{
    const char* const pText = m_pText->data();
    const bool bPlain = IsPlainKey(strKey);
    // The header is no key, and lines after nSplit are blank, so no key stands there.
    std::uint32_t nEdit = section.nFirstEdit;
    for (std::size_t nPos = section.nBody; nPos < section.nSplit;) {
        std::size_t nNext = 0;
        const std::size_t nLength = LineAt(nPos, section.nSplit, &nNext);
        std::string_view strLine(pText + nPos, nLength);
        while (nEdit != kNone && m_arrEdits[nEdit].nOffset < nPos)
            nEdit = m_arrEdits[nEdit].nNext;
        if (nEdit != kNone && m_arrEdits[nEdit].nOffset == nPos)
            strLine = m_arrEdits[nEdit].strText;
        if (MatchKey(strLine, strKey, bPlain, &key.strName, &key.strValue)) {
            key = KeyLine{false, nPos, nLength, key.strName, key.strValue};
            return true;
        }
        nPos = nNext;
    }
    for (std::uint32_t i = section.nFirstAdded; i != kNone; i = m_arrAdded[i].nNext) {
        if (MatchKey(m_arrAdded[i].strText, strKey, bPlain, &key.strName, &key.strValue)) {
            key = KeyLine{true, i, 0, key.strName, key.strValue};
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view strSection,
                                                      std::string_view strKey) const
{
    const Section* pSection = FindSection(strSection);
    KeyLine key{};
    if (!pSection || !FindKeyLine(*pSection, strKey, key))
        return std::nullopt;
    return key.strValue;
}

void ProfileDocument::Append(Section& section, std::string_view strText)
{
    // The line the new one follows gets a line end if it is the file's last and has none.
    const std::string& str = *m_pText;
    if (section.nLastAdded == kNone && section.nSplit == str.size() && !str.empty()
        && !IsLineBreak(str.back()))
        m_eFinalEnd = m_eNewEnd;
    const std::uint32_t nIndex = static_cast<std::uint32_t>(m_arrAdded.size());
    m_arrAdded.push_back(AddedLine{strText, kNone});
    if (section.nLastAdded == kNone)
        section.nFirstAdded = nIndex;
    else
        m_arrAdded[section.nLastAdded].nNext = nIndex;
    section.nLastAdded = nIndex;
}

void ProfileDocument::Set(std::string_view strSection, std::string_view strKey,
                          std::string_view strValue)
{
    std::string strBuffer;
    std::string_view strQuoted = strValue;
    if (ProfileValueNeedsQuoting(strValue)) {
        strBuffer = QuoteProfileValue(strValue);
        strQuoted = strBuffer;
    }
    const Section* pFound = FindSection(strSection);
    if (pFound) {
        Section& section = m_arrSections[static_cast<std::size_t>(pFound - m_arrSections.data())];
        KeyLine key{};
        if (!FindKeyLine(section, strKey, key)) {
            Append(section, m_arena.Store(strKey, "=", strQuoted));
            return;
        }
        // The name as the file spells it; the blanks around the old line go. A line that already
        // reads so stays as it is.
        std::uint32_t* pLink = &section.nFirstEdit;
        while (!key.bAdded && *pLink != kNone && m_arrEdits[*pLink].nOffset < key.nAt)
            pLink = &m_arrEdits[*pLink].nNext;
        const bool bEdited = !key.bAdded && *pLink != kNone && m_arrEdits[*pLink].nOffset == key.nAt;
        const std::string_view strLine =
            key.bAdded ? m_arrAdded[key.nAt].strText
            : bEdited  ? m_arrEdits[*pLink].strText
                       : std::string_view(m_pText->data() + key.nAt, key.nLength);
        if (strLine.size() == key.strName.size() + 1 + strQuoted.size()
            && strLine.substr(0, key.strName.size()) == key.strName
            && strLine[key.strName.size()] == '=' && strLine.substr(key.strName.size() + 1) == strQuoted)
            return;
        const std::string_view strText = m_arena.Store(key.strName, "=", strQuoted);
        if (key.bAdded) {
            m_arrAdded[key.nAt].strText = strText;
        } else if (bEdited) {
            m_arrEdits[*pLink].strText = strText;
        } else {
            // Kept in the order of the file, for Text to put each in its place.
            m_arrEdits.push_back(Edit{key.nAt, key.nLength, strText, *pLink});
            *pLink = static_cast<std::uint32_t>(m_arrEdits.size() - 1);
        }
        return;
    }
    // Every line of the file stands before the new section; the last may lack its end.
    const std::string& str = *m_pText;
    if (!str.empty() && !IsLineBreak(str.back()))
        m_eFinalEnd = m_eNewEnd;
    const std::string_view strHeader = m_arena.Store("[", strSection, "]");
    AddSection(strHeader.substr(1, strSection.size()), str.size(), str.size());
    const std::uint32_t nSection = static_cast<std::uint32_t>(m_arrSections.size() - 1);
    if (m_arrSections.size() * 2 > m_arrSlots.size()) {
        // Twice as large, never more than half full.
        m_arrSlots.assign(m_arrSlots.size() * 2, 0);
        for (std::uint32_t i = 0; i < m_arrSections.size(); ++i) {
            if (m_arrSections[i].bFirst)
                Index(i);
        }
    } else {
        Index(nSection);
    }
    Section& section = m_arrSections.back();
    Append(section, strHeader);
    Append(section, m_arena.Store(strKey, "=", strQuoted));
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
