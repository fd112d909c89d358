// Label tips: a cell whose text is cut shows the whole text in a tip, as plain text; a cell that
// fits shows none.
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

#include "shown_tip.h"
#include "test_main.h"
#include "ui/list_columns.h"

class LabelTipsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void TipOnlyWhenCut_data();
    void TipOnlyWhenCut();
};

void LabelTipsTest::TipOnlyWhenCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tip");
    QTest::newRow("fits") << QStringLiteral("short.iso") << false;
    QTest::newRow("cut") << QStringLiteral("a very long file name that cannot fit in its column.iso")
                         << true;
    // Read as markup, the name would load "p" from the working folder (a FIFO there would block
    // the window for good) and show something else than the name.
    QTest::newRow("a name that looks like markup")
        << QStringLiteral("<img src=\"p\"><b>bold</b> &amp;  two blanks, a long name.iso") << true;
}

void LabelTipsTest::TipOnlyWhenCut()
{
    QFETCH(QString, text);
    QFETCH(bool, tip);
    QTreeWidget list;
    list.setRootIsDecorated(false);
    SetUpReportView(&list, list.header());
    InsertColumns(&list, kDataColumns);
    list.header()->resizeSection(0, 120);
    auto* pItem = new QTreeWidgetItem(&list, QStringList{text, QStringLiteral("1")});
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const QPoint pos = list.visualItemRect(pItem).topLeft() + QPoint(10, 4);
    QHelpEvent event(QEvent::ToolTip, pos, list.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(list.viewport(), &event);
    QCOMPARE(QToolTip::isVisible(), tip);
    if (tip) QCOMPARE(ShownTipText(QToolTip::text()), text);
    QToolTip::hideText();
}

BRIMLO_TEST_MAIN(LabelTipsTest)
#include "label_tips_test.moc"
