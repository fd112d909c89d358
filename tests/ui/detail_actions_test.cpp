// The details pane's actions on the data list through its remove and select buttons, after a real
// search: removal and selection take every details row, both find the rows wherever they stand
// now, and neither reaches rows added after all rows were deleted.
#include <QHeaderView>
#include <QTreeWidget>

#include "test_main.h"
#include "window_fixture.h"

namespace {

void SearchAndWait(CMainDlg& dlg, std::uint32_t dwTarget)
{
    SetField(&dlg, kIdcSector, QString::number(dwTarget));
    Click(&dlg, kIdcSearch);
    QTRY_COMPARE(FieldText(&dlg, kIdcSearch), QStringLiteral("検索"));
}

QStringList DataNames(const CMainDlg& dlg)
{
    QStringList arr;
    for (int i = 0; i < dlg.DataList()->topLevelItemCount(); ++i)
        arr << dlg.DataList()->topLevelItem(i)->text(0);
    return arr;
}

QStringList SelectedNames(const CMainDlg& dlg)
{
    QStringList arr;
    for (int i = 0; i < dlg.DataList()->topLevelItemCount(); ++i)
        if (dlg.DataList()->topLevelItem(i)->isSelected())
            arr << dlg.DataList()->topLevelItem(i)->text(0);
    return arr;
}

void ClickDataHeader(CMainDlg& dlg, int nColumn)
{
    QHeaderView* pHeader = dlg.DataList()->header();
    const int x = pHeader->sectionViewportPosition(nColumn) + pHeader->sectionSize(nColumn) / 2;
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {}, QPoint(x, pHeader->height() / 2));
}

}  // namespace

class DetailActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void RemovalTakesEveryDetailRowWhereverItStands()
    {
        CMainDlg dlg;
        ShowAndActivate(&dlg);
        AddDataRow(dlg, QStringLiteral("one"), 1);
        AddDataRow(dlg, QStringLiteral("two"), 2);
        AddDataRow(dlg, QStringLiteral("three"), 4);
        SearchAndWait(dlg, 5);  // three + one (5), two + one (3)
        ClickResultRow(dlg, 0);
        QCOMPARE(DetailColumn(dlg, 0),
                 (QStringList{QStringLiteral("three"), QStringLiteral("one")}));

        ClickDataHeader(dlg, 0);  // sorted by name since the search
        QCOMPARE(DataNames(dlg), (QStringList{QStringLiteral("one"), QStringLiteral("three"),
                                              QStringLiteral("two")}));
        Click(&dlg, kIdcRemoveDetailFromData);
        QCOMPARE(DataNames(dlg), QStringList{QStringLiteral("two")});
        QCOMPARE(FieldText(&dlg, kIdcDataCount), QStringLiteral("1"));
        QCOMPARE(FieldText(&dlg, kIdcDataByte), QStringLiteral("4096"));
        // Nothing more to remove; the details and results stay.
        Click(&dlg, kIdcRemoveDetailFromData);
        QCOMPARE(DataNames(dlg), QStringList{QStringLiteral("two")});
        QCOMPARE(dlg.DetailList()->topLevelItemCount(), 2);
        QCOMPARE(ResultRows(dlg), 2);
    }

    void RemovalPassesOverRowsDeletedSinceTheSearch()
    {
        CMainDlg dlg;
        ShowAndActivate(&dlg);
        AddDataRow(dlg, QStringLiteral("one"), 1);
        AddDataRow(dlg, QStringLiteral("two"), 2);
        AddDataRow(dlg, QStringLiteral("gone"), 4);
        SearchAndWait(dlg, 7);  // every row
        ClickResultRow(dlg, 0);
        QCOMPARE(dlg.DetailList()->topLevelItemCount(), 3);
        SelectDataRows(dlg, {2});
        QTest::keyClick(dlg.DataList(), Qt::Key_Delete);
        Click(&dlg, kIdcRemoveDetailFromData);
        QCOMPARE(dlg.DataList()->topLevelItemCount(), 0);
        QCOMPARE(FieldText(&dlg, kIdcDataByte), QStringLiteral("0"));
    }

    void SelectionTakesEveryDetailRow()
    {
        CMainDlg dlg;
        ShowAndActivate(&dlg);
        AddDataRow(dlg, QStringLiteral("a"), 4);
        AddDataRow(dlg, QStringLiteral("b"), 2);
        AddDataRow(dlg, QStringLiteral("c"), 1);
        AddDataRow(dlg, QStringLiteral("d"), 8);
        SearchAndWait(dlg, 7);  // a + b + c (7), d alone does not fit
        ClickResultRow(dlg, 0);
        QCOMPARE(DetailColumn(dlg, 0),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        ClickDataHeader(dlg, 0);
        ClickDataHeader(dlg, 0);   // reversed: d, c, b, a
        SelectDataRows(dlg, {0});  // d selected before
        Click(&dlg, kIdcSelectDetailInData);
        // The first details row (a) too.
        QCOMPARE(SelectedNames(dlg), (QStringList{QStringLiteral("d"), QStringLiteral("c"),
                                                  QStringLiteral("b"), QStringLiteral("a")}));
    }

    void SelectionWithOneDetailRowSelectsIt()
    {
        CMainDlg dlg;
        ShowAndActivate(&dlg);
        AddDataRow(dlg, QStringLiteral("a"), 5);
        AddDataRow(dlg, QStringLiteral("b"), 5);
        SearchAndWait(dlg, 5);  // a; b
        ClickResultRow(dlg, 0);
        dlg.DataList()->clearSelection();
        Click(&dlg, kIdcSelectDetailInData);
        QCOMPARE(SelectedNames(dlg), QStringList{QStringLiteral("a")});
    }

    // Deleting all rows restarts the numbering: rows added since carry the numbers of the shown
    // items again, and the details must not reach them.
    void DetailsOfAnEarlierListReachNothing()
    {
        CMainDlg dlg;
        ShowAndActivate(&dlg);
        AddDataRow(dlg, QStringLiteral("a"), 1);
        AddDataRow(dlg, QStringLiteral("b"), 2);
        SearchAndWait(dlg, 3);
        ClickResultRow(dlg, 0);
        QCOMPARE(dlg.DetailList()->topLevelItemCount(), 2);
        Click(&dlg, kIdcDeleteAllData);
        AddDataRow(dlg, QStringLiteral("new0"), 1);
        AddDataRow(dlg, QStringLiteral("new1"), 2);
        AddDataRow(dlg, QStringLiteral("new2"), 3);
        Click(&dlg, kIdcSelectDetailInData);
        QVERIFY(SelectedNames(dlg).isEmpty());
        Click(&dlg, kIdcRemoveDetailFromData);
        QCOMPARE(dlg.DataList()->topLevelItemCount(), 3);

        // A new search over the new rows reaches them again.
        SearchAndWait(dlg, 3);
        ClickResultRow(dlg, 0);
        Click(&dlg, kIdcRemoveDetailFromData);
        QVERIFY(dlg.DataList()->topLevelItemCount() < 3);
    }
};

BRIMLO_TEST_MAIN(DetailActionsTest)
#include "detail_actions_test.moc"
