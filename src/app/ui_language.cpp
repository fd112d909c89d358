/*
 * Picks the window's language from the environment and the translation files present, then
 * installs the translators. InstallUiLanguage feeds the locale, the user's language list and the
 * shipped languages to ChooseUiLanguage, which itself reads no environment. What really loaded,
 * not what was chosen, then decides the language of Qt's own texts.
 */
#include "app/ui_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kSourceLanguage = QStringLiteral("ja");

// "en" of "en-US", "en_GB.UTF-8" or "en".
QString LanguageOf(const QString& strLocale)
{
    QString str = strLocale.section(u'.', 0, 0).section(u'@', 0, 0);
    return str.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

bool IsCLocale(const QString& strLocale)
{
    // The code set is cut off first, so "C.UTF-8" counts as C too. The comparison is
    // case-sensitive.
    const QString str = strLocale.section(u'.', 0, 0).section(u'@', 0, 0);
    return str == u"C" || str == u"POSIX";
}

QString MessagesLocale()
{
    for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString str = qEnvironmentVariable(pszName);
        // A variable that is set but empty is passed over like an unset one.
        if (!str.isEmpty())
            return str;
    }
    return QString();
}

// The languages of the brimlo_<language>.qm files in strFolder.
QStringList ShippedLanguages(const QString& strFolder)
{
    QStringList arrLanguages;
    const QStringList arrFiles =
        QDir(strFolder).entryList({QStringLiteral("brimlo_*.qm")}, QDir::Files, QDir::Name);
    // 7 is the length of "brimlo_" and 3 that of ".qm": "brimlo_en.qm" has 12 characters, so 2 are
    // taken from position 7, "en".
    for (const QString& strFile : arrFiles)
        arrLanguages.append(strFile.mid(7, strFile.size() - 7 - 3));
    return arrLanguages;
}

}  // namespace

QString ChooseUiLanguage(const QString& strMessages, const QStringList& arrUiLanguages,
                         const QStringList& arrShipped)
{
    if (IsCLocale(strMessages))
        return QString();
    // The first entry that decides wins. With only "en" shipped, "fr, en, ja" gives "en", while
    // "fr, ja, en" gives the empty string, since Japanese needs no translation and comes before
    // English.
    for (const QString& strEntry : arrUiLanguages) {
        if (IsCLocale(strEntry))
            return QString();
        const QString strLanguage = LanguageOf(strEntry);
        if (strLanguage == kSourceLanguage)
            return QString();
        if (arrShipped.contains(strLanguage))
            return strLanguage;
    }
    return QString();
}

QString TranslationsFolder()
{
    const QString strInstalled =
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral(BRIMLO_INSTALLED_TRANSLATIONS));
#ifdef BRIMLO_BUILD_TRANSLATIONS
    if (!QFileInfo(strInstalled).isDir())
        return QStringLiteral(BRIMLO_BUILD_TRANSLATIONS);
#endif
    return QDir::cleanPath(strInstalled);
}

QString InstallUiLanguage(QCoreApplication* pApp, QTranslator* pOwn, QTranslator* pQt)
{
    const QString strFolder = TranslationsFolder();
    const QString strLanguage = ChooseUiLanguage(MessagesLocale(), QLocale::system().uiLanguages(),
                                                 ShippedLanguages(strFolder));
    if (!strLanguage.isEmpty() && pOwn->load(QStringLiteral("brimlo_") + strLanguage, strFolder))
        pApp->installTranslator(pOwn);
    // Qt's standard buttons and the edit fields' context menus in the same language.
    const QString strInstalled = pOwn->isEmpty() ? QString() : strLanguage;
    // If the window's translation failed to load, strInstalled is empty and Qt's texts are taken
    // in Japanese, so that the two do not differ in language.
    const QString strQt =
        QStringLiteral("qtbase_") + (strInstalled.isEmpty() ? kSourceLanguage : strInstalled);
    if (pQt->load(strQt, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        pApp->installTranslator(pQt);
    return strInstalled;
}
