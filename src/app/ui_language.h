// The language the window speaks. Its texts are written in Japanese; a translation is installed
// only when the locale asks for a language one is shipped for (English today), before any window
// exists, since the dialogs set their texts as they are built. A Japanese or C/POSIX locale, or
// one no translation matches, gets the Japanese texts, and with them Qt's own Japanese texts for
// standard buttons and menus, as ever.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

// The language whose translation to install, or empty for the Japanese sources. strMessages is
// the locale that rules messages (LC_ALL, else LC_MESSAGES, else LANG); arrUiLanguages the
// languages the user prefers, most wanted first (QLocale::uiLanguages: LANGUAGE, else that
// locale); arrShipped the languages with a translation ("en"). As with gettext, a C or POSIX
// locale set explicitly outweighs LANGUAGE.
QString ChooseUiLanguage(const QString& strMessages, const QStringList& arrUiLanguages,
                         const QStringList& arrShipped);

// Where the window's translations lie: beside an installed program in share/brimlo/translations,
// else in the build folder.
QString TranslationsFolder();

// Chooses from the process's locale and installs the translation with Qt's own texts for the same
// language into app: pApp keeps both translators, which must outlive it. Returns the language
// installed, empty for the Japanese sources.
QString InstallUiLanguage(QCoreApplication* pApp, QTranslator* pOwn, QTranslator* pQt);
