// The result list, its details pane, the header clicks and the filters, driven through the
// window. The results come from a search run on this thread as the worker runs it; the Undo
// button then shows them all, as the end of a search does.
#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QRegularExpression>

#include <vector>

#include "search/enumerator.h"
#include "shown_tip.h"
#include "test_main.h"
#include "window_fixture.h"

using Stored = std::vector<std::pair<std::uint32_t, int>>;  // totals and item counts
using Sizes = std::vector<std::uint32_t>;
Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(Sizes)

namespace {

// Results given outright, over an item table of three rows: totals and item counts.
void StoreHere(CMainDlg& dlg, const Stored& arrResults)
{
    for (int i = 0; i < 3; ++i)
        AddDataRow(dlg, QString(QChar(u'A' + i)), 10);
    SearchHere(dlg, 10);
    dlg.View().EmptyView();
    ClearResults();
    g_nFound.store(0);
    const std::uint8_t abyItem[3] = {0, 1, 2};
    for (const auto& [dwTotal, nCount] : arrResults) {
        QVERIFY(g_arrResults.Append(g_nFound.load(), dwTotal, abyItem, nCount));
        g_nFound.fetch_add(1);
    }
    Click(&dlg, kIdcUndo);
}

const QRegularExpression kMilliseconds(QStringLiteral("^[0-9]+\\.[0-9]{6}$"));

}  // namespace

class ResultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ClearResults();
        g_nFound.store(0);
    }
    void ModelContract();
    void CellTexts_data();
    void CellTexts();
    void DifferenceFollowsTheSectorField();
    void DetailsPane();
    void HeaderClicks_data();
    void HeaderClicks();
    void HeaderClickOnEmptyList();
    void Filters_data();
    void Filters();
    void FilterWithoutSelectionOrSearch();
};

void ResultsTest::ModelContract()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QAbstractItemModelTester tester(dlg.ResultList()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(dlg.ResultList()->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("詳細"));
    AddDataRow(dlg, QStringLiteral("X"), 6);
    AddDataRow(dlg, QStringLiteral("Y"), 4);
    AddDataRow(dlg, QStringLiteral("Z"), 5);
    SearchHere(dlg, 10);
    QCOMPARE(ResultRows(dlg), 2);  // {X, Y}, {Z, Y}
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("2"));
    ClickResultRow(dlg, 1);
    ClickHeader(dlg, 0);
    SelectDataRows(dlg, {0});
    Click(&dlg, kIdcExtract);
    QCOMPARE(ResultRows(dlg), 1);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("1"));
    // The details text, however long, is whole in the tip.
    QCOMPARE(ShownTipText(dlg.ResultList()->model()->index(0, 3).data(Qt::ToolTipRole).toString()),
             Cell(dlg, 0, 3));
}

void ResultsTest::CellTexts_data()
{
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<QString>("mbyte");  // every row's MByte text
    QTest::addColumn<QStringList>("row0");
    // Target = the rows' total: one result holding every row. 244 * 2048 = 499712 bytes rounds
    // down to 0 MByte, 245 * 2048 = 501760 up to 1.
    QTest::newRow("244 sectors") << Sizes{244} << QStringLiteral("0") << Split("0|0|1|0|0");
    QTest::newRow("245 sectors") << Sizes{245} << QStringLiteral("1") << Split("1|0|1|1|0");
    QTest::newRow("three items") << Sizes{341797, 317383, 5860} << QString()
                                 << Split("1362|0|3|700+650+12|0");
    // 254 items of 10 MByte: 254 two-digit texts and 253 "+" make 761 characters.
    QTest::newRow("254 items") << Sizes(254, 4883) << QStringLiteral("10")
                               << Split("2540|0|254|-|0");
}

void ResultsTest::CellTexts()
{
    QFETCH(Sizes, sizes);
    QFETCH(QString, mbyte);
    QFETCH(QStringList, row0);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    std::uint32_t dwTotal = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        AddDataRow(dlg, QStringLiteral("r%1").arg(i), sizes[i], mbyte);
        dwTotal += sizes[i];
    }
    SearchHere(dlg, dwTotal);
    QCOMPARE(ResultRows(dlg), 1);
    for (int c = 0; c < 5; ++c) {
        if (c == 3 && row0[c] == QStringLiteral("-")) {
            QCOMPARE(Cell(dlg, 0, 3).size(), 761);
            QVERIFY(Cell(dlg, 0, 3).startsWith(QStringLiteral("10+10+")));
        } else {
            QCOMPARE(Cell(dlg, 0, c), row0[c]);
        }
    }
    // The long text drawn whole, no cut.
    dlg.ResultList()->horizontalHeader()->resizeSection(
        3, dlg.ResultList()->fontMetrics().horizontalAdvance(Cell(dlg, 0, 3)) + 10);
    QVERIFY(!dlg.ResultList()->grab().isNull());
}

void ResultsTest::DifferenceFollowsTheSectorField()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AddDataRow(dlg, QStringLiteral("X"), 6);
    AddDataRow(dlg, QStringLiteral("Y"), 4);
    AddDataRow(dlg, QStringLiteral("Z"), 3);
    SearchHere(dlg, 10);  // {X, Y} 10, {X, Z} 9, {Y, Z} 7
    QCOMPARE(Column(dlg, 1), Split("0|1|3"));
    const struct {
        const char* pszField;
        QStringList arrDiff;
    } kCases[] = {
        {"15", Split("5|6|8")},      {"8", Split("-2|-1|1")},       {"", Split("-10|-9|-7")},
        {"abc", Split("-10|-9|-7")}, {" -2 ", Split("-12|-11|-9")},
    };
    for (const auto& c : kCases) {
        SetField(&dlg, kIdcSector, QString::fromUtf8(c.pszField));
        QCOMPARE(Column(dlg, 1), c.arrDiff);
    }
}

void ResultsTest::DetailsPane()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const int nA = AddDataRow(dlg, QStringLiteral("a"), 244);
    const int nB = AddDataRow(dlg, QStringLiteral("b"), 317383);
    const int nC = AddDataRow(dlg, QStringLiteral("c"), 341797);
    AddDataRow(dlg, QStringLiteral("d"), 341797 + 317383 + 244 + 1);
    SearchHere(dlg, 341797 + 317383 + 244);  // d fits in no result
    QCOMPARE(ResultRows(dlg), 1);
    QVERIFY(FieldText(&dlg, kIdcDetailCount).isEmpty());

    ClickResultRow(dlg, 0);
    // The items in stored order: largest first, as the search ordered them.
    QCOMPARE(DetailColumn(dlg, 0), Split("c|b|a"));
    QCOMPARE(DetailColumn(dlg, 1), Split("700|650|0"));
    QCOMPARE(DetailColumn(dlg, 4), Split("/data/c|/data/b|/data/a"));
    QList<int> arrImages;
    for (int i = 0; i < 3; ++i)
        arrImages << dlg.DetailList()->topLevelItem(i)->data(0, kRoleImage).toInt();
    QCOMPARE(arrImages, (QList<int>{nC, nB, nA}));
    QVERIFY(!dlg.DetailList()->topLevelItem(0)->icon(0).isNull());
    QCOMPARE(FieldText(&dlg, kIdcDetailCount), QStringLiteral("3"));
    // (341797 + 317383 + 244) * 2048 = 1350500352 bytes, 1351 MByte rounded.
    QCOMPARE(FieldText(&dlg, kIdcDetailMByte), QStringLiteral("1351"));
    QCOMPARE(FieldText(&dlg, kIdcDetailByte), QStringLiteral("1350500352"));

    // Clearing the selection, a filter and a new search start leave the pane as it is.
    dlg.ResultList()->clearSelection();
    SelectDataRows(dlg, {3});
    Click(&dlg, kIdcExtract);
    QCOMPARE(ResultRows(dlg), 0);
    QCOMPARE(dlg.DetailList()->topLevelItemCount(), 3);
    QCOMPARE(FieldText(&dlg, kIdcDetailCount), QStringLiteral("3"));

    // A 244-sector result: 0 MByte, 499712 bytes.
    CMainDlg dlgSmall;
    ShowAndActivate(&dlgSmall);
    AddDataRow(dlgSmall, QStringLiteral("s"), 244);
    SearchHere(dlgSmall, 244);
    ClickResultRow(dlgSmall, 0);
    QCOMPARE(FieldText(&dlgSmall, kIdcDetailMByte), QStringLiteral("0"));
    QCOMPARE(FieldText(&dlgSmall, kIdcDetailByte), QStringLiteral("499712"));
    QCOMPARE(FieldText(&dlgSmall, kIdcDetailCount), QStringLiteral("1"));
}

// Header clicks in turn, each with the family then chosen, and the serial numbers shown after
// each: "T" total, "D" difference, "C" count, "S" details, "I" index; lower case with quick.
void ResultsTest::HeaderClicks_data()
{
    QTest::addColumn<Stored>("results");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QStringList>("shown");
    // Totals 5, 3, 5, 3 and counts 2, 3, 2, 1, found in the order 0..3.
    const Stored arrFour = {{5, 2}, {3, 3}, {5, 2}, {3, 1}};
    QTest::newRow("merge and bucket")
        << arrFour << QStringLiteral("TTCCSST") << Split("0213|3120|3201|1023|0123|3210|2031");
    QTest::newRow("quick") << arrFour << QStringLiteral("ttcc") << Split("2013|3102|3021|1203");
    QTest::newRow("difference shares the total's states")
        << arrFour << QStringLiteral("TDD") << Split("0213|3120|0213");
    QTest::newRow("index changes nothing")
        << arrFour << QStringLiteral("TIi") << Split("0213|0213|0213");
    QTest::newRow("family read at every click")
        << arrFour << QStringLiteral("tSC") << Split("2013|0123|3021");
    QTest::newRow("five equal totals, quick")
        << Stored(5, {7, 1}) << QStringLiteral("t") << Split("10243");
}

void ResultsTest::HeaderClicks()
{
    QFETCH(Stored, results);
    QFETCH(QString, clicks);
    QFETCH(QStringList, shown);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    StoreHere(dlg, results);
    for (int k = 0; k < clicks.size(); ++k) {
        const QChar ch = clicks[k];
        SetChecked(&dlg, ch.isUpper() ? kIdcSortMergeBucket : kIdcSortQuick, true);
        const int nColumn = QStringLiteral("TDCSI").indexOf(ch.toUpper());
        SetDlgItemText(&dlg, kIdcStatus, QString());
        ClickHeader(dlg, nColumn);
        QCOMPARE(Column(dlg, 4).join(QString()), shown[k]);
        QVERIFY2(kMilliseconds.match(FieldText(&dlg, kIdcStatus)).hasMatch(),
                 qPrintable(FieldText(&dlg, kIdcStatus)));
        QCOMPARE(FieldText(&dlg, kIdcResultCount), QString::number(results.size()));
    }
}

void ResultsTest::HeaderClickOnEmptyList()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    ClickHeader(dlg, 0);
    QCOMPARE(dlg.View().m_nResultSort, 1);
    QVERIFY(kMilliseconds.match(FieldText(&dlg, kIdcStatus)).hasMatch());
    QCOMPARE(ResultRows(dlg), 0);
}

// X, Y, Z, W of 6, 4, 5, 5 sectors, target 10; each row's MByte text is its name, so the details
// column names a result's items. Found: X+Y, Z+W, Z+Y, W+Y. Steps: "E" extract, "X" exclude,
// "U" undo, "S" a click on the details header; the rows selected (by name) and whether kIdcContinue
// is ticked; then the details column shown and kIdcResultCount.
struct FilterStep {
    char cAction;  // E extract, X exclude, U undo, D delete all data rows and add them again,
                   // S sort by the details column
    const char* pszSelected;
    bool bChain;
    const char* pszShown;
};
using FilterSteps = std::vector<FilterStep>;
Q_DECLARE_METATYPE(FilterSteps)

void ResultsTest::Filters_data()
{
    QTest::addColumn<FilterSteps>("steps");
    QTest::newRow("extract Y") << FilterSteps{{'E', "Y", false, "X+Y Z+Y W+Y"}};
    QTest::newRow("exclude Y") << FilterSteps{{'X', "Y", false, "Z+W"}};
    QTest::newRow("extract Y and Z") << FilterSteps{{'E', "YZ", false, "Z+Y"}};
    QTest::newRow("exclude Y and Z keeps nothing") << FilterSteps{{'X', "YZ", false, ""}};
    QTest::newRow("chained: extract Y, exclude X")
        << FilterSteps{{'E', "Y", true, "X+Y Z+Y W+Y"}, {'X', "X", true, "Z+Y W+Y"}};
    QTest::newRow("not chained: exclude X starts from all")
        << FilterSteps{{'E', "Y", false, "X+Y Z+Y W+Y"}, {'X', "X", false, "Z+W Z+Y W+Y"}};
    QTest::newRow("chained keeps the direction")
        << FilterSteps{{'S', "", false, "W+Y Z+Y Z+W X+Y"}, {'E', "Y", true, "W+Y Z+Y X+Y"}};
    QTest::newRow("not chained: the order found")
        << FilterSteps{{'S', "", false, "W+Y Z+Y Z+W X+Y"}, {'E', "Y", false, "X+Y Z+Y W+Y"}};
    QTest::newRow("a row no result holds")
        << FilterSteps{{'E', "V", false, ""}, {'X', "V", false, "X+Y Z+W Z+Y W+Y"}};
    // Deleting all rows restarts the numbering: the rows added again carry the numbers the
    // searched rows had, but they are none of them.
    QTest::newRow("extract by a row added after delete-all")
        << FilterSteps{{'D', "", false, "X+Y Z+W Z+Y W+Y"}, {'E', "Y", false, ""}};
    QTest::newRow("exclude by a row added after delete-all")
        << FilterSteps{{'D', "", false, "X+Y Z+W Z+Y W+Y"}, {'X', "YZ", false, "X+Y Z+W Z+Y W+Y"}};
    QTest::newRow("chained, after delete-all") << FilterSteps{{'S', "", false, "W+Y Z+Y Z+W X+Y"},
                                                              {'D', "", false, "W+Y Z+Y Z+W X+Y"},
                                                              {'X', "W", true, "W+Y Z+Y Z+W X+Y"},
                                                              {'E', "X", true, ""}};
    QTest::newRow("undo after a chain") << FilterSteps{{'S', "", false, "W+Y Z+Y Z+W X+Y"},
                                                       {'E', "Y", true, "W+Y Z+Y X+Y"},
                                                       {'X', "W", true, "Z+Y X+Y"},
                                                       {'U', "", false, "X+Y Z+W Z+Y W+Y"}};
}

void ResultsTest::Filters()
{
    QFETCH(FilterSteps, steps);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    const QString strNames = QStringLiteral("XYZWV");
    const std::uint32_t adwSize[] = {6, 4, 5, 5, 1};
    for (int i = 0; i < 4; ++i)
        AddDataRow(dlg, strNames.mid(i, 1), adwSize[i], strNames.mid(i, 1));
    SearchHere(dlg, 10);
    AddDataRow(dlg, QStringLiteral("V"), 1, QStringLiteral("V"));  // added after the search
    QCOMPARE(Column(dlg, 3).join(u' '), QStringLiteral("X+Y Z+W Z+Y W+Y"));
    for (const FilterStep& step : steps) {
        std::vector<int> arrRows;
        for (const char* p = step.pszSelected; *p; ++p)
            arrRows.push_back(static_cast<int>(strNames.indexOf(QChar::fromLatin1(*p))));
        SelectDataRows(dlg, arrRows);
        SetChecked(&dlg, kIdcContinue, step.bChain);
        switch (step.cAction) {
        case 'E':
            Click(&dlg, kIdcExtract);
            break;
        case 'X':
            Click(&dlg, kIdcExclude);
            break;
        case 'U':
            Click(&dlg, kIdcUndo);
            break;
        case 'D':
            Click(&dlg, kIdcDeleteAllData);  // the rows added below number from 0 again
            for (int i = 0; i < 5; ++i)
                AddDataRow(dlg, strNames.mid(i, 1), adwSize[i], strNames.mid(i, 1));
            break;
        default:
            ClickHeader(dlg, 3);
            break;
        }
        const QString strShown = QString::fromUtf8(step.pszShown);
        QCOMPARE(Column(dlg, 3).join(u' '), strShown);
        QCOMPARE(FieldText(&dlg, kIdcResultCount),
                 QString::number(strShown.isEmpty() ? 0 : strShown.count(u' ') + 1));
    }
}

void ResultsTest::FilterWithoutSelectionOrSearch()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // Undo before any search: an empty view and 0.
    Click(&dlg, kIdcUndo);
    QCOMPARE(FieldText(&dlg, kIdcResultCount), QStringLiteral("0"));
    QCOMPARE(ResultRows(dlg), 0);

    AddDataRow(dlg, QStringLiteral("X"), 6);
    AddDataRow(dlg, QStringLiteral("Y"), 4);
    SearchHere(dlg, 10);
    ClickHeader(dlg, 3);  // shown last first
    SetDlgItemText(&dlg, kIdcResultCount, QString());
    const QStringList arrBefore = Column(dlg, 4);
    // No selected row: Extract and Exclude change nothing, not even the count field.
    for (int nId : {kIdcExtract, kIdcExclude}) {
        Click(&dlg, nId);
        QCOMPARE(Column(dlg, 4), arrBefore);
        QCOMPARE(dlg.View().m_nResultSort, 5);
        QVERIFY(FieldText(&dlg, kIdcResultCount).isEmpty());
    }
    // The hidden button stays hidden and does nothing.
    auto* pLimit = qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcRestrict));
    QVERIFY(pLimit->isHidden());
    pLimit->click();
    QCOMPARE(Column(dlg, 4), arrBefore);
}

BRIMLO_TEST_MAIN(ResultsTest)
#include "results_test.moc"
