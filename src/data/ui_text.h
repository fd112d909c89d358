// A fixed text of the window: its source in Japanese (UTF-8), filed under a context for the
// translation tools. The core names its texts this way, without knowing of any translation; the
// window looks each one up as it shows it. BRIMLO_TEXT only marks the text for extraction
// (lupdate is told to read it as QT_TRANSLATE_NOOP), so the pair stays a constant expression.
#pragma once

#include <initializer_list>
#include <string>

struct UiText {
    const char* pszContext;
    const char* pszSource;

    // The source as it stands, where no translation applies (the command line's messages).
    constexpr operator const char*() const { return pszSource; }
};

#define BRIMLO_TEXT(context, source) (UiText{context, source})

// How a caller wants its texts: translated, or as their sources (SourceText).
using TextLookup = std::string (*)(const UiText& text);

inline std::string SourceText(const UiText& text)
{
    return text.pszSource;
}

// The text with %1 to %9 replaced by the arguments in one pass, so an argument that holds a
// "%2" of its own (a file's name) stays as it is. A number past the arguments stays as written.
std::string FormatText(const std::string& strFormat, std::initializer_list<std::string> arrArgs);
