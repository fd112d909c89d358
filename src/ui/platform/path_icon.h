// The icon a dropped path shows in the data list: the desktop's icon for it, or a generic file
// or folder icon where the desktop gives none, always as one 16 x 16 image.
#pragma once

#include <QIcon>
#include <QString>

QIcon PathIcon(const QString& strPath);

// The generic icon of a file: for rows too many to ask the desktop about each.
QIcon FileIcon();
