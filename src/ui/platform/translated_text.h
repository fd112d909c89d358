// The window's side of the core's fixed texts: each looked up in the translations installed at
// start-up (none in a Japanese or C locale, so the source shows as it stands).
#pragma once

#include <string>

#include <QString>

#include "data/ui_text.h"

QString Tr(const UiText& text);
// The same as UTF-8, as the core's TextLookup.
std::string TrUtf8(const UiText& text);
