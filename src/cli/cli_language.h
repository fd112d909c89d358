// The language of brimlo-search's messages, chosen by the rules the window follows for its own
// (LC_ALL, else LC_MESSAGES, else LANG rules messages; LANGUAGE lists the languages wanted; a C
// or POSIX locale keeps the Japanese sources). The core's texts that the command line prints
// carry their English here, as the window's English translation has them.
#pragma once

#include <string>

#include "data/ui_text.h"

// Whether the messages are English, from strMessages (the locale that rules messages) and
// strLanguage (the value of LANGUAGE, languages joined by ":"). English is the one translation.
bool ChooseEnglish(const std::string& strMessages, const std::string& strLanguage);

// ChooseEnglish of this process's environment, read once.
bool MessagesInEnglish();

// The text in the chosen language: its English where there is one, else its source.
const char* CliText(const UiText& text);

// The English of a text, or null where the command line keeps none.
const char* EnglishOf(const UiText& text);
