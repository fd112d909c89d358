// The shutdown save as the user meets it: a file that cannot take the settings is named in one
// box and keeps what it held, and the signals that end a program close the window as its close
// box does, the settings saved.
#include <signal.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>

#include "settings_fixture.h"
#include "test_main.h"
#include "ui/main_dlg.h"
#include "ui/platform/message_box.h"

using namespace settings_fixture;

namespace {

// Every box, recorded and answered with OK.
struct Boxes {
    QStringList arrTexts;
    QList<unsigned> arrTypes;
    Boxes()
    {
        SetMessageBoxHook([this](const QString&, const QString& strText, unsigned nType) {
            arrTexts << strText;
            arrTypes << nType;
            return int(kIdOk);
        });
    }
    ~Boxes() { SetMessageBoxHook(nullptr); }
};

enum class Place { kUnderAFile, kReadOnlyFile };

void UntickLimit(CMainDlg* pDlg)
{
    QTest::mouseClick(qobject_cast<QCheckBox*>(GetDlgItem(pDlg, 1013)), Qt::LeftButton);
}

}  // namespace

Q_DECLARE_METATYPE(Place)

class SettingsSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_settings.Reset(); }
    void FailedSave_data();
    void FailedSave();
    void EndSignals_data();
    void EndSignals();

private:
    SettingsFolder m_settings;
};

void SettingsSaveTest::FailedSave_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("told");
    // A regular file where the settings folder should be: nothing can be made under it, not even
    // by root.
    QTest::newRow("a folder that is a file") << Place::kUnderAFile << true << true;
    QTest::newRow("a read-only file, whoever runs the program")
        << Place::kReadOnlyFile << true << true;
    QTest::newRow("a read-only file and nothing changed: nothing to tell")
        << Place::kReadOnlyFile << false << false;
}

void SettingsSaveTest::FailedSave()
{
    QFETCH(Place, place);
    QFETCH(bool, changed);
    QFETCH(bool, told);
    QString strPath = m_settings.Path();
    if (place == Place::kUnderAFile) {
        QFile blocker(m_settings.Folder().filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        strPath = blocker.fileName() + QStringLiteral("/Brimlo.ini");
        GetMainApp()->m_szIniPath = QFile::encodeName(strPath).toStdString();
    } else {
        m_settings.Write(kStandardFile);
        QCOMPARE(chmod(QFile::encodeName(strPath).constData(), 0444), 0);
    }
    Boxes boxes;
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    if (changed) UntickLimit(pDlg);
    QTest::mouseClick(GetDlgItem(pDlg, 1), Qt::LeftButton);
    delete pDlg;

    const QStringList arrExpected =
        told ? QStringList{QStringLiteral("設定ファイルの保存に失敗しました。\n") + strPath}
             : QStringList();
    QCOMPARE(boxes.arrTexts, arrExpected);
    if (told) QCOMPARE(boxes.arrTypes, QList<unsigned>{kMbOk | kMbIconWarning});
    if (place == Place::kReadOnlyFile) {
        QCOMPARE(m_settings.Read(), kStandardFile);
        QCOMPARE(QFileInfo(strPath).permissions() & QFileDevice::WriteOwner, 0);
    } else {
        const QDir folder(m_settings.Folder().path());
        QCOMPARE(folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("blocker")});
    }
}

void SettingsSaveTest::EndSignals_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("nested");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    // The dialog is cancelled (no target added), then the window closes.
    QTest::newRow("SIGTERM while the name-and-size dialog is open") << int(SIGTERM) << true;
}

void SettingsSaveTest::EndSignals()
{
    QFETCH(int, signal);
    QFETCH(bool, nested);
    m_settings.Write(kStandardFile);
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    UntickLimit(pDlg);
    if (nested) {
        bool bNestedOpen = false;
        QTimer::singleShot(0, [&] {
            bNestedOpen = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget()) != nullptr;
            raise(signal);
        });
        // Returns once the name-and-size dialog has closed.
        QTest::mouseClick(GetDlgItem(pDlg, 1036), Qt::LeftButton);
        QVERIFY(bNestedOpen);
    } else {
        raise(signal);
    }
    QTRY_VERIFY(!pDlg->isVisible());
    const QByteArray file = m_settings.Read();
    QVERIFY2(file.split('\n').contains("bLimit=0"), file.constData());
    QVERIFY(!file.contains("新規目的"));
    delete pDlg;
}

BRIMLO_TEST_MAIN(SettingsSaveTest)
#include "settings_save_test.moc"
