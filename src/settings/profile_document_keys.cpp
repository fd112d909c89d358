// Finding and setting keys in the sections of a ProfileDocument.
#include "settings/profile_document.h"

#include <cstring>

#include "settings/profile_lines.h"
#include "settings/profile_text.h"

namespace {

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
    if (n - i < strKey.size() + 1 || FoldProfileChar(p[i]) != FoldProfileChar(strKey.front())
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
    // The line found last in this section needs no search for its end: the keys of a target are
    // read and written one after the other.
    const std::size_t nSection = static_cast<std::size_t>(&section - m_arrSections.data());
    const bool bKnown = m_lastKey.nSection == nSection;
    // The header is no key, and lines after nSplit are blank, so no key stands there.
    std::uint32_t nEdit = section.nFirstEdit;
    for (std::size_t nPos = section.nBody; nPos < section.nSplit;) {
        std::size_t nNext = 0;
        const std::size_t nLength = bKnown && nPos == m_lastKey.nOffset
                                        ? (nNext = m_lastKey.nNext, m_lastKey.nLength)
                                        : LineAt(nPos, section.nSplit, &nNext);
        std::string_view strLine(pText + nPos, nLength);
        while (nEdit != kNone && m_arrEdits[nEdit].nOffset < nPos)
            nEdit = m_arrEdits[nEdit].nNext;
        if (nEdit != kNone && m_arrEdits[nEdit].nOffset == nPos)
            strLine = m_arrEdits[nEdit].strText;
        if (MatchKey(strLine, strKey, bPlain, &key.strName, &key.strValue)) {
            key = KeyLine{false, nPos, nLength, key.strName, key.strValue};
            m_lastKey = LastKey{nSection, nPos, nLength, nNext};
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
        && !IsProfileLineBreak(str.back()))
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
        // The section's edits stand in the order of the file: nPrevious is the last before the
        // line (kNone: none), nAt the one at the line or after it. Indices, not pointers: a new
        // edit may move them all.
        std::uint32_t nPrevious = kNone, nAt = section.nFirstEdit;
        while (!key.bAdded && nAt != kNone && m_arrEdits[nAt].nOffset < key.nAt) {
            nPrevious = nAt;
            nAt = m_arrEdits[nAt].nNext;
        }
        const bool bEdited = !key.bAdded && nAt != kNone && m_arrEdits[nAt].nOffset == key.nAt;
        const std::string_view strLine =
            key.bAdded ? m_arrAdded[key.nAt].strText
            : bEdited  ? m_arrEdits[nAt].strText
                       : std::string_view(m_pText->data() + key.nAt, key.nLength);
        // The name as the file spells it; the blanks around the old line go. A line that already
        // reads so stays as it is.
        if (strLine.size() == key.strName.size() + 1 + strQuoted.size()
            && strLine.substr(0, key.strName.size()) == key.strName
            && strLine[key.strName.size()] == '=' && strLine.substr(key.strName.size() + 1) == strQuoted)
            return;
        const std::string_view strText = m_arena.Store(key.strName, "=", strQuoted);
        if (key.bAdded) {
            m_arrAdded[key.nAt].strText = strText;
        } else if (bEdited) {
            m_arrEdits[nAt].strText = strText;
        } else {
            // A save rewrites a line or two of every section: room for one each at once, rather
            // than the copies of a vector that doubles.
            if (m_arrEdits.empty())
                m_arrEdits.reserve(m_arrSections.size());
            // Kept in the order of the file, for Text to put each in its place.
            m_arrEdits.push_back(Edit{key.nAt, key.nLength, strText, nAt});
            const std::uint32_t nNew = static_cast<std::uint32_t>(m_arrEdits.size() - 1);
            (nPrevious == kNone ? section.nFirstEdit : m_arrEdits[nPrevious].nNext) = nNew;
        }
        return;
    }
    // Every line of the file stands before the new section; the last may lack its end.
    const std::string& str = *m_pText;
    if (!str.empty() && !IsProfileLineBreak(str.back()))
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

