// What the window tests of real media and images share: xorriso found through a PATH of the
// test's choosing (a stand-in that answers drive questions from recorded reports, or nothing at
// all), and the menus the window opens, answered by a key.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QMenu>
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
            if (!pMenu) return;
            for (const QAction* pAction : pMenu->actions()) arrItems << pAction->text();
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
