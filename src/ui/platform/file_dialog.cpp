/*
 * Answers each file request from a replaceable hook if one is set, and from Qt's static dialog
 * functions otherwise. Saving has a hook of its own, while the files and folder requests share one
 * and tell it by a bool which of them is asking.
 */
#include "ui/platform/file_dialog.h"

#include <QFileDialog>

namespace {

SaveFileHook& Hook()
{
    static SaveFileHook s_fnHook;
    return s_fnHook;
}

OpenFilesHook& OpenHook()
{
    static OpenFilesHook s_fnHook;
    return s_fnHook;
}

}  // namespace

QString GetSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strFile,
                        const QString& strFilter)
{
    if (Hook())
        return Hook()(strFile);
    return QFileDialog::getSaveFileName(pParent, strCaption, strFile, strFilter);
}

void SetSaveFileHook(SaveFileHook fnHook)
{
    Hook() = std::move(fnHook);
}

QStringList GetOpenFileNames(QWidget* pParent, const QString& strCaption)
{
    if (OpenHook())
        return OpenHook()(false);
    return QFileDialog::getOpenFileNames(pParent, strCaption);
}

QString GetExistingDirectory(QWidget* pParent, const QString& strCaption)
{
    // value(0) turns an empty list into an empty string, the same answer as a cancelled dialog.
    if (OpenHook())
        return OpenHook()(true).value(0);
    return QFileDialog::getExistingDirectory(pParent, strCaption);
}

void SetOpenFilesHook(OpenFilesHook fnHook)
{
    OpenHook() = std::move(fnHook);
}
