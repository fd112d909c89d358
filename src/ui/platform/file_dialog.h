// The file choosers: the platform's own dialogs, asked for one file name to save to, or for files
// or a folder to open. Tests replace them by hooks that answer without a dialog.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// The file the user chose to save to, or an empty text when they cancelled. strFilter is in the
// form "Name (*.ext)".
QString GetSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strFile,
                        const QString& strFilter);

// Replaces the dialog (nullptr restores it); the hook gets the proposed file and returns the
// answer.
using SaveFileHook = std::function<QString(const QString& strFile)>;
void SetSaveFileHook(SaveFileHook fnHook);

// The files the user chose, or the folder (one path), to open; empty when they cancelled.
QStringList GetOpenFileNames(QWidget* pParent, const QString& strCaption);
QString GetExistingDirectory(QWidget* pParent, const QString& strCaption);

// Replaces both open dialogs (nullptr restores them); the hook is told which one is asked.
using OpenFilesHook = std::function<QStringList(bool bFolder)>;
void SetOpenFilesHook(OpenFilesHook fnHook);
