// The target chooser as a user works it: loading from the settings file, choosing an entry into
// the size fields, adding, editing and deleting through the name-and-size dialog and the
// question box.
#include <QComboBox>
#include <QSignalSpy>

#include "settings_fixture.h"
#include "test_main.h"
#include "ui/main_dlg.h"
#include "ui/platform/message_box.h"

using namespace settings_fixture;

namespace {

// The chooser's content when the settings name no targets. The tests pick from it by index: 1 is
// "DVD-R Limit", 2 is "DVD-R DL", and 3 is the first index beyond the end.
const QStringList kStandard = {QStringLiteral("DVD-R"), QStringLiteral("DVD-R Limit"),
                               QStringLiteral("DVD-R DL")};

// The delete question, answered and recorded.
struct Questions {
    // The test sets this before the click that asks, because the question is answered from inside
    // that click.
    int nAnswer = kIdYes;
    QStringList arrTexts;
    QList<unsigned> arrTypes;
    Questions()
    {
        // The lambda's return value is the answer, so no box has to be clicked. It holds this
        // object's address, so a Questions must stay where it was built for as long as the hook is
        // set.
        SetMessageBoxHook([this](const QString&, const QString& strText, unsigned nType) {
            arrTexts << strText;
            arrTypes << nType;
            return nAnswer;
        });
    }
    // Takes the hook away together with the object it points to; a later question would otherwise
    // call into a Questions that is gone.
    ~Questions() { SetMessageBoxHook(nullptr); }
};

}  // namespace

// Each test puts its settings file in place first, then builds a CMainDlg of its own and works its
// buttons. The dialogs opened by a click are answered from inside that click, so whatever answers
// them is set up beforehand.
class TargetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every data row as well as before every plain test, so the file one
    // row writes does not carry over to the next row.
    void init() { m_settings.Reset(); }
    void Loading_data();
    void Loading();
    void Choosing();
    void Adding_data();
    void Adding();
    void Editing_data();
    void Editing();
    void EditingWithNothingChosen();
    void Deleting_data();
    void Deleting();

private:
    // One folder for the whole run of the class, since QtTest uses the same test object for all
    // its functions.
    SettingsFolder m_settings;
};

// The rows pair a settings file with what the window shows from it. Two values are easily
// confused: nTarget=0 gives the standard targets while nTarget=-1 gives none, and nTargetSel=-1
// chooses the first entry while an index beyond the last chooses none.
void TargetsTest::Loading_data()
{
    // An empty value means that no file is written at all, not that an empty file is.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    // An index into the chooser, -1 for no choice.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("sector");
    QTest::addColumn<QString>("mbyte");
    // 2294922 * 2048 = 4700000256 bytes, 4700 MByte.
    QTest::newRow("no file") << QByteArray() << kStandard << 0 << QStringLiteral("2294922")
                             << QStringLiteral("4700");
    QTest::newRow("nothing chosen last time: the first")
        << QByteArray("[App]\nnTarget=0\nnTargetSel=-1\n") << kStandard << 0
        << QStringLiteral("2294922") << QStringLiteral("4700");
    // The standard list has three entries, so 3 is one past the last valid index, 2.
    QTest::newRow("a stored choice beyond the last: none, fields empty")
        << QByteArray("[App]\nnTargetSel=3\n") << kStandard << -1 << QString() << QString();
    // With an empty chooser nothing can be chosen, so the size fields stay empty instead of
    // showing 0.
    QTest::newRow("a negative count: no targets at all")
        << QByteArray("[App]\nnTarget=-1\n") << QStringList() << -1 << QString() << QString();
    // The second section is missing: an empty name and a size of 0, which fills the fields
    // with 0.
    QTest::newRow("more targets counted than stored")
        << QByteArray("[App]\nnTarget=2\nnTargetSel=1\n[Target00]\nstrName=A\ndwSector=5\n")
        << QStringList{QStringLiteral("A"), QString()} << 1 << QStringLiteral("0")
        << QStringLiteral("0");
    // -2 is 4294967294 sectors, 8796093018112 bytes.
    QTest::newRow("a size of 2^31 sectors and more is stored negative")
        << QByteArray("[App]\nnTarget=1\n[Target00]\nstrName=Big\ndwSector=-2\n")
        << QStringList{QStringLiteral("Big")} << 0 << QStringLiteral("4294967294")
        << QStringLiteral("8796093");
    // "片面" in code page 932, with CR LF line ends, as the old platform wrote it.
    QTest::newRow("a Shift-JIS file")
        << QByteArray("[App]\r\nnTarget=1\r\n[Target00]\r\nstrName=\x95\xd0\x96\xca\r\n"
                      "dwSector=977\r\n")
        << QStringList{QStringLiteral("片面")} << 0 << QStringLiteral("977") << QStringLiteral("2");
}

void TargetsTest::Loading()
{
    QFETCH(QByteArray, file);
    if (!file.isEmpty())
        m_settings.Write(file);
    // The window is built only after the file is written, because what it shows is taken from that
    // file.
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QTEST(Entries(Chooser(&dlg)), "entries");
    QTEST(Chooser(&dlg)->currentIndex(), "chosen");
    QTEST(Field(&dlg, kIdcSector)->text(), "sector");
    QTEST(Field(&dlg, kIdcMByte)->text(), "mbyte");
}

// Choosing an entry fills all three size fields from that target's sectors.
void TargetsTest::Choosing()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // 4150391 * 2048 = 8500000768 bytes, 8500 MByte.
    Choose(Chooser(&dlg), 2);
    QCOMPARE(Chooser(&dlg)->currentIndex(), 2);
    QCOMPARE(Field(&dlg, kIdcSector)->text(), QStringLiteral("4150391"));
    // This size is beyond 4294967295, so it only comes out right if the bytes are worked out in
    // more than 32 bits.
    QCOMPARE(Field(&dlg, kIdcByte)->text(), QStringLiteral("8500000768"));
    QCOMPARE(Field(&dlg, kIdcMByte)->text(), QStringLiteral("8500"));

    // Choosing the chosen entry again replaces a size typed meanwhile.
    Field(&dlg, kIdcSector)->setText(QStringLiteral("5"));
    // The index is 2 before and after, and QComboBox emits currentIndexChanged only for a real
    // change. The fields therefore have to be refilled on the choice itself.
    Choose(Chooser(&dlg), 2);
    QCOMPARE(Field(&dlg, kIdcSector)->text(), QStringLiteral("4150391"));
}

void TargetsTest::Adding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok");
    // What is typed into the dialog's size field, not what the main window should show.
    QTest::addColumn<QString>("sector");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("chosen");
    const QStringList arrAdded = kStandard + QStringList{QStringLiteral("BD-R")};
    QTest::newRow("OK: the last entry, not chosen")
        << QByteArray() << true << QStringLiteral("12219392") << arrAdded << 0;
    QTest::newRow("Cancel") << QByteArray() << false << QStringLiteral("12219392") << kStandard
                            << 0;
    // OK alone does not add a target: with a size of 0 or an empty size field the list stays as it
    // was.
    QTest::newRow("OK with a size of 0")
        << QByteArray() << true << QStringLiteral("0") << kStandard << 0;
    QTest::newRow("OK with the size cleared")
        << QByteArray() << true << QString() << kStandard << 0;
    // The chooser would choose the first entry put into it; a new target is never chosen.
    QTest::newRow("into an empty chooser: still none chosen")
        << QByteArray("[App]\nnTarget=-1\n") << true << QStringLiteral("12219392")
        << QStringList{QStringLiteral("BD-R")} << -1;
}

// Add opens the dialog with a preset name and a size of 0. Whatever the answer, the main window's
// choice and its Sector field stay as they were.
void TargetsTest::Adding()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    QFETCH(QString, sector);
    if (!file.isEmpty())
        m_settings.Write(file);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // In the row with the empty chooser this is an empty text, so the comparison at the end also
    // shows that adding the only target fills in nothing.
    const QString strSectorBefore = Field(&dlg, kIdcSector)->text();

    SizeDlgAnswer answer;
    answer.bOk = ok;
    answer.bTypeName = true;
    answer.strName = QStringLiteral("BD-R");
    answer.bTypeSector = true;
    answer.strSector = sector;
    // Armed before the click, because the dialog is opened, answered and closed within it: the
    // results are read directly afterwards.
    answer.Arm();
    QTest::mouseClick(GetDlgItem(&dlg, kIdcAddTarget), Qt::LeftButton);
    QVERIFY(answer.bShown);
    // These three are what the dialog showed on opening, before the answer typed over them.
    QCOMPARE(answer.strTitle, QStringLiteral("目的追加"));
    QCOMPARE(answer.strShownName, QStringLiteral("新規目的"));
    QCOMPARE(answer.strShownSector, QStringLiteral("0"));

    QTEST(Entries(Chooser(&dlg)), "entries");
    QTEST(Chooser(&dlg)->currentIndex(), "chosen");
    QCOMPARE(Field(&dlg, kIdcSector)->text(), strSectorBefore);
}

void TargetsTest::Editing_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("sector");
    QTest::addColumn<QString>("entry");
    // After OK this is the new size. In the other two rows it is the 2294922 typed into the main
    // window before the dialog opened.
    QTest::addColumn<QString>("sectorField");
    // 2295000 * 2048 = 4700160000 bytes, 4700 MByte.
    QTest::newRow("OK: name and size, shown at once")
        << true << QStringLiteral("2295000") << QStringLiteral("片面ディスク")
        << QStringLiteral("2295000");
    QTest::newRow("Cancel") << false << QStringLiteral("2295000") << QStringLiteral("DVD-R Limit")
                            << QStringLiteral("2294922");
    QTest::newRow("OK with the size cleared: not even the name changes")
        << true << QString() << QStringLiteral("DVD-R Limit") << QStringLiteral("2294922");
}

// The dialog starts from the stored target, not from the size fields, and OK writes name and size
// back together or not at all.
void TargetsTest::Editing()
{
    QFETCH(bool, ok);
    QFETCH(QString, sector);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // This puts the target's own 2298325 into the Sector field. The next line types another number
    // over it, so that the two sources can be told apart below.
    Choose(Chooser(&dlg), 1);
    Field(&dlg, kIdcSector)->setText(QStringLiteral("2294922"));  // typed since: a cancel keeps it

    SizeDlgAnswer answer;
    answer.bOk = ok;
    answer.bTypeName = true;
    answer.strName = QStringLiteral("片面ディスク");
    answer.bTypeSector = true;
    answer.strSector = sector;
    answer.Arm();
    QTest::mouseClick(GetDlgItem(&dlg, kIdcEditTarget), Qt::LeftButton);
    QVERIFY(answer.bShown);
    QCOMPARE(answer.strTitle, QStringLiteral("目的編集"));
    QCOMPARE(answer.strShownName, QStringLiteral("DVD-R Limit"));
    // The stored size, although the main window's Sector field reads 2294922 at this moment.
    QCOMPARE(answer.strShownSector, QStringLiteral("2298325"));

    // The entry is changed in place: none is added, and entry 1 stays the chosen one.
    QCOMPARE(Chooser(&dlg)->count(), 3);
    QTEST(Chooser(&dlg)->itemText(1), "entry");
    QCOMPARE(Chooser(&dlg)->currentIndex(), 1);
    QTEST(Field(&dlg, kIdcSector)->text(), "sectorField");
}

void TargetsTest::EditingWithNothingChosen()
{
    // 7 lies beyond the last index, 2, so the window opens with nothing chosen.
    m_settings.Write("[App]\nnTargetSel=7\n");
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QCOMPARE(Chooser(&dlg)->currentIndex(), -1);
    SizeDlgAnswer answer;
    answer.Arm();
    QTest::mouseClick(GetDlgItem(&dlg, kIdcEditTarget), Qt::LeftButton);
    QCoreApplication::processEvents();  // the armed answer runs and finds no dialog
    // This only proves something after the event turn above: before it, the flag would be false
    // simply because the answer had not had its turn.
    QVERIFY(!answer.bShown);
    QCOMPARE(Entries(Chooser(&dlg)), kStandard);
}

void TargetsTest::Deleting_data()
{
    QTest::addColumn<int>("answer");
    // Whether entry 1 is chosen before the click; if not, the settings file leaves the chooser
    // without a choice.
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("Yes: gone, nothing chosen")
        << int(kIdYes) << true << QStringList{QStringLiteral("DVD-R"), QStringLiteral("DVD-R DL")};
    QTest::newRow("No") << int(kIdNo) << true << kStandard;
    QTest::newRow("nothing chosen: asked all the same, then nothing")
        << int(kIdYes) << false << kStandard;
}

// The question comes before the check for a choice, so it is asked in every row. Only Yes with an
// entry chosen removes something.
void TargetsTest::Deleting()
{
    QFETCH(int, answer);
    QFETCH(bool, chosen);
    if (!chosen)
        m_settings.Write("[App]\nnTargetSel=3\n");
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // Entry 1 is the middle one, so a deletion that took the first or the last entry would show in
    // the list.
    if (chosen)
        Choose(Chooser(&dlg), 1);
    const QString strSector = Field(&dlg, kIdcSector)->text();

    // The hook has to be in place before the click, which asks the question.
    Questions questions;
    questions.nAnswer = answer;
    QTest::mouseClick(GetDlgItem(&dlg, kIdcDeleteTarget), Qt::LeftButton);
    // Comparing the whole list also checks that the question was asked exactly once.
    QCOMPARE(questions.arrTexts,
             QStringList{QStringLiteral("選択中の目的を削除します。よろしいですか？")});
    QCOMPARE(questions.arrTypes, QList<unsigned>{kMbYesNo | kMbIconWarning});

    QTEST(Entries(Chooser(&dlg)), "entries");
    // Only a refused deletion keeps the choice. After Yes no neighbour moves up into it, and
    // without a choice it stays -1.
    QCOMPARE(Chooser(&dlg)->currentIndex(), chosen && answer == kIdNo ? 1 : -1);
    QCOMPARE(Field(&dlg, kIdcSector)->text(), strSector);  // the deleted target's size stays

    // With nothing chosen, Edit opens nothing.
    if (answer == kIdYes) {
        // Both Yes rows end with nothing chosen. The No row is left out because its entry is still
        // chosen, so Edit would open the dialog.
        SizeDlgAnswer edit;
        edit.Arm();
        QTest::mouseClick(GetDlgItem(&dlg, kIdcEditTarget), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!edit.bShown);
    }
}

BRIMLO_TEST_MAIN(TargetsTest)
#include "main_dlg_targets_test.moc"
