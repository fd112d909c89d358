// What one line of a settings file is: a section header, a key, or anything else, which is kept
// as it stands and never read as a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

enum class ProfileLineKind { kOther, kSection, kKey };

struct ParsedProfileLine {
    ProfileLineKind kind = ProfileLineKind::kOther;
    std::string_view strName;   // section or key name, blanks trimmed
    std::string_view strValue;  // key value, blanks trimmed and one pair of quotes removed
};

// bFirst: the file's first line, which may begin with a UTF-8 byte-order mark.
ParsedProfileLine ParseProfileLine(std::string_view strLine, bool bFirst);

// A character with ASCII capitals made small: names match without regard to letter case.
inline unsigned char FoldProfileChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return static_cast<unsigned char>(u - 'A') < 26u ? static_cast<unsigned char>(u | 0x20) : u;
}

// Section and key names match without regard to ASCII letter case. Inline: every lookup of a
// section or a key compares a few names.
inline bool ProfileNamesEqual(std::string_view a, std::string_view b)
{
    const auto fold = FoldProfileChar;
    if (a.size() != b.size())
        return false;
    // Names of neighbouring sections differ in their last character: Target07, Target08.
    if (!a.empty() && a.back() != b.back() && fold(a.back()) != fold(b.back()))
        return false;
    // Most names are spelt as the program writes them: two words (overlapping) compare them whole.
    if (a.size() >= 8 && a.size() <= 16) {
        std::uint64_t qwA[2], qwB[2];
        std::memcpy(&qwA[0], a.data(), 8);
        std::memcpy(&qwB[0], b.data(), 8);
        std::memcpy(&qwA[1], a.data() + a.size() - 8, 8);
        std::memcpy(&qwB[1], b.data() + b.size() - 8, 8);
        if (qwA[0] == qwB[0] && qwA[1] == qwB[1])
            return true;
    } else if (a.size() >= 4 && a.size() < 8) {
        std::uint32_t dwA[2], dwB[2];
        std::memcpy(&dwA[0], a.data(), 4);
        std::memcpy(&dwB[0], b.data(), 4);
        std::memcpy(&dwA[1], a.data() + a.size() - 4, 4);
        std::memcpy(&dwB[1], b.data() + b.size() - 4, 4);
        if (dwA[0] == dwB[0] && dwA[1] == dwB[1])
            return true;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// The position of the first CR or LF in [nPos, nLimit), or nLimit; many bytes at a time.
std::size_t FindProfileLineBreak(const char* pText, std::size_t nPos, std::size_t nLimit);
// The same for the first that is a CR, an LF or c.
std::size_t FindProfileByteOrBreak(const char* pText, std::size_t nPos, std::size_t nLimit, char c);
// How many of the bytes are c, many times faster than memchr for a byte that is frequent; and in
// *pbSeen whether any is cSeen.
std::size_t CountProfileByte(const char* pText, std::size_t nSize, char c, char cSeen,
                             bool* pbSeen);

inline bool IsProfileLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Tab to carriage return, and space.
inline bool IsProfileBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline std::string_view TrimProfileBlanks(std::string_view str)
{
    if (str.empty() || (!IsProfileBlank(str.front()) && !IsProfileBlank(str.back())))
        return str;  // as most names and values stand
    while (!str.empty() && IsProfileBlank(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && IsProfileBlank(str.back()))
        str.remove_suffix(1);
    return str;
}

// A key's value from the text after its '=': blanks trimmed, one pair of quotes removed.
inline std::string_view ProfileValueOf(std::string_view strAfterEqual)
{
    std::string_view strValue = TrimProfileBlanks(strAfterEqual);
    if (strValue.size() >= 2 && strValue.front() == strValue.back() &&
        (strValue.front() == '"' || strValue.front() == '\''))
        strValue = strValue.substr(1, strValue.size() - 2);
    return strValue;
}

// Whether a text holds c or d. Names and values are short: a call of memchr would cost more
// than the words (the last one overlapping) that hold them.
inline bool HasEither(std::string_view str, char c, char d)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    const std::uint64_t qwC = kOnes * static_cast<unsigned char>(c);
    const std::uint64_t qwD = kOnes * static_cast<unsigned char>(d);
    // A high bit set for each byte that is zero, exact as to whether there is one.
    const auto hasZero = [](std::uint64_t qw) { return ((qw - kOnes) & ~qw & kHigh) != 0; };
    const auto has = [&](std::uint64_t qw) { return hasZero(qw ^ qwC) || hasZero(qw ^ qwD); };
    const char* const p = str.data();
    const std::size_t n = str.size();
    if (n >= 8) {
        std::uint64_t qw;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&qw, p + i, 8);
            if (has(qw))
                return true;
        }
        std::memcpy(&qw, p + n - 8, 8);
        return has(qw);
    }
    if (n >= 4) {
        std::uint32_t dwA, dwB;
        std::memcpy(&dwA, p, 4);
        std::memcpy(&dwB, p + n - 4, 4);
        return has(static_cast<std::uint64_t>(dwA) << 32 | dwB);
    }
    for (const char e : str) {
        if (e == c || e == d)
            return true;
    }
    return false;
}

inline bool HasChar(std::string_view str, char c)
{
    return HasEither(str, c, c);
}
