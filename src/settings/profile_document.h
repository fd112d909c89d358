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

    // The text the document was parsed from.
    const std::string& Parsed() const { return *m_pText; }

private:
    // Section, edit and added-line numbers fit 32 bits: 2^32 of them would need more memory than
    // exists.
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    enum class LineEnd : std::uint8_t { kNone, kLf, kCrLf, kCr };
    // A line that a change put into a section, after the one before it in the section's chain.
    struct AddedLine {
        std::string_view strText;
        std::uint32_t nNext;
    };
    // A line of the file that a change replaced: its text (not its line end) at nOffset.
    struct Edit {
        std::size_t nOffset, nLength;
        std::string_view strText;
        std::uint32_t nNext;  // the section's next edit further down
    };
    // A section is a range of the file's bytes: its header line at nBegin, then its lines up to
    // where the next section begins. Parsing stores nothing per line and nothing a lookup can
    // read from the header itself (its name, where it ends), so ten thousand sections take
    // 160 KB. A section the changes created has an empty range at the end of the file, and its
    // header is its first added line.
    struct Section {
        std::size_t nBegin;
        std::uint32_t dwHash;  // of the name, letter case folded
        // Where the header's first ']' stands, counted from nBegin; kFar when further than this
        // counts (or for a section the changes created).
        std::uint32_t nClose : 31;
        std::uint32_t bFirst : 1;  // no earlier section has the name; only such a one is found
    };
    static constexpr std::uint32_t kFar = 0x7FFFFFFF;
    // What the changes did to a section. Held from the first change on, one for each section, so
    // a document that is only read pays nothing for them.
    struct SectionChanges {
        std::uint32_t nFirstEdit, nFirstAdded, nLastAdded;
    };
    // Where a key stands: a line of the file (nOffset, nLength of its text) or an added line.
    struct KeyLine {
        bool bAdded;
        std::size_t nAt;  // offset in the file, or index of the added line
        std::size_t nLength;
        std::string_view strName, strValue;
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

    bool IsCreated(const Section& section) const { return section.nBegin == m_pText->size(); }
    // Where the section's lines end: where the next one begins.
    std::size_t EndOf(std::uint32_t nSection) const
    {
        return nSection + 1 < m_arrSections.size() ? m_arrSections[nSection + 1].nBegin
                                                   : m_pText->size();
    }
    std::string_view NameOf(std::uint32_t nSection) const;
    // Where the header's first ']' stands (a section of the file only).
    std::size_t CloseOf(std::uint32_t nSection) const
    {
        const Section& section = m_arrSections[nSection];
        return section.nClose != kFar ? section.nBegin + section.nClose : FarCloseOf(section);
    }
    std::size_t FarCloseOf(const Section& section) const;
    // Where the section's first line after its header starts. Inline: every lookup of a key
    // starts there, and the header's line mostly ends right after its ']'.
    std::size_t BodyOf(std::uint32_t nSection) const
    {
        const Section& section = m_arrSections[nSection];
        if (IsCreated(section))
            return section.nBegin;
        const std::size_t nAfter = CloseOf(nSection) + 1;
        return nAfter < m_pText->size() && (*m_pText)[nAfter] == '\n' ? nAfter + 1
                                                                      : BodyAfter(nAfter);
    }
    std::size_t BodyAfter(std::size_t nAfter) const;
    void Index(std::uint32_t nSection);  // into m_arrSlots, or marked as a later duplicate
    // The index of the first section of that name, or kNone.
    std::uint32_t FindSection(std::string_view strName) const;
    std::uint32_t FindSectionByName(std::string_view strName) const;  // by the table
    // The value of the key's first line in the section, and in key where that line stands; a
    // view without data when there is none (a value found points into a text). Returned in
    // registers: read back from key at once, it would wait for the stores that put it there.
    std::string_view FindKey(std::uint32_t nSection, std::string_view strKey, KeyLine& key) const;
    // The same for the first line of the section that match takes for the key.
    template <class Match>
    std::string_view FindKeyLine(std::uint32_t nSection, const Match& match, KeyLine& key) const;
    // The length of the line's text at nPos, and where the next line starts.
    std::size_t LineAt(std::size_t nPos, std::size_t nLimit, std::size_t* pNext) const;
    void PrepareChanges();
    // Where lines added to the section stand: after its last line that is not blank.
    std::size_t SplitOf(std::uint32_t nSection) const;
    // Links a line into the section's chain; the room for it is reserved.
    void Append(std::uint32_t nSection, std::string_view strText);
    void AddSection(std::string_view strSection, std::string_view strLine);
    // The file's bytes [nFrom, nTo) with the section's edits in place, copied to pOut; where
    // they end.
    char* PutFileText(char* pOut, std::size_t nFrom, std::size_t nTo,
                      std::uint32_t nFirstEdit) const;
    static std::uint32_t HashName(std::string_view strName);
    static std::string_view EndText(LineEnd eEnd);

    std::unique_ptr<std::string> m_pText;  // on the heap, so a move keeps the views into it
    Arena m_arena;
    std::vector<AddedLine> m_arrAdded;
    std::vector<Edit> m_arrEdits;
    std::size_t m_nHead = 0;  // the bytes before the first section header
    std::vector<Section> m_arrSections;
    std::vector<SectionChanges> m_arrChanges;  // empty until the first change
    // The first section of each name: open addressing over 1 + its index, 0 for a free slot. A
    // flat table, since a file of ten thousand targets has ten thousand sections.
    std::vector<std::uint32_t> m_arrSlots;
    // The section found last: the targets are read and written in the order they stand, so the
    // next one looked for is mostly this one or the one after it.
    mutable std::uint32_t m_nHint = 0;
    // The file's line where a key was found last once the changes began (a save's writes): its
    // section, offset, length and the next line's offset. Offsets in the file never change, so
    // this stays true whatever is set.
    struct LastKey {
        std::size_t nSection, nOffset, nLength, nNext;
    };
    mutable LastKey m_lastKey{static_cast<std::size_t>(-1), 0, 0, 0};
    LineEnd m_eNewEnd = LineEnd::kLf;
    bool m_bHasCr = false;  // without a CR anywhere, a line ends at the next LF
    // The end the file's last line gets once a line follows it; kNone while it needs none.
    LineEnd m_eFinalEnd = LineEnd::kNone;
};
