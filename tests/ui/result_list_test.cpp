// The result list on a model with no store behind it: every row up to 2^31 - 1 reached by the
// keyboard and drawn, the selection the details pane relies on, its label tips, and each cell's
// text through the accessibility interface.
#include <QAbstractTableModel>
#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QToolTip>

#include <climits>

#include "shown_tip.h"
#include "test_main.h"
#include "ui/result_list.h"

namespace {

// nRows rows of two columns, "row:column"; remembers the last row it was asked to draw.
class RowsModel : public QAbstractTableModel {
public:
    explicit RowsModel(int nRows) : m_nRows(nRows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_nRows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int nRole) const override
    {
        if (nRole != Qt::DisplayRole)
            return QVariant();
        m_nLastDrawn = std::max(m_nLastDrawn, index.row());
        if (index.column() == 1 && !m_strLong.isEmpty())
            return m_strLong;
        return QStringLiteral("%1:%2").arg(index.row()).arg(index.column());
    }
    QVariant headerData(int nSection, Qt::Orientation, int nRole) const override
    {
        return nRole == Qt::DisplayRole ? QVariant(QString::number(nSection)) : QVariant();
    }
    void SetRows(int nRows)
    {
        beginResetModel();
        m_nRows = nRows;
        endResetModel();
    }
    int m_nRows;
    mutable int m_nLastDrawn = -1;
    QString m_strLong;
};

struct ListWindow {
    explicit ListWindow(int nRows) : model(nRows)
    {
        list.setModel(&model);
        list.SetRowHeight(18);
        list.horizontalHeader()->resizeSection(0, 120);
        list.horizontalHeader()->resizeSection(1, 120);
        list.resize(300, 200);
        list.show();
        list.activateWindow();
        list.setFocus();
    }
    RowsModel model;
    CResultList list;
};

int CurrentRow(const CResultList& list)
{
    return list.currentIndex().row();
}

}  // namespace

class ResultListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void EveryRowReachable();
    void KeysAndSelection();
    void PageKeys_data();
    void PageKeys();
    void TipOnACutCell();
    void TipWheneverDrawnCut_data();
    void TipWheneverDrawnCut();
    void Accessibility();
    void AccessibleHeaders();
};

void ResultListTest::EveryRowReachable()
{
    ListWindow w(INT_MAX);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    const int nLast = INT_MAX - 1;
    QTest::keyClick(&w.list, Qt::Key_End);
    QCOMPARE(CurrentRow(w.list), nLast);
    QVERIFY(w.list.selectionModel()->isRowSelected(nLast));
    const QRect rect = w.list.visualRect(w.model.index(nLast, 0));
    QVERIFY(!rect.isEmpty());
    QVERIFY(w.list.viewport()->rect().contains(rect));
    w.model.m_nLastDrawn = -1;
    w.list.viewport()->grab();
    QCOMPARE(w.model.m_nLastDrawn, nLast);
    QCOMPARE(w.list.indexAt(rect.center()).row(), nLast);

    // Page Up and Page Down reach the first and the last row in view; Home goes back to the first.
    const int nPage = w.list.RowsInView();
    QTest::keyClick(&w.list, Qt::Key_PageUp);
    QCOMPARE(CurrentRow(w.list), nLast - nPage + 1);
    QTest::keyClick(&w.list, Qt::Key_PageUp);
    QCOMPARE(CurrentRow(w.list), nLast - 2 * nPage + 2);
    QTest::keyClick(&w.list, Qt::Key_PageDown);
    QCOMPARE(CurrentRow(w.list), nLast - nPage + 1);
    QTest::keyClick(&w.list, Qt::Key_PageDown);
    QCOMPARE(CurrentRow(w.list), nLast);
    QTest::keyClick(&w.list, Qt::Key_Home);
    QCOMPARE(CurrentRow(w.list), 0);
    QCOMPARE(w.list.TopRow(), 0);
    // The scroll bar reaches the end too.
    w.list.verticalScrollBar()->setValue(w.list.verticalScrollBar()->maximum());
    w.model.m_nLastDrawn = -1;
    w.list.viewport()->grab();
    QCOMPARE(w.model.m_nLastDrawn, nLast);
    // New rows: the list only learns their count.
    w.model.SetRows(5);
    QCOMPARE(w.list.TopRow(), 0);
    QVERIFY(!w.list.currentIndex().isValid());
}

void ResultListTest::KeysAndSelection()
{
    ListWindow w(100);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    QList<int> arrCurrent;
    connect(w.list.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&](const QModelIndex& index) { arrCurrent << index.row(); });
    const auto click = [&](int nRow, Qt::KeyboardModifiers mods = {}) {
        w.list.scrollTo(w.model.index(nRow, 0));
        QTest::mouseClick(w.list.viewport(), Qt::LeftButton, mods,
                          w.list.visualRect(w.model.index(nRow, 1)).center());
    };
    click(3);
    QCOMPARE(w.list.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w.list.selectionModel()->selectedRows().first().row(), 3);
    QTest::keyClick(&w.list, Qt::Key_Down);
    QTest::keyClick(&w.list, Qt::Key_Down);
    QTest::keyClick(&w.list, Qt::Key_Up);
    QCOMPARE(arrCurrent, (QList<int>{3, 4, 5, 4}));
    QCOMPARE(w.list.selectionModel()->selectedRows().first().row(), 4);
    // The whole row is selected, in every column.
    QVERIFY(w.list.selectionModel()->isSelected(w.model.index(4, 1)));
    // Ctrl and a click on the selected row clears it; a click below the rows clears too.
    click(4, Qt::ControlModifier);
    QVERIFY(!w.list.selectionModel()->hasSelection());
    click(7);
    w.model.SetRows(2);
    w.list.selectionModel()->clearSelection();
    click(1);
    QTest::mouseClick(w.list.viewport(), Qt::LeftButton, {}, QPoint(10, 18 * 2 + 5));
    QVERIFY(!w.list.selectionModel()->hasSelection());
    // Up at the first row and Down at the last stay.
    click(0);
    QTest::keyClick(&w.list, Qt::Key_Up);
    QCOMPARE(CurrentRow(w.list), 0);
    QTest::keyClick(&w.list, Qt::Key_End);
    QTest::keyClick(&w.list, Qt::Key_Down);
    QCOMPARE(CurrentRow(w.list), 1);
}

void ResultListTest::PageKeys_data()
{
    // 100 rows, five wholly in view and a sixth in part; a page on moves four rows, so the row it
    // starts from stays in view.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("current");  // -1: none yet
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("topAfter");
    QTest::newRow("down from the top: the last row wholly in view")
        << 0 << 0 << int(Qt::Key_PageDown) << 4 << 0;
    QTest::newRow("down without a current row") << 0 << -1 << int(Qt::Key_PageDown) << 4 << 0;
    QTest::newRow("down from the last row in view: a page on")
        << 0 << 4 << int(Qt::Key_PageDown) << 8 << 4;
    QTest::newRow("down from a row scrolled out above")
        << 20 << 3 << int(Qt::Key_PageDown) << 24 << 20;
    QTest::newRow("down near the end: the last row")
        << 95 << 97 << int(Qt::Key_PageDown) << 99 << 95;
    QTest::newRow("down at the last row stays") << 95 << 99 << int(Qt::Key_PageDown) << 99 << 95;
    QTest::newRow("up from the bottom: the first row in view")
        << 10 << 14 << int(Qt::Key_PageUp) << 10 << 10;
    QTest::newRow("up from the first row in view: a page back")
        << 10 << 10 << int(Qt::Key_PageUp) << 6 << 6;
    QTest::newRow("up near the start: the first row") << 2 << 2 << int(Qt::Key_PageUp) << 0 << 0;
}

void ResultListTest::PageKeys()
{
    QFETCH(int, top);
    QFETCH(int, current);
    QFETCH(int, key);
    ListWindow w(100);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    w.list.resize(w.list.width(), w.list.height() - w.list.viewport()->height() + 5 * 18 + 9);
    QCOMPARE(w.list.RowsInView(), 5);
    if (current >= 0)
        w.list.selectRow(current);
    w.list.verticalScrollBar()->setValue(top);
    QTest::keyClick(&w.list, static_cast<Qt::Key>(key));
    QTEST(CurrentRow(w.list), "to");
    QTEST(w.list.TopRow(), "topAfter");
}

void ResultListTest::TipOnACutCell()
{
    ListWindow w(3);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    w.model.m_strLong = QStringLiteral("871+").repeated(400) + QStringLiteral("1");
    const auto tipAt = [&](int nColumn) {
        const QPoint pos = w.list.visualRect(w.model.index(1, nColumn)).center();
        QHelpEvent event(QEvent::ToolTip, pos, w.list.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(w.list.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QVERIFY(tipAt(0).isEmpty());  // "1:0" fits its column
    // Whole, in lines no wider than the screen.
    const QString strTip = ShownTipText(tipAt(1));
    QVERIFY(strTip.count(u'\n') > 2);
    QCOMPARE(strTip.split(u'\n').join(QString()), w.model.m_strLong);
    QToolTip::hideText();
}

void ResultListTest::TipWheneverDrawnCut_data()
{
    QTest::addColumn<QString>("text");
    // Eighteen items of one digit: the text is a fraction of a pixel wider than its whole-pixel
    // width, and is drawn with 「…」 where a measure in whole pixels says it fits.
    QTest::newRow("details of 18 one-digit items")
        << QStringLiteral("0+").repeated(17) + QStringLiteral("0");
    QTest::newRow("details of three items") << QStringLiteral("871+870+12");
}

// Over widths around the text's own, the tip opens exactly where the cell is drawn cut.
void ResultListTest::TipWheneverDrawnCut()
{
    QFETCH(QString, text);
    ListWindow w(3);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    w.model.m_strLong = text;
    const int nText = w.list.fontMetrics().horizontalAdvance(text);
    QSet<bool> seen;
    for (int nWidth = nText - 4; nWidth <= nText + 12; ++nWidth) {
        w.list.horizontalHeader()->resizeSection(1, nWidth);
        const QRect rect = w.list.visualRect(w.model.index(1, 1));
        const bool bCut = DrawnCut(w.list.viewport(), w.list.horizontalHeader(), 1, rect);
        HideTipNow();
        const QPoint pos = rect.center();
        QHelpEvent event(QEvent::ToolTip, pos, w.list.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(w.list.viewport(), &event);
        QVERIFY2(QToolTip::isVisible() == bCut, qPrintable(QStringLiteral("at %1 px").arg(nWidth)));
        HideTipNow();
        seen << bCut;
    }
    QCOMPARE(seen.size(), 2);
}

void ResultListTest::Accessibility()
{
    ListWindow w(INT_MAX);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    QAccessibleInterface* pList = QAccessible::queryAccessibleInterface(&w.list);
    QVERIFY(pList != nullptr);
    QCOMPARE(pList->role(), QAccessible::Table);
    QAccessibleTableInterface* pTable = pList->tableInterface();
    QVERIFY(pTable != nullptr);
    QCOMPARE(pTable->rowCount(), INT_MAX);
    QCOMPARE(pTable->columnCount(), 2);
    QCOMPARE(pTable->columnDescription(1), QStringLiteral("1"));
    for (int nRow : {0, 5, INT_MAX - 1}) {
        QAccessibleInterface* pCell = pTable->cellAt(nRow, 1);
        QVERIFY(pCell != nullptr);
        QCOMPARE(pCell->role(), QAccessible::Cell);
        QCOMPARE(pCell->text(QAccessible::Name), QStringLiteral("%1:1").arg(nRow));
        QCOMPARE(pCell->tableCellInterface()->rowIndex(), nRow);
        QCOMPARE(pCell->parent(), pList);
    }
    QVERIFY(pTable->cellAt(INT_MAX - 1, 2) == nullptr);
    // The children are the column headers, then the cells in view.
    QVERIFY(pList->childCount() >= 2 + 2 * w.list.RowsInView());
    QCOMPARE(pList->child(2 + 3)->text(QAccessible::Name), QStringLiteral("1:1"));
    QCOMPARE(pList->indexOfChild(pList->child(2 + 3)), 2 + 3);
    // Selection through the interface, as a tool may make it.
    QVERIFY(pTable->selectRow(9));
    QCOMPARE(CurrentRow(w.list), 9);
    QVERIFY(pTable->cellAt(9, 0)->state().selected);
    // Fewer rows: cells beyond them are gone.
    w.model.SetRows(4);
    QCOMPARE(pTable->rowCount(), 4);
    QVERIFY(pTable->cellAt(5, 1) == nullptr);
    QCOMPARE(pTable->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("3:0"));
}

// The column headers as a table view gives them: a screen reader names each column from them.
void ResultListTest::AccessibleHeaders()
{
    ListWindow w(50);
    QVERIFY(QTest::qWaitForWindowExposed(&w.list));
    QHeaderView* pHeader = w.list.horizontalHeader();
    pHeader->resizeSection(1, 0);  // hidden until dragged wider
    QAccessibleInterface* pList = QAccessible::queryAccessibleInterface(&w.list);
    QAccessibleTableInterface* pTable = pList->tableInterface();
    for (int nColumn : {0, 1}) {
        QAccessibleInterface* pTitle = pList->child(nColumn);
        QVERIFY(pTitle != nullptr);
        QCOMPARE(pTitle->role(), QAccessible::ColumnHeader);
        QCOMPARE(pTitle->text(QAccessible::Name), QString::number(nColumn));
        QCOMPARE(pTitle->parent(), pList);
        QCOMPARE(pList->indexOfChild(pTitle), nColumn);
        QCOMPARE(pTitle->state().invisible, nColumn == 1);
        // What a tool asks a cell for its column's header.
        const QList<QAccessibleInterface*> arrHeaders =
            pTable->cellAt(7, nColumn)->tableCellInterface()->columnHeaderCells();
        QCOMPARE(arrHeaders.size(), 1);
        QCOMPARE(arrHeaders.first(), pTitle);
    }
    // Where the section is drawn, and found there.
    QAccessibleInterface* pFirst = pList->child(0);
    const QRect rectSection(pHeader->viewport()->mapToGlobal(QPoint(0, 0)),
                            QSize(pHeader->sectionSize(0), pHeader->height()));
    QCOMPARE(pFirst->rect(), rectSection);
    QCOMPARE(pList->childAt(rectSection.center().x(), rectSection.center().y()), pFirst);
    // Pressed as a click on the section is.
    QAccessibleActionInterface* pAction = pFirst->actionInterface();
    QVERIFY(pAction != nullptr);
    QCOMPARE(pAction->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QSignalSpy spyClicked(pHeader, &QHeaderView::sectionClicked);
    pHeader->setSectionsClickable(true);  // as the window's is
    pAction->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(spyClicked.count(), 1);
    QCOMPARE(spyClicked.first().first().toInt(), 0);
    pHeader->setSectionsClickable(false);
    pAction->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(spyClicked.count(), 1);
    // New rows: the headers are still there, named.
    w.model.SetRows(2);
    QCOMPARE(pList->child(1)->text(QAccessible::Name), QStringLiteral("1"));
    QCOMPARE(pTable->cellAt(1, 1)->tableCellInterface()->columnHeaderCells().size(), 1);
}

BRIMLO_TEST_MAIN(ResultListTest)
#include "result_list_test.moc"
