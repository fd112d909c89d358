// The entry of every window test: the program's own application object (so Qt's Japanese
// texts are loaded as in the program), in the dialogs' font. Its settings file lies in a folder
// of its own that goes with the program, so that test programs running side by side, and runs
// before them, never share one.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_app.h"
#include "ui/dialog_units.h"

#define BRIMLO_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char** argv)                                                      \
    {                                                                                    \
        CMainApp app(argc, argv);                                                        \
        app.setFont(DialogFont());                                                       \
        QTemporaryDir settingsFolder;                                                    \
        app.m_szIniPath =                                                                \
            QFile::encodeName(settingsFolder.filePath(QStringLiteral("Brimlo.ini")))     \
                .toStdString();                                                          \
        TestClass tc;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                       \
        return QTest::qExec(&tc, argc, argv);                                            \
    }
