// Finding and setting keys in the sections of a ProfileDocument.
#include "settings/profile_document.h"

#include <algorithm>
#include <cstring>

#include "settings/fresh_pages.h"
#include "settings/profile_lines.h"
#include "settings/profile_text.h"

namespace {

// A key that a line can spell only as a key: no outer blank, no ';' or '[' first, no '='. Such a
// key is matched without parsing the line (PlainKey).
bool IsPlainKey(std::string_view strKey)
{
    return !strKey.empty() && !IsProfileBlank(strKey.front()) && !IsProfileBlank(strKey.back()) &&
           strKey.front() != ';' && strKey.front() != '[' && !HasChar(strKey, '=');
}

// Whether a line is a key line of that name, with its name and value as ParseProfileLine gives
// them. A plain key is there when the line spells it after its blanks, then blanks, then '='.
class PlainKey {
public:
    explicit PlainKey(std::string_view strKey)
        : m_strKey(strKey), m_cFirst(strKey.front()), m_cFolded(FoldProfileChar(strKey.front()))
    {
    }

    bool operator()(std::string_view strLine, std::string_view& strName,
                    std::string_view& strValue) const
    {
        const char* const p = strLine.data();
        const std::size_t n = strLine.size(), nKey = m_strKey.size();
        std::size_t i = 0;
        while (i < n && IsProfileBlank(p[i]))
            ++i;
        // Most lines are another key's, which their first letter mostly tells.
        if (n - i <= nKey || (p[i] != m_cFirst && FoldProfileChar(p[i]) != m_cFolded) ||
            !ProfileNamesEqual(std::string_view(p + i, nKey), m_strKey))
            return false;
        std::size_t nEqual = i + nKey;
        while (nEqual < n && IsProfileBlank(p[nEqual]))
            ++nEqual;
        if (nEqual == n || p[nEqual] != '=')
            return false;
        strName = std::string_view(p + i, nKey);
        strValue = ProfileValueOf(strLine.substr(nEqual + 1));
        return true;
    }

private:
    std::string_view m_strKey;
    char m_cFirst;
    unsigned char m_cFolded;
};

// Any other key: the line is parsed.
class ParsedKey {
public:
    explicit ParsedKey(std::string_view strKey) : m_strKey(strKey) {}

    bool operator()(std::string_view strLine, std::string_view& strName,
                    std::string_view& strValue) const
    {
        const ParsedProfileLine parsed = ParseProfileLine(strLine, false);
        if (parsed.kind != ProfileLineKind::kKey || !ProfileNamesEqual(parsed.strName, m_strKey))
            return false;
        strName = parsed.strName;
        strValue = parsed.strValue;
        return true;
    }

private:
    std::string_view m_strKey;
};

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

// Here, next to its callers, which it is mostly inlined into: it runs for every read and write.
std::uint32_t ProfileDocument::FindSection(std::string_view strName) const
{
    // The section found last and the one after it, by the bytes of a header written "[name]":
    // its first ']' follows the name, and the name has no outer blank. Any other header is
    // found by the table below.
    const char* const pText = m_pText->data();
    const std::uint32_t nCount = static_cast<std::uint32_t>(m_arrSections.size());
    for (std::uint32_t i = m_nHint; i < m_nHint + 2 && i < nCount; ++i) {
        const Section& section = m_arrSections[i];
        if (section.nClose == strName.size() + 1 && section.bFirst &&
            pText[section.nBegin] == '[' &&
            ProfileNamesEqual(std::string_view(pText + section.nBegin + 1, strName.size()),
                              strName) &&
            (strName.empty() ||
             (!IsProfileBlank(strName.front()) && !IsProfileBlank(strName.back())))) {
            m_nHint = i;
            return i;
        }
    }
    return FindSectionByName(strName);
}

template <class Match>
std::string_view ProfileDocument::FindKeyLine(std::uint32_t nSection, const Match& match,
                                              KeyLine& key) const
{
    const char* const pText = m_pText->data();
    const bool bChanged = !m_arrChanges.empty();
    // The header is no key; the lines up to the next section are searched (blank ones after the
    // last key never match).
    const std::size_t nLimit = EndOf(nSection);
    if (!bChanged || (m_arrChanges[nSection].nFirstEdit == kNone &&
                      m_arrChanges[nSection].nFirstAdded == kNone)) {
        // The section's lines as the file has them, as every read of the start and the first
        // write of each section find them: a loop of its own, with nothing to look up beside
        // the line.
        for (std::size_t nPos = BodyOf(nSection); nPos < nLimit;) {
            std::size_t nNext = 0;
            const std::size_t nLength = LineAt(nPos, nLimit, &nNext);
            if (match(std::string_view(pText + nPos, nLength), key.strName, key.strValue)) {
                key.bAdded = false;
                key.nAt = nPos;
                key.nLength = nLength;
                if (bChanged)
                    m_lastKey = LastKey{nSection, nPos, nLength, nNext};
                return key.strValue;
            }
            nPos = nNext;
        }
        return {};
    }
    // The line found last in this section needs no search for its end: the keys of a target are
    // written one after the other.
    const bool bKnown = m_lastKey.nSection == nSection;
    std::uint32_t nEdit = m_arrChanges[nSection].nFirstEdit;
    for (std::size_t nPos = BodyOf(nSection); nPos < nLimit;) {
        std::size_t nNext = 0;
        const std::size_t nLength = bKnown && nPos == m_lastKey.nOffset
                                        ? (nNext = m_lastKey.nNext, m_lastKey.nLength)
                                        : LineAt(nPos, nLimit, &nNext);
        std::string_view strLine(pText + nPos, nLength);
        while (nEdit != kNone && m_arrEdits[nEdit].nOffset < nPos)
            nEdit = m_arrEdits[nEdit].nNext;
        if (nEdit != kNone && m_arrEdits[nEdit].nOffset == nPos)
            strLine = m_arrEdits[nEdit].strText;
        if (match(strLine, key.strName, key.strValue)) {
            key.bAdded = false;
            key.nAt = nPos;
            key.nLength = nLength;
            m_lastKey = LastKey{nSection, nPos, nLength, nNext};
            return key.strValue;
        }
        nPos = nNext;
    }
    for (std::uint32_t i = m_arrChanges[nSection].nFirstAdded; i != kNone;
         i = m_arrAdded[i].nNext) {
        if (match(m_arrAdded[i].strText, key.strName, key.strValue)) {
            key.bAdded = true;
            key.nAt = i;
            key.nLength = 0;
            return key.strValue;
        }
    }
    return {};
}

std::string_view ProfileDocument::FindKey(std::uint32_t nSection, std::string_view strKey,
                                          KeyLine& key) const
{
    return IsPlainKey(strKey) ? FindKeyLine(nSection, PlainKey(strKey), key)
                              : FindKeyLine(nSection, ParsedKey(strKey), key);
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view strSection,
                                                      std::string_view strKey) const
{
    const std::uint32_t nSection = FindSection(strSection);
    if (nSection == kNone)
        return std::nullopt;
    KeyLine key;
    const std::string_view strValue = FindKey(nSection, strKey, key);
    if (!strValue.data())
        return std::nullopt;
    return strValue;
}

void ProfileDocument::PrepareChanges()
{
    if (m_arrChanges.size() != m_arrSections.size()) {
        m_arrChanges.clear();
        ReserveMapped(m_arrChanges, m_arrSections.size());
        m_arrChanges.assign(m_arrSections.size(), SectionChanges{kNone, kNone, kNone});
    }
}

std::size_t ProfileDocument::SplitOf(std::uint32_t nSection) const
{
    // After the line of the section's last byte that is not blank.
    const char* const pText = m_pText->data();
    const std::size_t nBody = BodyOf(nSection), nEnd = EndOf(nSection);
    std::size_t n = nEnd;
    while (n > nBody && IsProfileBlank(pText[n - 1]))
        --n;
    if (n == nBody)
        return nBody;
    std::size_t nNext = 0;
    LineAt(n, nEnd, &nNext);
    return nNext;
}

void ProfileDocument::Append(std::uint32_t nSection, std::string_view strText)
{
    const std::uint32_t nIndex = static_cast<std::uint32_t>(m_arrAdded.size());
    m_arrAdded.push_back(AddedLine{strText, kNone});
    SectionChanges& changes = m_arrChanges[nSection];
    if (changes.nLastAdded == kNone) {
        // The line the new one follows gets a line end if it is the file's last and has none.
        const std::string& str = *m_pText;
        if (SplitOf(nSection) == str.size() && !str.empty() && !IsProfileLineBreak(str.back()))
            m_eFinalEnd = m_eNewEnd;
        changes.nFirstAdded = nIndex;
    } else {
        m_arrAdded[changes.nLastAdded].nNext = nIndex;
    }
    changes.nLastAdded = nIndex;
}

namespace {

// Room for n more, growing as push_back would.
template <class T> void ReserveMore(std::vector<T>& arr, std::size_t n)
{
    if (arr.capacity() - arr.size() < n)
        arr.reserve(std::max(arr.size() + n, arr.size() * 2));
}

}  // namespace

void ProfileDocument::AddSection(std::string_view strSection, std::string_view strLine)
{
    // Every allocation first: memory that runs out leaves the document as it was.
    const std::string_view strHeader = m_arena.Store("[", strSection, "]");
    std::vector<std::uint32_t> arrSlots;
    const bool bGrow = (m_arrSections.size() + 1) * 3 > m_arrSlots.size() * 2;
    if (bGrow)
        arrSlots.assign(m_arrSlots.size() * 2, 0);  // twice as large, never more than 2/3 full
    ReserveMore(m_arrSections, 1);
    ReserveMore(m_arrChanges, 1);
    ReserveMore(m_arrAdded, 2);
    // Every line of the file stands before the new section; the last may lack its end.
    const std::string& str = *m_pText;
    if (!str.empty() && !IsProfileLineBreak(str.back()))
        m_eFinalEnd = m_eNewEnd;
    const std::uint32_t nSection = static_cast<std::uint32_t>(m_arrSections.size());
    m_arrSections.push_back(Section{str.size(), HashName(strSection), kFar, true});
    m_arrChanges.push_back(SectionChanges{kNone, kNone, kNone});
    Append(nSection, strHeader);
    Append(nSection, strLine);
    if (bGrow) {
        m_arrSlots.swap(arrSlots);
        for (std::uint32_t i = 0; i < m_arrSections.size(); ++i) {
            if (m_arrSections[i].bFirst)
                Index(i);
        }
    } else {
        Index(nSection);
    }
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
    PrepareChanges();
    const std::uint32_t nSection = FindSection(strSection);
    if (nSection == kNone) {
        AddSection(strSection, m_arena.Store(strKey, "=", strQuoted));
        return;
    }
    KeyLine key{};
    if (!FindKey(nSection, strKey, key).data()) {
        Append(nSection, m_arena.Store(strKey, "=", strQuoted));
        return;
    }
    SectionChanges& changes = m_arrChanges[nSection];
    // The section's edits stand in the order of the file: nPrevious is the last before the line
    // (kNone: none), nAt the one at the line or after it. Indices, not pointers: a new edit may
    // move them all.
    std::uint32_t nPrevious = kNone, nAt = changes.nFirstEdit;
    while (!key.bAdded && nAt != kNone && m_arrEdits[nAt].nOffset < key.nAt) {
        nPrevious = nAt;
        nAt = m_arrEdits[nAt].nNext;
    }
    const bool bEdited = !key.bAdded && nAt != kNone && m_arrEdits[nAt].nOffset == key.nAt;
    const std::string_view strLine = key.bAdded ? m_arrAdded[key.nAt].strText
                                     : bEdited
                                         ? m_arrEdits[nAt].strText
                                         : std::string_view(m_pText->data() + key.nAt, key.nLength);
    // The name as the file spells it; the blanks around the old line go. A line that already
    // reads so stays as it is.
    const std::size_t nName = key.strName.size();
    if (strLine.size() == nName + 1 + strQuoted.size() &&
        (key.strName.data() == strLine.data() || strLine.substr(0, nName) == key.strName) &&
        strLine[nName] == '=' && strLine.substr(nName + 1) == strQuoted)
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
            ReserveMapped(m_arrEdits, m_arrSections.size());
        // Kept in the order of the file, for Text to put each in its place.
        m_arrEdits.push_back(Edit{key.nAt, key.nLength, strText, nAt});
        const std::uint32_t nNew = static_cast<std::uint32_t>(m_arrEdits.size() - 1);
        (nPrevious == kNone ? changes.nFirstEdit : m_arrEdits[nPrevious].nNext) = nNew;
    }
}
