// The file chooser of a save: the platform's own dialog, asked for one file name. Tests replace it
// by a hook that answers without a dialog.
#pragma once

#include <functional>

#include <QString>

class QWidget;

// The file the user chose to save to, or an empty text when they cancelled. strFilter is in the
// form "Name (*.ext)".
QString GetSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strFile,
                        const QString& strFilter);

// Replaces the dialog (nullptr restores it); the hook gets the proposed file and returns the answer.
using SaveFileHook = std::function<QString(const QString& strFile)>;
void SetSaveFileHook(SaveFileHook fnHook);
