// Start-up: where the settings file lies, the paths the program is started with, and a window
// system that cannot be reached.
#include <QProcess>
#include <QProcessEnvironment>

#include <string>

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
};

void MainAppTest::IniPath_data()
{
    QTest::addColumn<QByteArray>("executable");
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("plain") << QByteArray("/usr/bin/brimlo") << QByteArray("/usr/bin/Brimlo.ini");
    QTest::newRow("root folder") << QByteArray("/brimlo") << QByteArray("/Brimlo.ini");
    QTest::newRow("Japanese folder")
        << QByteArray("/home/ユーザー/表示/brimlo") << QByteArray("/home/ユーザー/表示/Brimlo.ini");
    QTest::newRow("bytes that are no UTF-8 stay as they are")
        << QByteArray("/tmp/\xff\x5c/brimlo") << QByteArray("/tmp/\xff\x5c/Brimlo.ini");
    const QByteArray longFolder = "/" + QByteArray(5000, 'd');
    QTest::newRow("a long folder is not cut")
        << longFolder + "/brimlo" << longFolder + "/Brimlo.ini";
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
    QCOMPARE(QString::fromStdString(SettingsPathOfProgram(ExecutablePath(), "/nonexistent")),
             strDir + QStringLiteral("/Brimlo.ini"));
}

void MainAppTest::StartPaths_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArrayList>("paths");  // in the working folder /home/u/w
    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("absolute, in order") << QByteArrayList{"/b", "/a/x.iso"}
                                        << QByteArrayList{"/b", "/a/x.iso"};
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
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BRIMLO_EXE), QStringList());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // not killed by an abort
    QCOMPARE(program.exitCode(), 1);
}

BRIMLO_TEST_MAIN(MainAppTest)
#include "main_app_test.moc"
