// What the window tests of plans over folders share: a photo folder larger than the discs they
// plan it on, of files that are whole sectors (each of its own bytes, so that a file swapped for
// another shows), in year and month folders, optionally with one file larger than any disc.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#include "ui/main_dlg.h"
#include "xorriso_fixture.h"

struct PhotoTree {
    static constexpr int kDisc = 100;  // sectors of the discs the tests plan on
    QTemporaryDir dir;
    QString strRoot;                // the folder "photos"
    QMap<QString, int> mapSectors;  // each file by its path below strRoot

    explicit PhotoTree(bool bHuge = false) : strRoot(dir.filePath(QStringLiteral("photos")))
    {
        // 220 sectors: three discs of 100 at least.
        const QList<QPair<const char*, int>> arrFiles = {
            {"2019/01/a.jpg", 30}, {"2019/01/b.jpg", 25}, {"2019/02/c.jpg", 40},
            {"2019/02/d.jpg", 20}, {"2020/01/e.jpg", 35}, {"2020/01/f.jpg", 10},
            {"2020/03/g.jpg", 45}, {"2020/03/h.mov", 15}};
        for (const auto& file : arrFiles)
            Add(QString::fromUtf8(file.first), file.second);
        if (bHuge)
            Add(QStringLiteral("2020/03/big.mov"), 150);
    }
    void Add(const QString& strBelow, int nSectors)
    {
        const char ch = static_cast<char>('a' + mapSectors.size());
        MakeFile(strRoot + u'/' + strBelow, QByteArray(nSectors * 2048, ch));
        mapSectors.insert(strBelow, nSectors);
    }
};

// The files a details row stands for: the file itself, or every file below the folder.
inline QStringList FilesOf(const QString& strPath)
{
    if (!QFileInfo(strPath).isDir())
        return {strPath};
    QStringList arr;
    QDirIterator it(strPath, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        arr << it.next();
    return arr;
}

// Drops the paths on the window and waits until the data list has sized them.
inline void DropAndWait(CMainDlg& dlg, const QStringList& arrPaths)
{
    DropPaths(&dlg, arrPaths);
    QTRY_COMPARE(dlg.DataList()->topLevelItemCount(), arrPaths.size());
}
