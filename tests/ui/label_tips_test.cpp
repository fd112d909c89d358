// Label tips: a cell whose text is cut shows the whole text in a tip, as plain text; a cell that
// fits shows none.
#include <QHeaderView>
#include <QHelpEvent>
#include <QPixmap>
#include <QSet>
#include <QToolTip>
#include <QTreeWidget>

#include "shown_tip.h"
#include "test_main.h"
#include "ui/list_columns.h"
#include "ui/platform/label_tips.h"

class LabelTipsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void TipOnlyWhenCut_data();
    void TipOnlyWhenCut();
    void TipWheneverDrawnCut_data();
    void TipWheneverDrawnCut();
    void TipLines_data();
    void TipLines();
};

void LabelTipsTest::TipOnlyWhenCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tip");
    QTest::newRow("fits") << QStringLiteral("short.iso") << false;
    QTest::newRow("cut") << QStringLiteral(
                                "a very long file name that cannot fit in its column.iso")
                         << true;
    // Drawn on one line, the second line is cut off.
    QTest::newRow("a name with a line break") << QStringLiteral("two\nlines") << true;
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
    if (tip)
        QCOMPARE(ShownTipText(QToolTip::text()), text);
    QToolTip::hideText();
}

void LabelTipsTest::TipWheneverDrawnCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::newRow("a name") << QStringLiteral("Disc image of the backup.iso") << false;
    QTest::newRow("a name beside its icon")
        << QStringLiteral("Disc image of the backup.iso") << true;
    QTest::newRow("many narrow characters") << QStringLiteral("1+").repeated(20) << false;
}

// Over widths around the name's own, the tip opens exactly where the cell is drawn cut.
void LabelTipsTest::TipWheneverDrawnCut()
{
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QTreeWidget list;
    list.setRootIsDecorated(false);
    SetUpReportView(&list, list.header());
    InsertColumns(&list, kDataColumns);
    auto* pItem = new QTreeWidgetItem(&list, QStringList{text, QStringLiteral("1")});
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkBlue);
        pItem->setIcon(0, QIcon(pixmap));
    }
    list.resize(600, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocusPolicy(Qt::NoFocus);  // no focus frame round the row, whose width would show
    list.setCurrentItem(nullptr);
    const int nText = list.fontMetrics().horizontalAdvance(text) + (icon ? 16 : 0);
    QSet<bool> seen;
    for (int nWidth = nText - 4; nWidth <= nText + 16; ++nWidth) {
        list.header()->resizeSection(0, nWidth);
        const QRect rect = list.visualItemRect(pItem).intersected(
            QRect(0, 0, list.header()->sectionSize(0), list.viewport()->height()));
        const bool bCut = DrawnCut(list.viewport(), list.header(), 0, rect);
        const QPoint pos = rect.topLeft() + QPoint(4, 4);
        HideTipNow();
        QHelpEvent event(QEvent::ToolTip, pos, list.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(list.viewport(), &event);
        QVERIFY2(QToolTip::isVisible() == bCut, qPrintable(QStringLiteral("at %1 px").arg(nWidth)));
        HideTipNow();
        seen << bCut;
    }
    QCOMPARE(seen.size(), 2);
}

void LabelTipsTest::TipLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");  // of the screen, in characters of the tip's font
    QTest::newRow("fits") << QStringLiteral("871+870+866") << 80;
    QTest::newRow("details of 254 items")
        << QStringLiteral("10+").repeated(253) + QStringLiteral("10") << 60;
    QTest::newRow("a run longer than a line") << QStringLiteral("x").repeated(300) << 40;
    QTest::newRow("a name that looks like markup")
        << QStringLiteral("<img src=\"p\"> & <b>bold</b>.iso") << 80;
    QTest::newRow("markup beyond a line")
        << QStringLiteral("<b>") + QStringLiteral("y+").repeated(100) << 30;
}

// A whole text in a tip: exactly the text, as plain text, in lines that fit the screen.
void LabelTipsTest::TipLines()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font = QToolTip::font();
    const QFontMetrics fm(font);
    const int nMaxWidth = width * fm.averageCharWidth();
    const QStringList arrLines = ShownTipText(TipTextFor(text, font, nMaxWidth)).split(u'\n');
    QCOMPARE(arrLines.join(QString()), text);
    for (const QString& strLine : arrLines)
        QVERIFY2(fm.horizontalAdvance(strLine) <= nMaxWidth, qPrintable(strLine));
    if (fm.horizontalAdvance(text) + 16 <= nMaxWidth)
        QCOMPARE(arrLines.size(), 1);
}

BRIMLO_TEST_MAIN(LabelTipsTest)
#include "label_tips_test.moc"
