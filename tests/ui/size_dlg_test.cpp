// The name-and-size dialog driven as a user would: typing, Tab, clicks, Enter, Escape.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_fixture.h"
#include "test_main.h"
#include "ui/platform/dialog_template.h"
#include "ui/size_dlg.h"

namespace {

// How a test run leaves the dialog. The rows of Ending_data name one each, and the switch in
// Ending turns it into the matching click, key or close call.
enum class Ending { kClickOk, kEnter, kClickCancel, kEscape, kCloseBox };

}  // namespace

// Lets the enum travel in a test data column. The macro has to stand at global scope, so it
// follows the unnamed namespace rather than sitting in it.
Q_DECLARE_METATYPE(Ending)

class SizeDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void Initialisation_data();
    void Initialisation();
    // Qt Test calls the _data slot first, then runs the slot of the same name once for each row,
    // so every row gets a fresh dialog.
    void Ending_data();
    void Ending();
    void ClickOnSurfaceConverts();
    void AltLettersTypeNothing_data();
    void AltLettersTypeNothing();
};

void SizeDlgTest::Initialisation_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("sector");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("mbyte");
    QTest::addColumn<QString>("byte");
    QTest::newRow("dummy: the template's caption")
        << QString() << QStringLiteral("ダミーデータ") << 0u << QStringLiteral("ダミーファイル入力")
        << QStringLiteral("0") << QStringLiteral("0");
    // 2298325 sectors * 2048 = 4706969600 bytes, (4706969600 + 499999) / 1000000 = 4707 MByte.
    QTest::newRow("edit DVD-R Limit")
        << QStringLiteral("目的編集") << QStringLiteral("DVD-R Limit") << 2298325u
        << QStringLiteral("目的編集") << QStringLiteral("4707") << QStringLiteral("4706969600");
}

void SizeDlgTest::Initialisation()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(uint, sector);
    CSizeDlg dlg;
    dlg.m_strCaption = caption;
    dlg.m_strName = name;
    dlg.m_dwSector = sector;
    ShowAndActivate(&dlg);
    // QTEST compares with the current row's column of that name; the columns fetched above are the
    // inputs.
    QTEST(dlg.windowTitle(), "title");
    QTEST(Field(&dlg, kIdcSizeMByte)->text(), "mbyte");
    QTEST(Field(&dlg, kIdcSizeByte)->text(), "byte");
    QCOMPARE(Field(&dlg, kIdcSizeSector)->text(), QString::number(sector));
    QCOMPARE(Field(&dlg, kIdcSizeName)->text(), name);
    QCOMPARE(QApplication::focusWidget(), Field(&dlg, kIdcSizeName));
    QCOMPARE(Field(&dlg, kIdcSizeName)->selectedText(), name);  // typing replaces the name
    // The unit labels come last, so their mnemonics wrap round to the first tab stop.
    QTest::mouseClick(Field(&dlg, kIdcSizeSector), Qt::LeftButton);
    // The click before this took the focus to the sector field. Without it the name field would
    // still have the focus from opening, and the check below would pass even if Alt+B did nothing.
    QTest::keyClick(&dlg, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Field(&dlg, kIdcSizeName));
}

void SizeDlgTest::Ending_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    // Inside the class, plain Ending finds the test slot, so the type needs the leading colons.
    // Before a :: only types and namespaces are looked up, so Ending::kClickOk works as it is.
    QTest::addColumn<::Ending>("ending");
    QTest::addColumn<int>("result");
    QTest::addColumn<uint>("sector");
    QTest::addColumn<QString>("name");
    const QString strTyped = QStringLiteral("My target");
    // The caller's values: 7 sectors and "新規目的".
    QTest::newRow("byte 1, click OK: the click converts first")
        << int(kIdcSizeByte) << QStringLiteral("1") << Ending::kClickOk << 1 << 1u << strTyped;
    // Enter leaves the focus in the byte field, so the sector count stays at the caller's 7
    // although 1 was typed as bytes.
    QTest::newRow("byte 1, Enter: OK without converting")
        << int(kIdcSizeByte) << QStringLiteral("1") << Ending::kEnter << 1 << 7u << strTyped;
    // 1000000 / 2048 = 488.28, rounded up to 489 whole sectors.
    QTest::newRow("mbyte 1, click OK")
        << int(kIdcSizeMByte) << QStringLiteral("1") << Ending::kClickOk << 1 << 489u << strTyped;
    QTest::newRow("sector cleared, click OK")
        << int(kIdcSizeSector) << QString() << Ending::kClickOk << 1 << 0u << strTyped;
    QTest::newRow("sector typed, Enter")
        << int(kIdcSizeSector) << QStringLiteral("245") << Ending::kEnter << 1 << 245u << strTyped;
    QTest::newRow("sector letters, Enter")
        << int(kIdcSizeSector) << QStringLiteral("abc") << Ending::kEnter << 1 << 0u << strTyped;
    // The new name was typed as well, yet both values must come back as they were set.
    QTest::newRow("cancel leaves the caller's values")
        << int(kIdcSizeSector) << QStringLiteral("245") << Ending::kClickCancel << 0 << 7u
        << QStringLiteral("新規目的");
    QTest::newRow("escape") << int(kIdcSizeByte) << QStringLiteral("1") << Ending::kEscape << 0
                            << 7u << QStringLiteral("新規目的");
    QTest::newRow("close box") << int(kIdcSizeMByte) << QStringLiteral("1") << Ending::kCloseBox
                               << 0 << 7u << QStringLiteral("新規目的");
}

void SizeDlgTest::Ending()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(::Ending, ending);
    CSizeDlg dlg;
    dlg.m_strCaption = QStringLiteral("目的追加");
    dlg.m_strName = QStringLiteral("新規目的");
    dlg.m_dwSector = 7;
    ShowAndActivate(&dlg);

    // Replaces the selection.
    QTest::keyClicks(Field(&dlg, kIdcSizeName), QStringLiteral("My target"));
    QLineEdit* pField = Field(&dlg, field);
    QTest::mouseClick(pField, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), pField);
    pField->selectAll();
    // An explicit delete, because the row with an empty text types nothing afterwards and would
    // otherwise keep the old 7.
    QTest::keyClick(pField, Qt::Key_Backspace);
    QTest::keyClicks(pField, text);

    switch (ending) {
    case Ending::kClickOk:
        QTest::mouseClick(GetDlgItem(&dlg, kIdcOk), Qt::LeftButton);
        break;
    case Ending::kEnter:
        QTest::keyClick(pField, Qt::Key_Return);
        break;
    case Ending::kClickCancel:
        QTest::mouseClick(GetDlgItem(&dlg, kIdcCancel), Qt::LeftButton);
        break;
    case Ending::kEscape:
        QTest::keyClick(pField, Qt::Key_Escape);
        break;
    case Ending::kCloseBox:
        dlg.close();
        break;
    }
    // Checked before the result: a QDialog's result starts at 0, so the rows that expect 0 would
    // pass even with the dialog still open.
    QVERIFY(!dlg.isVisible());
    QTEST(dlg.result(), "result");
    // The cast gives the value the column's exact type, which QTEST requires.
    QTEST(static_cast<uint>(dlg.m_dwSector), "sector");
    QTEST(dlg.m_strName, "name");
}

void SizeDlgTest::ClickOnSurfaceConverts()
{
    CSizeDlg dlg;
    ShowAndActivate(&dlg);
    QLineEdit* pMByte = Field(&dlg, kIdcSizeMByte);
    QTest::mouseClick(pMByte, Qt::LeftButton);
    pMByte->selectAll();
    QTest::keyClicks(pMByte, QStringLiteral("2"));
    // Below the size fields, left of the buttons: the dialog's own surface.
    const DialogUnits units(dlg.font());
    // The point is given in dialog units and scaled by the dialog's font, so it follows the layout
    // when the font changes.
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(units.X(40), units.Y(46)));
    QCOMPARE(QApplication::focusWidget(), GetDlgItem(&dlg, kIdcOk));
    // 2000000 / 2048 = 976.56, rounded up to 977 sectors, and 977 * 2048 = 2000896 bytes.
    QCOMPARE(Field(&dlg, kIdcSizeByte)->text(), QStringLiteral("2000896"));  // 977 sectors
    QCOMPARE(Field(&dlg, kIdcSizeSector)->text(), QStringLiteral("977"));
    QCOMPARE(pMByte->text(), QStringLiteral("2"));
    // A label lets the click through to the surface as well.
    QTest::mouseClick(pMByte, Qt::LeftButton);
    // The click before this put the focus back in the MByte field, so finding it on OK afterwards
    // is the label click's doing.
    QWidget* pLabel = dlg.childAt(units.X(33), units.Y(26));
    QVERIFY(qobject_cast<QLabel*>(pLabel));
    QTest::mouseClick(pLabel, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), GetDlgItem(&dlg, kIdcOk));
}

void SizeDlgTest::AltLettersTypeNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("name field") << int(kIdcSizeName);
    QTest::newRow("Sector field") << int(kIdcSizeSector);
}

// No control of the dialog answers Alt+Q: the field with the focus keeps its text.
void SizeDlgTest::AltLettersTypeNothing()
{
    QFETCH(int, field);
    CSizeDlg dlg;
    dlg.m_strName = QStringLiteral("a");
    dlg.m_dwSector = 5;
    ShowAndActivate(&dlg);
    QLineEdit* pField = Field(&dlg, field);
    pField->setFocus();
    // Drops any selection and puts the cursor last; with the text selected, the 1 typed below
    // would replace it instead of following it.
    pField->end(false);
    const QString strBefore = pField->text();
    QTest::keyClick(pField, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(pField->text(), strBefore);
    // Shows that the field does take keys, so the unchanged text above is not just a field without
    // input: "a" becomes "a1" and "5" becomes "51".
    QTest::keyClick(pField, Qt::Key_1);
    QCOMPARE(pField->text(), strBefore + u'1');
}

BRIMLO_TEST_MAIN(SizeDlgTest)
#include "size_dlg_test.moc"
