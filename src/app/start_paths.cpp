/*
 * Turns command-line arguments into absolute, normalised paths in their original order, working on
 * the text alone without asking the file system.
 */
#include "app/start_paths.h"

namespace {

// "/a/./b/../c/" as "/a/c": the steps a drop's path never has.
QByteArray Normalised(const QByteArray& strAbsolute)
{
    QList<QByteArray> arrParts;
    for (const QByteArray& strPart : strAbsolute.split('/')) {
        if (strPart.isEmpty() || strPart == ".")
            continue;
        if (strPart == "..") {
            // At the root ".." has nothing to remove, so "/../a" becomes "/a".
            if (!arrParts.isEmpty())
                arrParts.removeLast();
            continue;
        }
        arrParts.append(strPart);
    }
    return '/' + arrParts.join('/');
}

}  // namespace

QList<QByteArray> StartPathsOf(const QList<QByteArray>& arrArguments, const QByteArray& strCwd)
{
    QList<QByteArray> arrPaths;
    for (const QByteArray& strArgument : arrArguments) {
        // Joined to strCwd, an empty argument would name the working folder itself.
        if (strArgument.isEmpty())
            continue;
        arrPaths.append(
            Normalised(strArgument.startsWith('/') ? strArgument : strCwd + '/' + strArgument));
    }
    return arrPaths;
}
