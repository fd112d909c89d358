/*
 * Decides once per process whether messages are English and looks up the English wording of the
 * core's texts. ChooseEnglish holds the rule and works only on its arguments; MessagesInEnglish
 * supplies the environment and keeps the answer. CliText joins that answer with the table and
 * falls back to the source text.
 */
#include "cli/cli_language.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "data/path_units.h"
#include "search/search_start.h"

namespace {

struct EnglishText {
    const UiText* pText;
    const char* pszEnglish;
};

const EnglishText kEnglish[] = {
    {&kTextTooManyRows, "There are too many data rows. Use 254 or fewer."},
    {&kTextDataBelowTarget, "The total of the data is no larger than the target."},
    {&kTextForcedOverTarget, "The total of the selected data is larger than the target."},
    {&kTextOutOfMemory, "Memory could not be allocated."},
    {&kTextRegisterFailed, "Some of the dropped items could not be added to the list."},
};

// "en_GB.UTF-8" or "en-GB" without its code set and modifier.
std::string LocaleName(const std::string& str)
{
    // Without a "." or "@" the search gives npos, and substr then returns the whole string.
    return str.substr(0, str.find_first_of(".@"));
}

bool IsCLocale(const std::string& str)
{
    const std::string strName = LocaleName(str);
    return strName == "C" || strName == "POSIX";
}

// "en" of "en_GB.UTF-8", "en-GB" or "EN".
std::string LanguageOf(const std::string& str)
{
    std::string strLanguage = LocaleName(str);
    strLanguage = strLanguage.substr(0, strLanguage.find_first_of("-_"));
    for (char& ch : strLanguage)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return strLanguage;
}

std::string Environment(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz != nullptr ? psz : "";
}

}  // namespace

// The first entry that is C, Japanese or English decides; others are passed over. "fr:en" gives
// true, "fr:ja:en" false, and a list with none of them false.
bool ChooseEnglish(const std::string& strMessages, const std::string& strLanguage)
{
    if (IsCLocale(strMessages))
        return false;
    // The languages wanted, most wanted first: LANGUAGE, else the messages' locale.
    const std::string strList = strLanguage.empty() ? strMessages : strLanguage;
    std::size_t nPos = 0;
    // For "fr:en", of size 5, the entries start at 0 and 3; after the last one nPos is 6 and the
    // loop ends. An empty list passes once with an empty entry, which matches nothing.
    while (nPos <= strList.size()) {
        std::size_t nEnd = strList.find(':', nPos);
        if (nEnd == std::string::npos)
            nEnd = strList.size();
        const std::string strEntry = strList.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (IsCLocale(strEntry))
            return false;
        const std::string strName = LanguageOf(strEntry);
        if (strName == "ja")
            return false;
        if (strName == "en")
            return true;
    }
    return false;
}

bool MessagesInEnglish()
{
    // A static local is initialised on the first call only, so later changes to the environment
    // have no effect.
    static const bool bEnglish = [] {
        std::string strMessages;
        for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            strMessages = Environment(pszName);
            if (!strMessages.empty())
                break;
        }
        return ChooseEnglish(strMessages, Environment("LANGUAGE"));
    }();
    return bEnglish;
}

const char* EnglishOf(const UiText& text)
{
    for (const EnglishText& entry : kEnglish)
        if (std::strcmp(entry.pText->pszContext, text.pszContext) == 0 &&
            std::strcmp(entry.pText->pszSource, text.pszSource) == 0)
            return entry.pszEnglish;
    return nullptr;
}

const char* CliText(const UiText& text)
{
    // A text without an entry in the table appears in its source language even when English was
    // chosen.
    const char* pszEnglish = MessagesInEnglish() ? EnglishOf(text) : nullptr;
    return pszEnglish != nullptr ? pszEnglish : text.pszSource;
}
