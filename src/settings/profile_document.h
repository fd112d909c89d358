// The settings text held in memory, parsed once: its lines, where each section begins and ends,
// and the changes made to it, with the rules of the common private-profile functions (see
// profile_text.h). A lookup reads only the lines of its own section and a change touches only
// the line it sets, so reading and writing every key of a file costs time in proportion to its
// length, not to its length times the number of keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ProfileDocument {
public:
    // Splits the text into lines (CR LF, LF and a lone CR each end one) and finds the sections.
    explicit ProfileDocument(std::string strText = std::string());
    ProfileDocument(ProfileDocument&&) = default;
    ProfileDocument& operator=(ProfileDocument&&) = default;
    // Lines point into the text and into m_arena; a copy would point into the original's.
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;

    // The raw value (blanks trimmed, one pair of quotes removed) of the first key of that name in
    // the first section of that name; nothing when either is missing. Valid until the next Set.
    std::optional<std::string_view> Find(std::string_view strSection,
                                         std::string_view strKey) const;

    // Sets the key to strValue, quoted as QuoteProfileValue says: a key that exists is replaced
    // where it stands, a new key goes after the last line of its section that is not blank, a
    // new section goes at the end. New lines take the line end of the file's first line.
    void Set(std::string_view strSection, std::string_view strKey, std::string_view strValue);

    // Section header lines, duplicates included.
    int SectionCount() const { return static_cast<int>(m_arrSections.size()); }

    // The whole text: untouched lines keep their bytes and their line ends.
    std::string Text() const;

private:
    enum class LineEnd : std::uint8_t { kNone, kLf, kCrLf, kCr };
    struct Line {
        const char* p;
        std::size_t n;
        LineEnd eEnd;
        std::string_view Text() const { return {p, n}; }
    };
    // A line that a change put into a section, after the one before it in the section's chain.
    struct AddedLine {
        Line line;
        std::size_t nNext;
    };
    // The file's lines [nBegin, nEnd), header first; added lines stand before nSplit, which is
    // one past the last line that is not blank. A section the changes created has no lines of the
    // file, and its header is its first added line.
    struct Section {
        std::size_t nBegin, nSplit, nEnd;
        std::size_t nFirstAdded, nLastAdded;
    };
    // Texts of changed and added lines, in blocks that never move.
    class Arena {
    public:
        std::string_view Store(std::string_view a, std::string_view b, std::string_view c);

    private:
        std::vector<std::unique_ptr<char[]>> m_arrBlocks;
        char* m_pFree = nullptr;
        std::size_t m_nFree = 0;
    };

    void AddLine(const Line& line);
    const Section* FindSection(std::string_view strName) const;
    // The key's line in the section, or null.
    Line* FindKeyLine(const Section& section, std::string_view strKey, std::string_view* pValue);
    void Append(Section& section, std::string_view strText);
    static std::string FoldName(std::string_view strName);
    static std::string_view EndText(LineEnd eEnd);

    std::unique_ptr<std::string> m_pText;  // on the heap, so a move keeps the lines' pointers
    Arena m_arena;
    std::vector<Line> m_arrLines;
    std::vector<AddedLine> m_arrAdded;
    std::size_t m_nHead = 0;  // lines before the first section header
    std::vector<Section> m_arrSections;
    std::unordered_map<std::string, std::size_t> m_mapSections;  // folded name -> first section
    LineEnd m_eNewEnd = LineEnd::kLf;
};
