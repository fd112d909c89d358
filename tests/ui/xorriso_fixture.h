// What the window tests of real media and images share: xorriso found through a PATH of the
// test's choosing (a stand-in that answers drive questions from recorded reports, or nothing at
// all), and the menus the window opens, answered by a key.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "image/child_process.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Puts the stand-in xorriso first on PATH, with the reports of its own folder; or, with
// bMissing, no xorriso at all. The old PATH comes back at the end.
class XorrisoPath {
public:
    explicit XorrisoPath(bool bMissing = false) : m_strOld(qgetenv("PATH"))
    {
        qputenv("BRIMLO_FAKE_REPORTS", QFile::encodeName(m_reports.path()));
        qputenv("PATH", bMissing ? QFile::encodeName(m_reports.path())
                                 : QByteArray(BRIMLO_FAKE_XORRISO) + ':' + m_strOld);
    }
    ~XorrisoPath()
    {
        qputenv("PATH", m_strOld);
        qunsetenv("BRIMLO_FAKE_REPORTS");
    }
    void Report(const QString& strName, const QByteArray& text) const
    {
        QFile file(m_reports.filePath(strName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QByteArray m_strOld;
    QTemporaryDir m_reports;
};

// Answers the next popup menu with a key (its item's mnemonic) and records its items.
struct MenuAnswer {
    QStringList arrItems;
    void Arm(Qt::Key eKey)
    {
        QTimer::singleShot(0, [this, eKey] {
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pMenu)
                return;
            for (const QAction* pAction : pMenu->actions())
                arrItems << pAction->text();
            QTest::keyClick(pMenu, eKey);
        });
    }
};

inline const QByteArray kBlankDvdPlusR =
    "Drive current: -outdev '/dev/sr0'\n"
    "Media current: DVD+R\n"
    "Media status : is blank\n"
    "Media summary: 0 sessions, 0 data blocks, 0 data, 4482m free\n"
    "Media space  : 2295104s\n"
    "After commit : 2295104s\n";

// Files dropped on the window as a file manager drops them.
inline void DropPaths(QWidget* pTarget, const QStringList& arrPaths)
{
    QList<QUrl> arrUrls;
    for (const QString& strPath : arrPaths)
        arrUrls << QUrl::fromLocalFile(strPath);
    QMimeData mime;
    mime.setUrls(arrUrls);
    const QPoint pt = pTarget->rect().center();
    const Qt::DropActions eActions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pt, eActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    QDragMoveEvent move(pt, eActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &move);
    QDropEvent drop(pt, eActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
    QCoreApplication::processEvents();
}

// A file of the given bytes (folders made on the way).
inline void MakeFile(const QString& strPath, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Every file below strRoot with its bytes, by its path below strRoot ("" for a file itself).
inline QMap<QString, QByteArray> ReadTree(const QString& strRoot,
                                          const QString& strBase = QString())
{
    QMap<QString, QByteArray> map;
    const QFileInfo info(strRoot);
    if (!info.isDir()) {
        QFile file(strRoot);
        if (file.open(QIODevice::ReadOnly))
            map.insert(strBase, file.readAll());
        return map;
    }
    QDirIterator it(strRoot, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString strPath = it.next();
        QFile file(strPath);
        if (file.open(QIODevice::ReadOnly))
            map.insert(strBase + strPath.mid(strRoot.size()), file.readAll());
    }
    return map;
}

// What an image holds, extracted with osirrox into strTo. The programs run as the engine runs
// xorriso: QProcess starts its children in a way that ThreadSanitizer takes for a fork.
inline QMap<QString, QByteArray> Extracted(const QString& strImage, const QString& strTo)
{
    const auto fnIgnore = [](const std::string&, bool) {};
    const std::string strTarget = QFile::encodeName(strTo).toStdString();
    const ProcessResult run =
        RunProcess({"osirrox", "-indev", QFile::encodeName(strImage).toStdString(), "-extract", "/",
                    strTarget},
                   {}, fnIgnore);
    if (run.nExitStatus != 0)
        qWarning() << "osirrox failed";
    RunProcess({"chmod", "-R", "u+w", strTarget}, {}, fnIgnore);  // osirrox keeps read-only modes
    return ReadTree(strTo);
}

// What the items make at an image's top: each under its own name.
inline QMap<QString, QByteArray> ExpectedImage(const QStringList& arrPaths)
{
    QMap<QString, QByteArray> map;
    for (const QString& strPath : arrPaths) {
        const QMap<QString, QByteArray> mapItem =
            ReadTree(strPath, u'/' + QFileInfo(strPath).fileName());
        for (auto it = mapItem.begin(); it != mapItem.end(); ++it)
            map.insert(it.key(), it.value());
    }
    return map;
}
