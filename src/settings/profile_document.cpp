#include "settings/profile_document.h"

#include <algorithm>
#include <cstring>

#include "settings/profile_lines.h"
#include "settings/profile_text.h"

namespace {

constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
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
    const char* p = m_pText->data();
    const char* const pEnd = p + m_pText->size();
    // The next LF and CR from p on, each found once: a file of lone CRs or of LFs alone is split
    // in one pass, not rescanned to its end for every line.
    const char* pLf = nullptr;
    const char* pCr = nullptr;
    while (p < pEnd) {
        if (pLf < p) {
            pLf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(pEnd - p)));
            if (!pLf) pLf = pEnd;
        }
        if (pCr < p) {
            pCr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(pEnd - p)));
            if (!pCr) pCr = pEnd;
        }
        const char* pBreak = std::min(pLf, pCr);
        Line line{p, static_cast<std::size_t>(pBreak - p), LineEnd::kNone};
        if (pBreak == pEnd) {
            p = pEnd;
        } else if (*pBreak == '\n') {
            line.eEnd = LineEnd::kLf;
            p = pBreak + 1;
        } else if (pBreak + 1 < pEnd && pBreak[1] == '\n') {
            line.eEnd = LineEnd::kCrLf;
            p = pBreak + 2;
        } else {
            line.eEnd = LineEnd::kCr;
            p = pBreak + 1;
        }
        AddLine(line);
    }
    if (!m_arrLines.empty() && m_arrLines.front().eEnd != LineEnd::kNone)
        m_eNewEnd = m_arrLines.front().eEnd;
}

void ProfileDocument::AddLine(const Line& line)
{
    const std::size_t nIndex = m_arrLines.size();
    m_arrLines.push_back(line);
    std::string_view str = line.Text();
    if (nIndex == 0 && str.substr(0, 3) == "\xEF\xBB\xBF")
        str.remove_prefix(3);
    std::size_t nFirst = 0;
    while (nFirst < str.size() && IsProfileBlank(str[nFirst]))
        ++nFirst;
    if (nFirst < str.size() && str[nFirst] == '[') {
        const ParsedProfileLine parsed = ParseProfileLine(line.Text(), nIndex == 0);
        if (parsed.kind == ProfileLineKind::kSection) {
            if (m_arrSections.empty())
                m_nHead = nIndex;
            m_mapSections.try_emplace(FoldName(parsed.strName), m_arrSections.size());
            m_arrSections.push_back(Section{nIndex, nIndex + 1, nIndex + 1, kNoLine, kNoLine});
            return;
        }
    }
    if (m_arrSections.empty()) {
        m_nHead = nIndex + 1;
        return;
    }
    Section& section = m_arrSections.back();
    section.nEnd = nIndex + 1;
    // The end of a section is its last line that is not blank.
    if (nFirst < str.size())
        section.nSplit = nIndex + 1;
}

std::string ProfileDocument::FoldName(std::string_view strName)
{
    std::string str(strName);
    for (char& c : str) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return str;
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view strName) const
{
    const auto it = m_mapSections.find(FoldName(strName));
    return it == m_mapSections.end() ? nullptr : &m_arrSections[it->second];
}

ProfileDocument::Line* ProfileDocument::FindKeyLine(const Section& section,
                                                    std::string_view strKey,
                                                    std::string_view* pValue)
{
    const auto match = [&](Line& line, bool bFirst) {
        const ParsedProfileLine parsed = ParseProfileLine(line.Text(), bFirst);
        if (parsed.kind != ProfileLineKind::kKey || !ProfileNamesEqual(parsed.strName, strKey))
            return false;
        *pValue = parsed.strValue;
        return true;
    };
    // Lines after nSplit are blank, so no key stands there.
    for (std::size_t i = section.nBegin; i < section.nSplit; ++i) {
        if (match(m_arrLines[i], i == 0))
            return &m_arrLines[i];
    }
    for (std::size_t i = section.nFirstAdded; i != kNoLine; i = m_arrAdded[i].nNext) {
        if (match(m_arrAdded[i].line, false))
            return &m_arrAdded[i].line;
    }
    return nullptr;
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view strSection,
                                                      std::string_view strKey) const
{
    const Section* pSection = FindSection(strSection);
    if (!pSection)
        return std::nullopt;
    std::string_view strValue;
    // The search changes nothing; it is shared with Set, which changes the line it finds.
    if (!const_cast<ProfileDocument*>(this)->FindKeyLine(*pSection, strKey, &strValue))
        return std::nullopt;
    return strValue;
}

void ProfileDocument::Append(Section& section, std::string_view strText)
{
    // The line the new one follows gets a line end if it is the file's last and has none.
    Line& previous = section.nLastAdded != kNoLine ? m_arrAdded[section.nLastAdded].line
                                                   : m_arrLines[section.nSplit - 1];
    if (previous.eEnd == LineEnd::kNone)
        previous.eEnd = m_eNewEnd;
    const std::size_t nIndex = m_arrAdded.size();
    m_arrAdded.push_back(AddedLine{Line{strText.data(), strText.size(), m_eNewEnd}, kNoLine});
    if (section.nLastAdded == kNoLine)
        section.nFirstAdded = nIndex;
    else
        m_arrAdded[section.nLastAdded].nNext = nIndex;
    section.nLastAdded = nIndex;
}

void ProfileDocument::Set(std::string_view strSection, std::string_view strKey,
                          std::string_view strValue)
{
    const std::string strQuoted = QuoteProfileValue(std::string(strValue));
    if (const Section* pFound = FindSection(strSection)) {
        Section& section = m_arrSections[static_cast<std::size_t>(pFound - m_arrSections.data())];
        std::string_view strOld;
        if (Line* pLine = FindKeyLine(section, strKey, &strOld)) {
            // The name as the file spells it; the blanks around the old line go.
            const ParsedProfileLine parsed = ParseProfileLine(pLine->Text(), false);
            const std::string_view strText = m_arena.Store(parsed.strName, "=", strQuoted);
            pLine->p = strText.data();
            pLine->n = strText.size();
            return;
        }
        Append(section, m_arena.Store(strKey, "=", strQuoted));
        return;
    }
    // Every line of the file stands before the new section; the last may lack its end.
    if (!m_arrLines.empty() && m_arrLines.back().eEnd == LineEnd::kNone)
        m_arrLines.back().eEnd = m_eNewEnd;
    const std::size_t nEnd = m_arrLines.size();
    m_mapSections.try_emplace(FoldName(strSection), m_arrSections.size());
    m_arrSections.push_back(Section{nEnd, nEnd, nEnd, kNoLine, kNoLine});
    Section& section = m_arrSections.back();
    const std::string_view strHeader = m_arena.Store("[", strSection, "]");
    const std::size_t nIndex = m_arrAdded.size();
    m_arrAdded.push_back(AddedLine{Line{strHeader.data(), strHeader.size(), m_eNewEnd}, kNoLine});
    section.nFirstAdded = section.nLastAdded = nIndex;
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

std::string ProfileDocument::Text() const
{
    std::size_t nSize = 0;
    for (const Line& line : m_arrLines)
        nSize += line.n + 2;
    for (const AddedLine& added : m_arrAdded)
        nSize += added.line.n + 2;
    std::string strText;
    strText.reserve(nSize);
    const auto put = [&](const Line& line) {
        strText.append(line.p, line.n);
        strText += EndText(line.eEnd);
    };
    for (std::size_t i = 0; i < m_nHead; ++i)
        put(m_arrLines[i]);
    for (const Section& section : m_arrSections) {
        for (std::size_t i = section.nBegin; i < section.nSplit; ++i)
            put(m_arrLines[i]);
        for (std::size_t i = section.nFirstAdded; i != kNoLine; i = m_arrAdded[i].nNext)
            put(m_arrAdded[i].line);
        for (std::size_t i = section.nSplit; i < section.nEnd; ++i)
            put(m_arrLines[i]);
    }
    return strText;
}
