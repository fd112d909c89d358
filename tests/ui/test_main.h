// The entry of every window test: the program's own application object (so Qt's Japanese
// texts are loaded as in the program), in the dialogs' font. It has no settings file: reads give
// their defaults and writes go nowhere, so no test sees what another one's window saved (the
// settings tests point m_szIniPath at files of their own). The window's background job runs at
// the normal class, so that other builds on the machine cannot starve it while a test waits.
#pragma once

#include <QTest>

#include "app/main_app.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_units.h"

#define BRIMLO_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        CMainApp app(argc, argv);                                                                  \
        app.setFont(DialogFont());                                                                 \
        app.m_szIniPath.clear();                                                                   \
        CMainDlg::s_eJobPriority = JobPriority::kNormal;                                           \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
