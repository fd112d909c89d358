// The settings file as the user meets it: a file that cannot be read is told at start, a file
// that cannot take the settings is named in one box with the reason and keeps what it held, and
// the signals that end a program close the window as its close box does, the settings saved, or
// a failure told on standard error and in the exit status instead of a box.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <QCheckBox>
#include <QDir>
#include <QTemporaryFile>

#include "settings/file_replace.h"
#include "settings_fixture.h"
#include "stderr_capture.h"
#include "test_main.h"
#include "ui/main_dlg.h"
#include "ui/platform/message_box.h"

using namespace settings_fixture;

namespace {

// Every box, recorded and answered with OK.
struct Boxes {
    // One entry is added to each list per box, so the same index in both describes the same box.
    QStringList arrTexts;
    QList<unsigned> arrTypes;
    Boxes()
    {
        // The hook keeps a pointer to this object, so it has to be built before the window whose
        // boxes it records and stay alive until that window is gone.
        SetMessageBoxHook([this](const QString&, const QString& strText, unsigned nType) {
            arrTexts << strText;
            arrTypes << nType;
            return int(kIdOk);
        });
    }
    // Runs also when a failed check returns early from the test, so no later case calls into a
    // dead recorder.
    ~Boxes() { SetMessageBoxHook(nullptr); }
};

QString SystemText(int nErrno)
{
    // The C library words the reason according to the locale, so the expected text is made from
    // the errno value at run time and not spelled out.
    return QString::fromLocal8Bit(std::strerror(nErrno));
}

enum class Place { kUnderAFile, kReadOnlyFile };
enum class Unreadable { kFolder, kFifo, kLinkLoop, kDevZero, kTooLarge };

void UntickLimit(CMainDlg* pDlg)
{
    // A click toggles. The limit starts ticked, by default and in kStandardFile, so one click
    // turns it off and gives the close something to save.
    QTest::mouseClick(qobject_cast<QCheckBox*>(GetDlgItem(pDlg, kIdcLimit)), Qt::LeftButton);
}

}  // namespace

// Needed before the enums can be column types: QTest keeps each cell by its metatype. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Unreadable)

class SettingsSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before each data row as well as each function, so a row never sees the
    // file, mode or path left by the one before.
    void init() { m_settings.Reset(); }
    void FailedSave_data();
    void FailedSave();
    void EndSignals_data();
    void EndSignals();
    void FailedSaveAtAnEndSignal();
    void UnreadableFileIsToldAtStart_data();
    void UnreadableFileIsToldAtStart();

private:
    SettingsFolder m_settings;
};

void SettingsSaveTest::FailedSave_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("told");
    QTest::addColumn<QString>("reason");
    // A regular file where the settings folder should be: nothing can be made under it, not even
    // by root.
    QTest::newRow("a folder that is a file")
        << Place::kUnderAFile << true << true << SystemText(ENOTDIR);
    // Root may open a 0444 file for writing, so this row holds under root only if the save heeds
    // the permission bits and does not rely on the open failing.
    QTest::newRow("a read-only file, whoever runs the program")
        << Place::kReadOnlyFile << true << true << SystemText(EACCES);
    // The reason stays empty because no box is expected, so it is never compared.
    QTest::newRow("a read-only file and nothing changed: nothing to tell")
        << Place::kReadOnlyFile << false << false << QString();
}

void SettingsSaveTest::FailedSave()
{
    QFETCH(Place, place);
    QFETCH(bool, changed);
    QFETCH(bool, told);
    QFETCH(QString, reason);
    QString strPath = m_settings.Path();
    // Opening the blocker creates it as a regular file. The settings path becomes
    // blocker/Brimlo.ini, where the system answers ENOTDIR to any open or mkdir. The path is
    // changed before the window is built, so loading and saving both meet it.
    if (place == Place::kUnderAFile) {
        QFile blocker(m_settings.Folder().filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        strPath = blocker.fileName() + QStringLiteral("/Brimlo.ini");
        GetMainApp()->m_szIniPath = QFile::encodeName(strPath).toStdString();
    } else {
        m_settings.Write(kStandardFile);
        QCOMPARE(chmod(QFile::encodeName(strPath).constData(), 0444), 0);
    }
    // Recording starts before the window exists, so a box shown while loading would also land in
    // the list and break the exact comparison below.
    Boxes boxes;
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    if (changed)
        UntickLimit(pDlg);
    QTest::mouseClick(GetDlgItem(pDlg, kIdcOk), Qt::LeftButton);
    // The window is deleted before the checks, so a box raised by its destruction is counted too,
    // and a failing check leaves no window behind.
    delete pDlg;

    // The box holds three lines: the fixed sentence, the full path and the system's reason. An
    // untold row expects an empty list, which means no box at all.
    const QStringList arrExpected =
        told ? QStringList{QStringLiteral("設定ファイルの保存に失敗しました。\n") + strPath +
                           u'\n' + reason}
             : QStringList();
    QCOMPARE(boxes.arrTexts, arrExpected);
    if (told)
        QCOMPARE(boxes.arrTypes, QList<unsigned>{kMbOk | kMbIconWarning});
    // Same bytes and still no write permission for the owner: the file was neither written in
    // place nor swapped for a fresh writable one.
    if (place == Place::kReadOnlyFile) {
        QCOMPARE(m_settings.Read(), kStandardFile);
        QCOMPARE(QFileInfo(strPath).permissions() & QFileDevice::WriteOwner, 0);
    } else {
        // The blocker must be the only entry, so the failed save left no half-made file or folder
        // next to it.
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
        // The click below does not return while the dialog is open, so the signal has to be queued
        // first. The timer fires inside the dialog's own event loop, and the locals it refers to
        // live on because this function is still waiting in the click.
        QTimer::singleShot(0, [&] {
            bNestedOpen = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget()) != nullptr;
            raise(signal);
        });
        // Returns once the name-and-size dialog has closed.
        QTest::mouseClick(GetDlgItem(pDlg, kIdcAddTarget), Qt::LeftButton);
        QVERIFY(bNestedOpen);
    } else {
        raise(signal);
    }
    // Keeps the event loop running while it waits, as the window may close only after raise has
    // returned.
    QTRY_VERIFY(!pDlg->isVisible());
    // Read before the window is deleted, so it is the close that must have saved the settings, not
    // the destructor.
    const QByteArray file = m_settings.Read();
    // The file is split so that the whole line has to match, not a part of a longer one.
    QVERIFY2(file.split('\n').contains("bLimit=0"), file.constData());
    // This is the name an added target gets when none is typed. Its absence shows that the signal
    // cancelled the dialog and did not accept it.
    QVERIFY(!file.contains("新規目的"));
    delete pDlg;
}

// A logout waits for no box: the window ends, says why on standard error, and the program's
// status says it failed.
void SettingsSaveTest::FailedSaveAtAnEndSignal()
{
    m_settings.Write(kStandardFile);
    const QString strPath = m_settings.Path();
    QCOMPARE(chmod(QFile::encodeName(strPath).constData(), 0444), 0);
    Boxes boxes;
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    UntickLimit(pDlg);
    // Set up before the signal is raised, so that what the close writes is caught.
    StderrCapture standardError;
    raise(SIGTERM);
    QTRY_VERIFY(!pDlg->isVisible());
    // Taken while the window object still exists, so the message has to come from the close
    // itself.
    const QByteArray text = standardError.Text();
    delete pDlg;
    QCOMPARE(boxes.arrTexts, QStringList());
    const QString strLine = QStringLiteral("brimlo: the settings could not be saved to ") +
                            strPath + QStringLiteral(": ") + SystemText(EACCES);
    // One matching line is enough, so other output on standard error does not disturb the check.
    QVERIFY2(QString::fromLocal8Bit(text).split(u'\n').contains(strLine), text.constData());
    QCOMPARE(GetMainApp()->ExitStatus(), 1);
    QCOMPARE(m_settings.Read(), kStandardFile);
    // The application object is shared by the cases that follow, so the failure status must not
    // stay in it.
    GetMainApp()->SetExitStatus(0);
}

void SettingsSaveTest::UnreadableFileIsToldAtStart_data()
{
    QTest::addColumn<Unreadable>("kind");
    QTest::addColumn<QString>("reason");
    const QString strNotAFile = QStringLiteral("通常のファイルではありません。");
    QTest::newRow("a folder") << Unreadable::kFolder << strNotAFile;
    // Opening it to read would wait for a writer: the window would never come.
    QTest::newRow("a FIFO") << Unreadable::kFifo << strNotAFile;
    // The system gives up on a link that leads back to itself and reports ELOOP, so this row
    // expects the system's text, not the program's own.
    QTest::newRow("a loop of links") << Unreadable::kLinkLoop << SystemText(ELOOP);
    // Reading the device never reaches an end, so it has to be refused by its kind before any
    // attempt to read it whole.
    QTest::newRow("a link to /dev/zero") << Unreadable::kDevZero << strNotAFile;
    QTest::newRow("a file too large to hold")
        << Unreadable::kTooLarge << QStringLiteral("ファイルが大きすぎます（64 MiB まで）。");
}

void SettingsSaveTest::UnreadableFileIsToldAtStart()
{
    QFETCH(Unreadable, kind);
    QFETCH(QString, reason);
    const QString strPath = m_settings.Path();
    const QByteArray path = QFile::encodeName(strPath);
    switch (kind) {
    case Unreadable::kFolder:
        QVERIFY(QDir().mkdir(strPath));
        break;
    case Unreadable::kFifo:
        QCOMPARE(mkfifo(path.constData(), 0644), 0);
        break;
    case Unreadable::kLinkLoop:
        // A relative target is looked up in the link's own folder. The link is itself called
        // Brimlo.ini, so it points at itself.
        QCOMPARE(symlink("Brimlo.ini", path.constData()), 0);
        break;
    case Unreadable::kDevZero:
        QCOMPARE(symlink("/dev/zero", path.constData()), 0);
        break;
    case Unreadable::kTooLarge:
        m_settings.Write(kStandardFile);
        // One byte over the limit, the smallest size that must be refused. Extending with truncate
        // fills the rest with zeros without writing them out.
        QCOMPARE(truncate(path.constData(), off_t(kMaxSettingsFileBytes) + 1), 0);
        break;
    }
    // lstat describes the link itself. stat would fail on the loop and would report the device for
    // the link to /dev/zero.
    struct stat stBefore;
    QCOMPARE(lstat(path.constData(), &stBefore), 0);
    Boxes boxes;
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    const QString strLoadFailed =
        QStringLiteral("設定ファイルを読み込めませんでした。既定の設定で始めます。\n") + strPath +
        u'\n' + reason;
    // Waits, since the box may come after the window is shown. The list must hold exactly this one
    // text.
    QTRY_COMPARE(boxes.arrTexts, QStringList{strLoadFailed});
    QCOMPARE(Entries(Chooser(pDlg)),
             (QStringList{QStringLiteral("DVD-R"), QStringLiteral("DVD-R Limit"),
                          QStringLiteral("DVD-R DL")}));
    // Nothing was changed in this session, yet the close has to tell. An unchanged read-only file
    // that could be read stays silent, as the last row of FailedSave has it.
    QTest::mouseClick(GetDlgItem(pDlg, kIdcOk), Qt::LeftButton);
    delete pDlg;
    // The close says it again: the session's settings are not kept.
    QCOMPARE(boxes.arrTexts,
             (QStringList{strLoadFailed, QStringLiteral("設定ファイルの保存に失敗しました。\n") +
                                             strPath + u'\n' + reason}));
    // A new inode would mean the entry was replaced. A different mode, size or time would mean it
    // was altered in place.
    struct stat stAfter;
    QCOMPARE(lstat(path.constData(), &stAfter), 0);
    QCOMPARE(stAfter.st_ino, stBefore.st_ino);
    QCOMPARE(stAfter.st_mode, stBefore.st_mode);
    QCOMPARE(stAfter.st_size, stBefore.st_size);
    QCOMPARE(stAfter.st_mtim.tv_nsec, stBefore.st_mtim.tv_nsec);
    // QDir::System is needed because Qt otherwise leaves FIFOs and links that lead nowhere out of
    // the listing. The single name also shows that no temporary file stayed behind.
    QCOMPARE(QDir(m_settings.Folder().path())
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
             QStringList{QStringLiteral("Brimlo.ini")});
}

BRIMLO_TEST_MAIN(SettingsSaveTest)
#include "settings_save_test.moc"
