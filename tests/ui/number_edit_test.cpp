// Number fields keep every digit in sight: a number too wide for its field is drawn narrower
// instead of being scrolled so that its first digits are cut off, in the name-and-size dialog and
// in the main window alike.
#include <QFontMetrics>
#include <QLineEdit>

#include "dialog_fixture.h"
#include "test_main.h"
#include "ui/control_ids.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/size_dlg.h"

namespace {

// Whether the field shows its whole text: its left edge lies before the first digit and its right
// edge after the last one. A field scrolls its text as it paints, so it paints first.
bool ShowsWhole(QLineEdit* pEdit)
{
    pEdit->grab();
    const QRect rect = pEdit->contentsRect();
    const int y = rect.center().y();
    return pEdit->cursorPositionAt(QPoint(rect.left() + 1, y)) == 0 &&
           pEdit->cursorPositionAt(QPoint(rect.right() - 1, y)) == pEdit->text().size();
}

void TypeAndLeave(QWidget* pDialog, int nId, const QString& strText)
{
    QLineEdit* pEdit = Field(pDialog, nId);
    QTest::mouseClick(pEdit, Qt::LeftButton);
    pEdit->selectAll();
    QTest::keyClicks(pEdit, strText);
    QTest::keyClick(pEdit, Qt::Key_Tab);
}

}  // namespace

class NumberEditTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void SizeDialog();
    void MainWindow();
};

// 25000 MByte are 25000001536 bytes: eleven digits in a field of 45 dialog units, which showed
// "5000001536".
void NumberEditTest::SizeDialog()
{
    CSizeDlg dlg;
    ShowAndActivate(&dlg);
    TypeAndLeave(&dlg, kIdcSizeMByte, QStringLiteral("25000"));
    QCOMPARE(Field(&dlg, kIdcSizeByte)->text(), QStringLiteral("25000001536"));
    for (int nId : {kIdcSizeMByte, kIdcSizeByte, kIdcSizeSector})
        QVERIFY2(ShowsWhole(Field(&dlg, nId)), qPrintable(Field(&dlg, nId)->text()));
}

void NumberEditTest::MainWindow()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // The largest size: 4294967295 sectors are 8796093020160 bytes, 8796093 MByte.
    TypeAndLeave(&dlg, kIdcSector, QStringLiteral("4294967295"));
    QCOMPARE(Field(&dlg, kIdcByte)->text(), QStringLiteral("8796093020160"));
    TypeAndLeave(&dlg, kIdcLimitCount, QStringLiteral("-2147483648"));
    for (int nId : {kIdcMByte, kIdcByte, kIdcSector, kIdcLimitCount})
        QVERIFY2(ShowsWhole(Field(&dlg, nId)), qPrintable(Field(&dlg, nId)->text()));

    // A number that fits again is drawn at the font's own width.
    TypeAndLeave(&dlg, kIdcSector, QStringLiteral("1"));
    const QString strDigits = QStringLiteral("2048");
    QCOMPARE(Field(&dlg, kIdcByte)->text(), strDigits);
    QCOMPARE(QFontMetrics(Field(&dlg, kIdcByte)->font()).horizontalAdvance(strDigits),
             QFontMetrics(dlg.font()).horizontalAdvance(strDigits));
}

BRIMLO_TEST_MAIN(NumberEditTest)
#include "number_edit_test.moc"
