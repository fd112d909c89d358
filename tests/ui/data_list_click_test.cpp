// Sorting the data list by clicks on its column headers: the transitions of the sort state, the
// orders they give, the selection after a sort and after a reverse, and every row keeping its
// own texts, size, path and icon wherever it goes.
#include <QHeaderView>

#include "data_list_fixture.h"
#include "test_main.h"
#include "ui/data_rows.h"

using namespace Qt::StringLiterals;

namespace {

// Drops "entry:sectors" files, one drop, in the order given.
void DropFiles(CMainDlg* pDlg, const FileTree& tree, const QStringList& arrFiles)
{
    QList<QUrl> arrUrls;
    for (const QString& strFile : arrFiles) {
        const QString strEntry = strFile.section(u':', 0, 0);
        tree.Make(strEntry, strFile.section(u':', 1).toLongLong() * 2048);
        arrUrls << QUrl::fromLocalFile(tree.Path(strEntry));
    }
    Drop(pDlg, arrUrls);
}

void ClickHeader(const CMainDlg* pDlg, int nColumn)
{
    QHeaderView* pHeader = DataList(pDlg)->header();
    const QPoint pt(pHeader->sectionViewportPosition(nColumn) + pHeader->sectionSize(nColumn) / 2,
                    pHeader->height() / 2);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {}, pt);
}

// The rows by their entries in the tree, top to bottom.
QString Order(const CMainDlg* pDlg, const FileTree& tree)
{
    QStringList arrEntries;
    for (const QString& strPath : Column(pDlg, 4))
        arrEntries << strPath.mid(tree.dir.path().size() + 1);
    return arrEntries.join(u',');
}

// Every row still shows what belongs to it: its size in every column, its own path's size, and
// the icon of its image.
void CheckRowsWhole(const CMainDlg& dlg)
{
    const QTreeWidget* pList = DataList(&dlg);
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = pList->topLevelItem(i);
        const std::uint32_t dwSector = DataRowSector(pItem);
        QCOMPARE(pItem->text(3), QString::number(dwSector));
        QCOMPARE(pItem->text(2), QString::number(std::uint64_t{dwSector} * 2048));
        QCOMPARE(QFileInfo(pItem->text(4)).size(), qint64{dwSector} * 2048);
        QCOMPARE(QFileInfo(pItem->text(4)).fileName(), pItem->text(0));
        QCOMPARE(pItem->icon(0).cacheKey(), dlg.Images().At(DataRowImage(pItem)).cacheKey());
    }
}

}  // namespace

class DataListClickTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void Clicks_data();
    void Clicks();
    void Selection();
};

void DataListClickTest::Clicks_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("clicks");   // columns clicked, in turn
    QTest::addColumn<QStringList>("orders");  // the order after each click
    QTest::addColumn<QList<int>>("states");
    QTest::newRow("name, then reverse, then reverse again")
        << QStringList{u"beta:1"_s, u"alpha:2"_s, u"gamma:3"_s} << QList<int>{0, 0, 0}
        << QStringList{u"alpha,beta,gamma"_s, u"gamma,beta,alpha"_s, u"alpha,beta,gamma"_s}
        << QList<int>{1, 2, 1};
    QTest::newRow("equal names keep their order, a reverse turns them")
        << QStringList{u"1/alpha:1"_s, u"beta:1"_s, u"2/alpha:1"_s} << QList<int>{0, 0}
        << QStringList{u"1/alpha,2/alpha,beta"_s, u"beta,2/alpha,1/alpha"_s} << QList<int>{1, 2};
    QTest::newRow("size largest first, then reversed by another size column")
        << QStringList{u"x:5"_s, u"z:10"_s, u"y:5"_s} << QList<int>{1, 2}
        << QStringList{u"z,x,y"_s, u"y,x,z"_s} << QList<int>{3, 4};
    QTest::newRow("the name column after a size sort sorts, it does not reverse")
        << QStringList{u"x:5"_s, u"z:10"_s, u"y:5"_s} << QList<int>{2, 0, 1}
        << QStringList{u"z,x,y"_s, u"x,y,z"_s, u"z,x,y"_s} << QList<int>{3, 1, 3};
    QTest::newRow("uppercase before lowercase, Japanese after ASCII")
        << QStringList{u"データ:1"_s, u"b:1"_s, u"A:1"_s, u"a:1"_s, u"1:1"_s} << QList<int>{0}
        << QStringList{u"1,A,a,b,データ"_s} << QList<int>{1};
    QTest::newRow("one row: nothing changes") << QStringList{u"x:1"_s} << QList<int>{0, 1}
                                              << QStringList{u"x"_s, u"x"_s} << QList<int>{0, 0};
    QTest::newRow("no rows: nothing changes")
        << QStringList{} << QList<int>{0} << QStringList{QString()} << QList<int>{0};
}

void DataListClickTest::Clicks()
{
    QFETCH(QStringList, files);
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, orders);
    QFETCH(QList<int>, states);
    FileTree tree;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    if (!files.isEmpty())
        DropFiles(&dlg, tree, files);
    QCOMPARE(DataList(&dlg)->topLevelItemCount(), files.size());
    for (int i = 0; i < clicks.size(); ++i) {
        ClickHeader(&dlg, clicks[i]);
        QCOMPARE(Order(&dlg, tree), orders[i]);
        QCOMPARE(dlg.DataSort(), states[i]);
        CheckRowsWhole(dlg);
    }
    // New rows make the next click sort afresh.
    if (files.size() < 2)
        return;
    DropFiles(&dlg, tree, {u"0:1"_s});
    QCOMPARE(dlg.DataSort(), 0);
    ClickHeader(&dlg, 0);
    QCOMPARE(dlg.DataSort(), 1);
    QVERIFY(Order(&dlg, tree).startsWith(u"0,"_s));
}

void DataListClickTest::Selection()
{
    FileTree tree;
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    DropFiles(&dlg, tree, {u"beta:1"_s, u"alpha:2"_s, u"gamma:3"_s, u"delta:4"_s});
    QTreeWidget* pList = DataList(&dlg);
    // alpha and gamma selected, the focus on alpha.
    pList->setCurrentItem(pList->topLevelItem(1));
    pList->topLevelItem(2)->setSelected(true);
    const auto selected = [&] {
        QStringList arrNames;
        for (int i = 0; i < pList->topLevelItemCount(); ++i)
            if (pList->topLevelItem(i)->isSelected())
                arrNames << pList->topLevelItem(i)->text(0);
        return arrNames.join(u',');
    };
    QCOMPARE(selected(), u"alpha,gamma"_s);

    // A sort takes the selection and the focus along with their rows.
    ClickHeader(&dlg, 0);
    QCOMPARE(Order(&dlg, tree), u"alpha,beta,delta,gamma"_s);
    QCOMPARE(selected(), u"alpha,gamma"_s);
    QCOMPARE(pList->currentItem()->text(0), u"alpha"_s);

    // A reverse leaves them at their places, which now show other rows.
    ClickHeader(&dlg, 0);
    QCOMPARE(Order(&dlg, tree), u"gamma,delta,beta,alpha"_s);
    QCOMPARE(selected(), u"gamma,alpha"_s);
    QCOMPARE(pList->indexOfTopLevelItem(pList->currentItem()), 0);
    CheckRowsWhole(dlg);
}

BRIMLO_TEST_MAIN(DataListClickTest)
#include "data_list_click_test.moc"
