// What the window tests of writing share: the write button's menu answered by a key, and the
// save dialog answered with a file of the test's choosing.
#pragma once

#include "ui/platform/file_dialog.h"
#include "window_fixture.h"
#include "xorriso_fixture.h"

// Chooses an item of the write button's menu by its key.
inline void Write(CMainDlg& dlg, Qt::Key eKey)
{
    MenuAnswer menu;
    menu.Arm(eKey);
    Click(&dlg, kIdcWrite);
    QCOMPARE(menu.arrItems,
             (QStringList{u"ISOイメージファイルを作成(&I)..."_qs, u"ディスクに書き込む(&D)..."_qs,
                          u"全ディスクをISOイメージファイルに作成(&A)..."_qs,
                          u"全ディスクを順に書き込む(&B)..."_qs, u"ファイル一覧を保存(&L)..."_qs}));
}

class SaveAnswer {
public:
    explicit SaveAnswer(const QString& strFile)
    {
        SetSaveFileHook([this, strFile](const QString& strProposed) {
            strAsked = strProposed;
            return strFile;
        });
    }
    ~SaveAnswer() { SetSaveFileHook(nullptr); }
    QString strAsked;
};
