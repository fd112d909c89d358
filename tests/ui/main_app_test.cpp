// Start-up: where the settings file lies, the paths the program is started with, and a window
// system that cannot be reached. The end: a signal in the middle of a write.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <string>

#include <sys/types.h>
#include <unistd.h>

#include "app/ini_path.h"
#include "app/start_paths.h"
#include "test_main.h"

class MainAppTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void IniPath_data();
    void IniPath();
    void IniPathOfThisProgram();
    void StartPaths_data();
    void StartPaths();
    void NoWindowSystem();
    void SignalMidWrite_data();
    void SignalMidWrite();
};

void MainAppTest::IniPath_data()
{
    QTest::addColumn<QByteArray>("executable");
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("plain") << QByteArray("/usr/bin/brimlo") << QByteArray("/usr/bin/Brimlo.ini");
    QTest::newRow("root folder") << QByteArray("/brimlo") << QByteArray("/Brimlo.ini");
    QTest::newRow("Japanese folder")
        << QByteArray("/home/ユーザー/表示/brimlo") << QByteArray("/home/ユーザー/表示/Brimlo.ini");
    // The byte 0xff never occurs in UTF-8, so a detour through QString would replace it and the
    // path would name another folder.
    QTest::newRow("bytes that are no UTF-8 stay as they are")
        << QByteArray("/tmp/\xff\x5c/brimlo") << QByteArray("/tmp/\xff\x5c/Brimlo.ini");
    // 5000 characters exceed the 4096 bytes of PATH_MAX on Linux, so a fixed buffer of that size
    // would show up here. The path is only text; no such folder is needed.
    const QByteArray longFolder = "/" + QByteArray(5000, 'd');
    QTest::newRow("a long folder is not cut")
        << longFolder + "/brimlo" << longFolder + "/Brimlo.ini";
    // Without a slash there is no folder to put the settings file in, and the result is empty, as
    // it is for an empty path.
    QTest::newRow("no folder") << QByteArray("brimlo") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void MainAppTest::IniPath()
{
    QFETCH(QByteArray, executable);
    QFETCH(QByteArray, ini);
    const std::string strIni = IniPathFromExecutable(executable.toStdString());
    QCOMPARE(QByteArray::fromStdString(strIni), ini);
}

void MainAppTest::IniPathOfThisProgram()
{
    // The test entry has moved this program's settings elsewhere; the program's own path is
    // the one worked out from the executable.
    const QString strDir = QCoreApplication::applicationDirPath();
    // Nothing of the second argument, "/nonexistent", may turn up in the result: the file lies
    // beside the executable.
    QCOMPARE(QString::fromStdString(SettingsPathOfProgram(ExecutablePath(), "/nonexistent")),
             strDir + QStringLiteral("/Brimlo.ini"));
}

void MainAppTest::StartPaths_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArrayList>("paths");  // in the working folder /home/u/w
    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("absolute, in order")
        << QByteArrayList{"/b", "/a/x.iso"} << QByteArrayList{"/b", "/a/x.iso"};
    QTest::newRow("relative to the working folder")
        << QByteArrayList{"x.iso", "sub/y"} << QByteArrayList{"/home/u/w/x.iso", "/home/u/w/sub/y"};
    QTest::newRow("a folder with a trailing separator")
        << QByteArrayList{"sub/", "/a//b/"} << QByteArrayList{"/home/u/w/sub", "/a/b"};
    QTest::newRow("dot steps, as a drop has none")
        << QByteArrayList{".", "..", "./a/../b", "/../c"}
        << QByteArrayList{"/home/u/w", "/home/u", "/home/u/w/b", "/c"};
    QTest::newRow("the root") << QByteArrayList{"/"} << QByteArrayList{"/"};
    QTest::newRow("an empty argument names nothing") << QByteArrayList{""} << QByteArrayList{};
    QTest::newRow("a name like an option is a path")
        << QByteArrayList{"--help"} << QByteArrayList{"/home/u/w/--help"};
    QTest::newRow("bytes that are no UTF-8 stay as they are")
        << QByteArrayList{"\xff\x5c.bin"} << QByteArrayList{"/home/u/w/\xff\x5c.bin"};
}

void MainAppTest::StartPaths()
{
    QFETCH(QByteArrayList, arguments);
    QTEST(StartPathsOf(arguments, "/home/u/w"), "paths");
}

void MainAppTest::NoWindowSystem()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Naming the platform overrides a QT_QPA_PLATFORM inherited from the test run, such as
    // "offscreen", with which the child would need no display at all.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BRIMLO_EXE), QStringList());
    // False also when the program could not be started or still runs after 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // not killed by an abort
    QCOMPARE(program.exitCode(), 1);
}

void MainAppTest::SignalMidWrite_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("readOnlySettings");
    QTest::addColumn<int>("status");
    QTest::newRow("SIGINT to the process group, as Ctrl+C sends it")
        << int(SIGINT) << true << false << 130;
    QTest::newRow("SIGTERM to the program") << int(SIGTERM) << false << false << 143;
    QTest::newRow("SIGHUP to the program") << int(SIGHUP) << false << false << 129;
    // xorriso ends of the signal too, perhaps before the window has seen it.
    QTest::newRow("SIGTERM to the process group") << int(SIGTERM) << true << false << 143;
    // What the user would lose is the worse news.
    QTest::newRow("SIGTERM, and the settings cannot be saved")
        << int(SIGTERM) << false << true << 1;
}

// The built program, driven by a plugin to write 6 GB of sparse files into an image, is signalled
// once the partial image holds some bytes: it ends xorriso, leaves nothing in the output folder,
// saves its settings and exits with 128 + the signal, or 1 when the settings could not be saved.
void MainAppTest::SignalMidWrite()
{
    QFETCH(int, signal);
    QFETCH(bool, group);
    QFETCH(bool, readOnlySettings);
    QFETCH(int, status);
    QTemporaryDir dir;
    // A copy of the program keeps its settings beside it, out of the build folder.
    const QString strProgram = dir.filePath(QStringLiteral("brimlo"));
    QVERIFY(QFile::copy(QStringLiteral(BRIMLO_EXE), strProgram));
    QFile settings(dir.filePath(QStringLiteral("Brimlo.ini")));
    const QByteArray kReadOnlyFile = "[App]\nbLimit=0\n";
    if (readOnlySettings) {
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(kReadOnlyFile);
        settings.close();
        QVERIFY(settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther));
    }
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("out")));
    // Four files of 1048576 sectors: three fit the target, with room for the image's own.
    QStringList arrFiles;
    for (int i = 0; i < 4; ++i) {
        arrFiles << dir.filePath(QStringLiteral("p%1").arg(i));
        QFile file(arrFiles.back());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(std::int64_t{2} << 30));
    }
    const QDir out(dir.filePath(QStringLiteral("out")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(BRIMLO_TEST_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("brimlo-write-driver"));
    env.insert(QStringLiteral("BRIMLO_DRIVE_ROWS"), QString::number(arrFiles.size()));
    env.insert(QStringLiteral("BRIMLO_DRIVE_TARGET"), QStringLiteral("3146728"));
    env.insert(QStringLiteral("BRIMLO_DRIVE_IMAGE"), out.filePath(QStringLiteral("big.iso")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setChildProcessModifier([] { setpgid(0, 0); });
    program.start(strProgram, arrFiles);
    QVERIFY(program.waitForStarted());
    const auto writing = [&out] {
        for (const QFileInfo& info : out.entryInfoList(QDir::Files | QDir::Hidden)) {
            if (info.fileName().contains(QStringLiteral(".part")) && info.size() > 0)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(writing() || program.state() == QProcess::NotRunning, 120000);
    QVERIFY2(writing(), "the write never began");
    const pid_t pid = static_cast<pid_t>(program.processId());
    QCOMPARE(kill(group ? -pid : pid, signal), 0);
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(out.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    if (readOnlySettings)
        QCOMPARE(text, kReadOnlyFile);
    else
        QVERIFY2(text.startsWith("[App]\n"), text.constData());  // there was none before
}

BRIMLO_TEST_MAIN(MainAppTest)
#include "main_app_test.moc"
