// The paths of dropped files: a name that is not UTF-8 is kept byte for byte from the drop to the
// drag out; a path that fails says in the box's detail and on standard error which file or
// folder failed; a drop's failures, and its items without data, are each named in one box.
#include <fcntl.h>
#include <unistd.h>

#include <QHeaderView>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

#include "data_list_fixture.h"
#include "search/enumerator.h"
#include "stderr_capture.h"
#include "ui/result_list.h"
#include "search/search_globals.h"
#include "test_main.h"
#include "ui/control_ids.h"
#include "ui/drag_files.h"
#include "ui/platform/dlg_item.h"

using namespace Qt::StringLiterals;

namespace {

// A file named by bytes, which QString cannot hold when they are not UTF-8 (nor can QDir remove
// it, so it goes itself).
struct RawFile {
    RawFile(const QByteArray& strPath, int nBytes) : m_strPath(strPath)
    {
        const int nFd = open(strPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (nFd >= 0 && ftruncate(nFd, nBytes) == 0)
            m_bMade = true;
        if (nFd >= 0)
            close(nFd);
    }
    ~RawFile() { unlink(m_strPath.constData()); }
    QByteArray m_strPath;
    bool m_bMade = false;
};

QUrl UrlOfBytes(const QByteArray& strPath)
{
    return QUrl::fromEncoded("file://" + strPath.toPercentEncoding("/"));
}

}  // namespace

class DataListPathsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ANameThatIsNotUtf8();
    void WhatFailed_data();
    void WhatFailed();
    void OneBoxForADropsFailuresAndOneForItsEmpties();
};

// 表 in Shift-JIS is 0x95 0x5C: the byte 0x95 alone is no UTF-8. Read as UTF-8 text it becomes a
// replacement character, which names no file.
void DataListPathsTest::ANameThatIsNotUtf8()
{
    FileTree tree;
    const QByteArray strDir = QFile::encodeName(tree.dir.path());
    const QByteArray strRaw = strDir + "/\x95\x5c.txt";
    const RawFile raw(strRaw, 5000);  // 3 sectors
    QVERIFY(raw.m_bMade);
    tree.Make(u"b"_s, 1);

    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    Drop(&dlg, {UrlOfBytes(strRaw), QUrl::fromLocalFile(tree.Path(u"b"_s))});
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(Column(&dlg, 3), (QStringList{u"3"_s, u"1"_s}));
    // Only the texts show the replacement character; the row keeps the path's bytes.
    QCOMPARE(Column(&dlg, 0).first(), QString::fromUtf8("\x95\x5c.txt"));
    QVERIFY(Column(&dlg, 0).first().contains(QChar::ReplacementCharacter));
    QCOMPARE(DataRowPath(DataList(&dlg)->topLevelItem(0)), strRaw);

    // Sorted by name (rows written back), searched as the worker searches, and the result's
    // items dragged out: the bytes reach the drag unchanged.
    QHeaderView* pHeader = DataList(&dlg)->header();
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {},
                      QPoint(pHeader->sectionSize(0) / 2, pHeader->height() / 2));
    QCOMPARE(dlg.DataSort(), 1);
    QCOMPARE(DataRowPath(DataList(&dlg)->topLevelItem(1)), strRaw);
    SetDlgItemText(&dlg, kIdcSector, u"4"_s);
    const BuildResult build =
        dlg.Items().BuildItemTable(ReadDataRows(dlg.DataList()), {}, false, 4);
    QCOMPARE(build.eStatus, BuildStatus::kOk);
    dlg.View().EmptyView();
    ClearResults();
    g_nFound.store(0);
    g_dwTarget = 4;
    g_nLimit = kNoLimit;
    g_bAbort.store(0);
    SearchThreadProc(build.nForced, nullptr);
    QTest::mouseClick(GetDlgItem(&dlg, kIdcUndo), Qt::LeftButton);
    dlg.ResultList()->selectRow(0);
    dlg.DetailList()->selectAll();
    QByteArrayList arrDragged = SelectedPaths(dlg.DetailList());
    std::sort(arrDragged.begin(), arrDragged.end());
    QCOMPARE(arrDragged, (QByteArrayList{strDir + "/b", strRaw}));
    dlg.View().EmptyView();
    ClearResults();
}

void DataListPathsTest::WhatFailed_data()
{
    QTest::addColumn<QString>("dropped");  // an entry of the tree, or an absolute path
    QTest::addColumn<QString>("failed");   // the path the detail names
    QTest::addColumn<QString>("why");      // a part of what standard error says
    QTest::newRow("a missing path") << u"missing"_s << u"missing"_s << u"No such file"_s;
    QTest::newRow("a dropped link to nothing")
        << u"folder/sub/gone"_s << u"folder/sub/gone"_s << u"No such file or directory"_s;
    QTest::newRow("the kernel's own files, at once")
        << u"/proc"_s << u"/proc"_s << u"pseudo-filesystem"_s;
}

void DataListPathsTest::WhatFailed()
{
    QFETCH(QString, dropped);
    QFETCH(QString, failed);
    QFETCH(QString, why);
    FileTree tree;
    tree.Make(u"folder/a"_s, 1);
    tree.Make(u"folder/sub/b"_s, 1);
    QVERIFY(QFile::link(tree.Path(u"nowhere"_s), tree.Path(u"folder/sub/gone"_s)));
    QVERIFY(QDir().mkpath(tree.Path(u"cycle"_s)));
    QVERIFY(QFile::link(u"."_s, tree.Path(u"cycle/me"_s)));
    const auto path = [&](const QString& str) {
        return str.startsWith(u'/') ? str : tree.Path(str);
    };

    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QStringList arrTexts;
    QStringList arrDetails;
    SetMessageBoxDetailHook(
        [&](const QString&, const QString& strText, const QString& strDetail, unsigned) {
            arrTexts << strText;
            arrDetails << strDetail;
            return kIdOk;
        });
    StderrCapture capture;
    Drop(&dlg, {QUrl::fromLocalFile(path(dropped))});
    const QString strErr = QString::fromUtf8(capture.Text());
    SetMessageBoxDetailHook(nullptr);

    QCOMPARE(arrTexts, QStringList{u"リストへの登録に失敗しました。"_s});
    QCOMPARE(arrDetails, QStringList{path(failed)});
    QVERIFY2(strErr.contains(path(failed) + u": "_s) && strErr.contains(why), qPrintable(strErr));
    QCOMPARE(DataList(&dlg)->topLevelItemCount(), 0);
}

// Five paths that fail and three without data among good ones: two boxes for the whole drop,
// each naming its paths one a line; the good rows are added. Inside a folder a broken link or a
// link to the folder itself is only a link: the folder is measured.
void DataListPathsTest::OneBoxForADropsFailuresAndOneForItsEmpties()
{
    FileTree tree;
    tree.Make(u"good/a"_s, 1);
    QVERIFY(QFile::link(tree.Path(u"nowhere"_s), tree.Path(u"good/gone"_s)));
    QVERIFY(QFile::link(u"."_s, tree.Path(u"good/me"_s)));
    tree.Make(u"empty"_s, 0);
    QVERIFY(QDir().mkpath(tree.Path(u"emptydir/sub"_s)));
    QVERIFY(QDir().mkpath(tree.Path(u"onlylinks"_s)));
    QVERIFY(QFile::link(tree.Path(u"good/a"_s), tree.Path(u"onlylinks/a"_s)));
    tree.Make(u"one"_s, 2049);
    const QStringList arrFailing = {u"missing1"_s, u"missing2"_s, u"missing3"_s, u"missing4"_s,
                                    u"/proc"_s};
    const QStringList arrEmpty = {u"empty"_s, u"emptydir"_s, u"onlylinks"_s};
    const auto path = [&](const QString& str) {
        return str.startsWith(u'/') ? str : tree.Path(str);
    };
    QList<QUrl> arrUrls;
    for (const QString& str : {u"good"_s, arrFailing[0], arrEmpty[0], arrFailing[1], arrFailing[2],
                               arrEmpty[1], u"one"_s, arrFailing[3], arrEmpty[2], arrFailing[4]})
        arrUrls << QUrl::fromLocalFile(path(str));

    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QStringList arrTexts;
    QStringList arrDetails;
    QList<unsigned> arrTypes;
    SetMessageBoxDetailHook(
        [&](const QString&, const QString& strText, const QString& strDetail, unsigned nType) {
            arrTexts << strText;
            arrDetails << strDetail;
            arrTypes << nType;
            return kIdOk;
        });
    StderrCapture capture;
    Drop(&dlg, arrUrls);
    capture.Text();
    SetMessageBoxDetailHook(nullptr);

    QStringList arrFailingPaths, arrEmptyPaths;
    for (const QString& str : arrFailing)
        arrFailingPaths << path(str);
    for (const QString& str : arrEmpty)
        arrEmptyPaths << path(str);
    QCOMPARE(
        arrTexts,
        (QStringList{u"リストへの登録に失敗しました。"_s,
                     u"データのない項目（空のファイルや空のフォルダ）は登録しませんでした。"_s}));
    QCOMPARE(arrDetails, (QStringList{arrFailingPaths.join(u'\n'), arrEmptyPaths.join(u'\n')}));
    QCOMPARE(arrTypes, (QList<unsigned>{kMbOk | kMbIconWarning, kMbOk | kMbIconInformation}));
    QCOMPARE(Column(&dlg, 0), (QStringList{u"good"_s, u"one"_s}));
    QCOMPARE(Column(&dlg, 3), (QStringList{u"1"_s, u"2"_s}));
}

BRIMLO_TEST_MAIN(DataListPathsTest)
#include "data_list_paths_test.moc"
