// The paths the program is started with (`brimlo PATH...`, as a file manager's "open with" gives
// them): each is added to the data list as if dropped on the window. A drop gives absolute paths
// without a trailing separator, so the arguments are made so, byte for byte otherwise (a name need
// not be UTF-8). Every argument is a path: the program has no options of its own.
#pragma once

#include <QByteArray>
#include <QList>

// arrArguments after the program's name; strCwd the working folder, absolute.
QList<QByteArray> StartPathsOf(const QList<QByteArray>& arrArguments, const QByteArray& strCwd);
