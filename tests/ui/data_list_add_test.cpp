// Files into the data list without a pointing device: the data list's menu (from a right click or
// the menu key) and Insert open a chooser, whose files or folder become rows exactly as the same
// paths dropped on the window do; and the paths the program is started with, added as a drop
// once the window shows.
#include "context_menu.h"
#include "data_list_fixture.h"
#include "test_main.h"
#include "ui/platform/file_dialog.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAddFiles = u"ファイルを追加..."_s;
const QString kAddFolder = u"フォルダを追加..."_s;

// Answers the next chooser with strAnswers (paths under the tree), and records which was asked.
struct ChooserAnswer {
    QList<bool> arrAsked;  // true: the folder chooser
    explicit ChooserAnswer(const QStringList& arrAnswers)
    {
        SetOpenFilesHook([this, arrAnswers](bool bFolder) {
            arrAsked << bFolder;
            return arrAnswers;
        });
    }
    ~ChooserAnswer() { SetOpenFilesHook(nullptr); }
};

// Every column of every row, and the totals, as one text to compare.
QString Rows(const CMainDlg& dlg)
{
    QStringList arr;
    for (int nColumn = 0; nColumn < 5; ++nColumn)
        arr << Column(&dlg, nColumn).join(u'|');
    return arr.join(u'\n') + u'\n' + FieldText(&dlg, kIdcDataCount) + u' ' +
           FieldText(&dlg, kIdcDataByte);
}

enum class Way { kMenu, kMenuKey, kInsert };

}  // namespace

Q_DECLARE_METATYPE(Way)

class DataListAddTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void MenuOffersThem();
    void AddedAsDropped_data();
    void AddedAsDropped();
    void PathsAtStart();
};

void DataListAddTest::MenuOffersThem()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QTreeWidget* pList = DataList(&dlg);
    const SeenMenu mouse = RightClickMenu(pList->viewport(), QPoint(5, 5));
    QCOMPARE(mouse.arrTexts.mid(0, 3), (QStringList{u"削除"_s, kAddFiles, kAddFolder}));
    QCOMPARE(mouse.arrEnabled.mid(0, 3), (QList<bool>{true, true, true}));
    pList->setFocus();
    const SeenMenu key =
        RightClickMenu(pList, QPoint(0, 0), QString(), QContextMenuEvent::Keyboard);
    QCOMPARE(key.arrTexts, mouse.arrTexts);
}

void DataListAddTest::AddedAsDropped_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QStringList>("chosen");  // under the tree; "" for a path that does not exist
    QTest::addColumn<int>("boxes");
    QTest::newRow("files from the menu")
        << Way::kMenu << false << QStringList{u"a.bin"_s, u"sub/b.txt"_s} << 0;
    QTest::newRow("files on Insert") << Way::kInsert << false << QStringList{u"sub/b.txt"_s} << 0;
    QTest::newRow("a folder from the menu") << Way::kMenu << true << QStringList{u"sub"_s} << 0;
    QTest::newRow("a folder through the menu key")
        << Way::kMenuKey << true << QStringList{u"sub"_s} << 0;
    QTest::newRow("a path that cannot be measured: the drop's box")
        << Way::kMenu << false << QStringList{u"a.bin"_s, u"gone"_s} << 1;
    QTest::newRow("cancelled: nothing") << Way::kMenu << false << QStringList{} << 0;
}

void DataListAddTest::AddedAsDropped()
{
    QFETCH(Way, way);
    QFETCH(bool, folder);
    QFETCH(QStringList, chosen);
    QFETCH(int, boxes);
    FileTree tree;
    tree.Make(u"a.bin"_s, 1);
    tree.Make(u"sub/b.txt"_s, 5000);  // 3 sectors
    tree.Make(u"sub/c/d"_s, 2049);    // 2 sectors
    QStringList arrPaths;
    QList<QUrl> arrUrls;
    for (const QString& strEntry : chosen) {
        arrPaths << tree.Path(strEntry);
        arrUrls << QUrl::fromLocalFile(tree.Path(strEntry));
    }

    CMainDlg dropped;
    ShowAndActivate(&dropped);
    {
        BoxRecorder droppedBoxes;
        if (!arrUrls.isEmpty())
            Drop(&dropped, arrUrls);
    }

    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QTreeWidget* pList = DataList(&dlg);
    BoxRecorder boxRecorder;
    ChooserAnswer answer(arrPaths);
    const QString strCommand = folder ? kAddFolder : kAddFiles;
    pList->setFocus();
    switch (way) {
    case Way::kMenu:
        RightClickMenu(pList->viewport(), QPoint(5, 5), strCommand);
        break;
    case Way::kMenuKey:
        RightClickMenu(pList, QPoint(0, 0), strCommand, QContextMenuEvent::Keyboard);
        break;
    case Way::kInsert:
        QTest::keyClick(pList, Qt::Key_Insert);
        break;
    }
    QCOMPARE(answer.arrAsked, QList<bool>{folder});
    QCOMPARE(boxRecorder.Texts().size(), boxes);
    QCOMPARE(Rows(dlg), Rows(dropped));
    QCOMPARE(pList->topLevelItemCount(), chosen.size() - boxes);
    if (!chosen.isEmpty())
        CheckTotals(dlg);
}

// As the program hands them over from its command line.
void DataListAddTest::PathsAtStart()
{
    FileTree tree;
    tree.Make(u"a.bin"_s, 1);
    tree.Make(u"sub/b.txt"_s, 5000);
    CMainDlg dlg;
    dlg.AddPathsAtStart(
        {QFile::encodeName(tree.Path(u"sub"_s)), QFile::encodeName(tree.Path(u"a.bin"_s))});
    ShowAndActivate(&dlg);
    QTRY_COMPARE(Column(&dlg, 0), (QStringList{u"sub"_s, u"a.bin"_s}));
    QCOMPARE(Column(&dlg, 3), (QStringList{u"3"_s, u"1"_s}));
    CheckTotals(dlg);
}

BRIMLO_TEST_MAIN(DataListAddTest)
#include "data_list_add_test.moc"
