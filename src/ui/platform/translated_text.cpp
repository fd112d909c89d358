/*
 * Looks a text up by its context and source, and gives the source itself when no translation is
 * found.
 */
#include "ui/platform/translated_text.h"

#include <QCoreApplication>

QString Tr(const UiText& text)
{
    return QCoreApplication::translate(text.pszContext, text.pszSource);
}

std::string TrUtf8(const UiText& text)
{
    return Tr(text).toStdString();
}
