// The settings file across restarts: the window is run, changed as a user changes it, closed
// in one of its ways, and run again over the same file.
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

#include "settings_fixture.h"
#include "test_main.h"
#include <map>
#include <new>
#include <set>

#include "ui/app_settings.h"
#include "ui/main_dlg.h"
#include "ui/platform/message_box.h"

using namespace settings_fixture;

namespace {

// What the user does in the first run of a Restart row. Apply turns each value into clicks and
// keys.
enum class Change {
    kNone,
    kUntickLimit,
    kQuickSort,
    kLimitMinusFive,
    kLimitNotANumber,
    kDeleteEveryTarget,
    kDeleteChosenTarget,
    kAddTarget,
    kTickFilesystem
};
// The ways End can finish the window. The settings must reach the file by each of them.
enum class Close { kExitButton, kEscape, kCloseBox, kDestroyed };

// The same names in the same order as in kStandardFile. Comparisons with the chooser's entries
// depend on the order.
const QStringList kStandard = {QStringLiteral("DVD-R"), QStringLiteral("DVD-R Limit"),
                               QStringLiteral("DVD-R DL")};

// Gives null when the control is not a check box. Callers use the result unchecked, so nId has to
// name one.
QCheckBox* Check(const QWidget* pDialog, int nId)
{
    return qobject_cast<QCheckBox*>(GetDlgItem(pDialog, nId));
}
QRadioButton* Radio(const QWidget* pDialog, int nId)
{
    return qobject_cast<QRadioButton*>(GetDlgItem(pDialog, nId));
}

// Clicks first to give the field the focus, then empties it with one Backspace over the selection.
// The text goes in key by key, so whatever the field does on an edit happens for each character.
// Meant for plain ASCII; TypeText in the fixture handles other letters.
void TypeInto(QLineEdit* pField, const QString& strText)
{
    QTest::mouseClick(pField, Qt::LeftButton);
    pField->selectAll();
    QTest::keyClick(pField, Qt::Key_Backspace);
    QTest::keyClicks(pField, strText);
}

// Deletes the chosen target, answering Yes.
void DeleteChosen(CMainDlg* pDlg)
{
    // Set before the click because the question is asked while the click is being handled.
    // Afterwards the hook is cleared, not restored, so a caller that had set its own has lost it.
    SetMessageBoxHook([](const QString&, const QString&, unsigned) { return int(kIdYes); });
    QTest::mouseClick(GetDlgItem(pDlg, kIdcDeleteTarget), Qt::LeftButton);
    SetMessageBoxHook(nullptr);
}

void Apply(CMainDlg* pDlg, Change eChange)
{
    switch (eChange) {
    case Change::kNone:
        break;
    case Change::kUntickLimit:
        // A toggle, so it unticks only because the limit is ticked at the start of the runs that
        // use it.
        QTest::mouseClick(Check(pDlg, kIdcLimit), Qt::LeftButton);
        break;
    case Change::kQuickSort:
        QTest::mouseClick(Radio(pDlg, kIdcSortQuick), Qt::LeftButton);
        break;
    case Change::kTickFilesystem:
        QTest::mouseClick(Check(pDlg, kIdcFilesystem), Qt::LeftButton);
        break;
    case Change::kLimitMinusFive:
        TypeInto(Field(pDlg, kIdcLimitCount), QStringLiteral("-5"));
        break;
    case Change::kLimitNotANumber:
        TypeInto(Field(pDlg, kIdcLimitCount), QStringLiteral("5x"));
        break;
    case Change::kDeleteEveryTarget:
        // A deletion leaves no target chosen, so the first entry is chosen anew on every pass.
        // With the standard file the count goes 3, 2, 1, 0.
        while (Chooser(pDlg)->count() > 0) {
            Choose(Chooser(pDlg), 0);
            DeleteChosen(pDlg);
        }
        break;
    case Change::kDeleteChosenTarget:
        // Takes the target chosen at load. With nTargetSel=0 in the file that is DVD-R.
        DeleteChosen(pDlg);
        break;
    case Change::kAddTarget: {
        // Armed before the click, which returns only once the dialog has closed, so the timer's
        // pointer to this local stays valid. The name is not typed over, so the target keeps the
        // one the dialog offers.
        SizeDlgAnswer answer;
        answer.bTypeSector = true;
        answer.strSector = QStringLiteral("977");
        answer.Arm();
        QTest::mouseClick(GetDlgItem(pDlg, kIdcAddTarget), Qt::LeftButton);
        break;
    }
    }
}

// Ends the window; the settings are written whichever way.
void End(CMainDlg* pDlg, Close eClose)
{
    switch (eClose) {
    case Close::kExitButton:
        QTest::mouseClick(GetDlgItem(pDlg, kIdcOk), Qt::LeftButton);
        break;
    case Close::kEscape:
        // Sent to a control inside the window, as when that control has the focus, so the key has
        // to find its way from there to the dialog.
        QTest::keyClick(GetDlgItem(pDlg, kIdcData), Qt::Key_Escape);
        break;
    case Close::kCloseBox:
        pDlg->close();
        break;
    case Close::kDestroyed:
        // Nothing closes the window here, so the delete below has to bring the save about.
        break;  // the application quits under it
    }
    // Done for every way of closing, so callers must not use pDlg afterwards. A window that
    // already saved on closing must not save again here; OrderOfReadsAndWrites would see the
    // second set of writes.
    delete pDlg;
}

// Settings over values in memory that log every call; memory runs out when a key of the section
// strFailAt is read.
class LoggedSettings : public SettingOperations {
public:
    // A key with an empty value reads like a missing one: both give the caller's default.
    std::map<std::string, std::string> values;  // "section/key" -> value
    std::string strFailAt;
    QStringList arrCalls;  // "read section/key", "write section/key=value"

    // Must be built before the window and outlive it, since the window's loading and saving go
    // through the registered object.
    LoggedSettings() { SetAppSettingsHook(this); }
    ~LoggedSettings() override { SetAppSettingsHook(nullptr); }

    bool WriteSettingInt(const std::string& strSection, const std::string& strKey,
                         int nValue) override
    {
        // Goes through the string version, so a number is logged once and in the same form, for
        // example "write Target01/dwSector=-2".
        return WriteSettingString(strSection, strKey, std::to_string(nValue));
    }
    bool WriteSettingString(const std::string& strSection, const std::string& strKey,
                            const std::string& strValue) override
    {
        arrCalls << QString::fromStdString("write " + strSection + "/" + strKey + "=" + strValue);
        // Stored as well as logged, so a later read sees the new value. Writing succeeds in every
        // case, so these tests never meet a failed save.
        values[strSection + "/" + strKey] = strValue;
        return true;
    }
    int ReadSettingInt(const std::string& strSection, const std::string& strKey,
                       int nDefault) override
    {
        const std::string strValue = Read(strSection, strKey);
        // std::stoi throws on text that does not begin with a number, so a test must give integer
        // keys numeric values.
        return strValue.empty() ? nDefault : std::stoi(strValue);
    }
    std::string ReadSettingString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault) override
    {
        const std::string strValue = Read(strSection, strKey);
        return strValue.empty() ? strDefault : strValue;
    }
    int CountSettingSections() override
    {
        // The set counts a section once however many keys it has. The six values of
        // OrderOfReadsAndWrites give App, Target00 and Target01, so 3.
        std::set<std::string> sections;
        for (const auto& value : values)
            sections.insert(value.first.substr(0, value.first.find('/')));
        return static_cast<int>(sections.size());
    }

private:
    std::string Read(const std::string& strSection, const std::string& strKey)
    {
        // Logged before the failure is raised, so the read that fails is in the log too.
        arrCalls << QString::fromStdString("read " + strSection + "/" + strKey);
        // Any key of the section fails, so a test need not know which one is read first.
        if (strSection == strFailAt)
            throw std::bad_alloc();
        const auto it = values.find(strSection + "/" + strKey);
        return it == values.end() ? std::string() : it->second;
    }
};

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Close)

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Also undoes what a case did to the path: FirstRun points it elsewhere and NoSettingsFile
    // empties it.
    void init() { m_settings.Reset(); }
    void FirstRun();
    void Restart_data();
    void Restart();
    void NoSettingsFile();
    void OrderOfReadsAndWrites();
    void MemoryRunsOutWhileLoading();

private:
    SettingsFolder m_settings;
};

void SettingsTest::FirstRun()
{
    // The per-user folder need not exist yet.
    const QString strPath =
        m_settings.Folder().filePath(QStringLiteral("config/brimlo/Brimlo.ini"));
    // Neither config nor config/brimlo exists, so the save has to make both folders before it can
    // make the file.
    GetMainApp()->m_szIniPath = QFile::encodeName(strPath).toStdString();
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    // With no file to read, everything checked from here on is a built-in default.
    QCOMPARE(Entries(Chooser(pDlg)), kStandard);
    QCOMPARE(Chooser(pDlg)->currentIndex(), 0);
    QCOMPARE(Field(pDlg, kIdcSector)->text(), QStringLiteral("2294922"));
    QVERIFY(Check(pDlg, kIdcLimit)->isChecked());
    QCOMPARE(Field(pDlg, kIdcLimitCount)->text(), QStringLiteral("1000000"));
    QVERIFY(Radio(pDlg, kIdcSortMergeBucket)->isChecked());
    QVERIFY(!Radio(pDlg, kIdcSortQuick)->isChecked());
    End(pDlg, Close::kExitButton);

    // Opened only after End, which is when the file is written.
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, so the order of sections and keys counts. It has
    // no bFilesystem line: the option is off and is then not written.
    QCOMPARE(file.readAll(), kStandardFile);
}

// The columns after "line" describe the second window, not the first, so a row states both what
// was stored and what came back from it.
void SettingsTest::Restart_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Close>("close");
    QTest::addColumn<QByteArray>("line");  // a line the file holds after the first run
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QString>("limitText");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<bool>("filesystem");
    const QString strMillion = QStringLiteral("1000000");
    QTest::newRow("nothing changed, closed with Escape")
        << Change::kNone << Close::kEscape << QByteArray("nSort=0") << kStandard << 0 << true
        << strMillion << false << false;
    QTest::newRow("limit unticked, closed with the exit button")
        << Change::kUntickLimit << Close::kExitButton << QByteArray("bLimit=0") << kStandard << 0
        << false << strMillion << false << false;
    QTest::newRow("quick sort, closed with the close box")
        << Change::kQuickSort << Close::kCloseBox << QByteArray("nSort=1") << kStandard << 0 << true
        << strMillion << true << false;
    // A negative limit is neither refused nor corrected: it is stored as -5 and shown as -5 again.
    QTest::newRow("limit -5, the application quits under the window")
        << Change::kLimitMinusFive << Close::kDestroyed << QByteArray("nLimit=-5") << kStandard << 0
        << true << QStringLiteral("-5") << false << false;
    QTest::newRow("limit that is no number is stored as 0")
        << Change::kLimitNotANumber << Close::kExitButton << QByteArray("nLimit=0") << kStandard
        << 0 << true << QStringLiteral("0") << false << false;
    // The old sections stay in the file; a count of 0 brings the standard targets back.
    QTest::newRow("every target deleted")
        << Change::kDeleteEveryTarget << Close::kExitButton << QByteArray("nTarget=0") << kStandard
        << 0 << true << strMillion << false << false;
    // DVD-R is deleted and nothing is chosen in its place, so -1 is stored. The next run turns
    // that into entry 0, now DVD-R Limit.
    QTest::newRow("closed with no target chosen: the first next time")
        << Change::kDeleteChosenTarget << Close::kEscape << QByteArray("nTargetSel=-1")
        << QStringList{QStringLiteral("DVD-R Limit"), QStringLiteral("DVD-R DL")} << 0 << true
        << strMillion << false << false;
    // The new target goes to the end of the list, and the next run still has the first one chosen.
    QTest::newRow("a target added")
        << Change::kAddTarget << Close::kCloseBox << QByteArray("strName=新規目的")
        << kStandard + QStringList{QStringLiteral("新規目的")} << 0 << true << strMillion << false
        << false;
    QTest::newRow("the image's filesystem counted")
        << Change::kTickFilesystem << Close::kExitButton << QByteArray("bFilesystem=1") << kStandard
        << 0 << true << strMillion << false << true;
}

void SettingsTest::Restart()
{
    QFETCH(Change, change);
    QFETCH(Close, close);
    QFETCH(QByteArray, line);
    // Every row starts from the same file, so any difference found later comes from the one change
    // applied.
    m_settings.Write(kStandardFile);
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    Apply(pDlg, change);
    End(pDlg, close);
    // Read between the two runs, since the second window writes the file again when it goes.
    const QByteArray file = m_settings.Read();
    QVERIFY2(file.split('\n').contains(line), file.constData());
    // The save changes keys inside the existing file and leaves the rest. With nTarget=0 the
    // section of the third target is still there, though no longer counted.
    if (change == Change::kDeleteEveryTarget)
        QVERIFY(file.contains("[Target02]"));

    pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    // QTEST compares with the column of that name in the current row.
    QTEST(Entries(Chooser(pDlg)), "entries");
    QTEST(Chooser(pDlg)->currentIndex(), "chosen");
    QTEST(Check(pDlg, kIdcLimit)->isChecked(), "limit");
    QTEST(Field(pDlg, kIdcLimitCount)->text(), "limitText");
    QTEST(Radio(pDlg, kIdcSortQuick)->isChecked(), "quick");
    QFETCH(bool, quick);
    // The two sort buttons exclude each other, so exactly one of them must be set after a restart.
    QCOMPARE(Radio(pDlg, kIdcSortMergeBucket)->isChecked(), !quick);
    QTEST(Check(pDlg, kIdcFilesystem)->isChecked(), "filesystem");
    delete pDlg;
}

// Without a settings path the window starts with the defaults, and a change is lost on closing
// without a word: there is no file to name (a failed save is told, settings_save_test.cpp).
void SettingsTest::NoSettingsFile()
{
    // init has just set a path, so it has to be emptied here, before the first window loads.
    GetMainApp()->m_szIniPath.clear();
    QStringList arrMessages;
    // The hook holds a reference to the local list, so it is cleared below before the function
    // ends.
    SetMessageBoxHook([&](const QString&, const QString& strText, unsigned) {
        arrMessages << strText;
        return int(kIdOk);
    });
    // The second run makes the point: the first unticked the limit, and finding it ticked again
    // shows that the change was not kept.
    for (int nRun = 0; nRun < 2; ++nRun) {
        auto* pDlg = new CMainDlg;
        ShowAndActivate(pDlg);
        QCOMPARE(Entries(Chooser(pDlg)), kStandard);
        QVERIFY(Check(pDlg, kIdcLimit)->isChecked());
        Apply(pDlg, Change::kUntickLimit);
        End(pDlg, Close::kExitButton);
    }
    SetMessageBoxHook(nullptr);
    QCOMPARE(arrMessages, QStringList());
    // The case's folder was made by init but no path leads to it now, so it must still be empty.
    QCOMPARE(QDir(m_settings.Folder().path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

// Targets first, then their choice, then the options, at start and at shutdown alike.
void SettingsTest::OrderOfReadsAndWrites()
{
    // Declared before the window is made, so that its very first read is logged.
    LoggedSettings settings;
    // The option keys are left out on purpose: their reads fall back to the defaults, which then
    // appear in the writes as bLimit=1, nLimit=1000000 and nSort=0.
    settings.values = {{"App/nTarget", "2"},        {"Target00/strName", "A"},
                       {"Target00/dwSector", "5"},  {"Target01/strName", "B"},
                       {"Target01/dwSector", "-2"}, {"App/nTargetSel", "1"}};
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    // The size is stored as a signed 32-bit number and shown unsigned: -2 becomes 4294967296 - 2 =
    // 4294967294. It is written back as -2, so large sizes survive the round trip.
    QCOMPARE(Field(pDlg, kIdcSector)->text(), QStringLiteral("4294967294"));
    End(pDlg, Close::kEscape);
    // bFilesystem is read but not in the writes, because it is off.
    const QStringList arrExpected = {
        QStringLiteral("read App/nTarget"),
        QStringLiteral("read Target00/strName"),
        QStringLiteral("read Target00/dwSector"),
        QStringLiteral("read Target01/strName"),
        QStringLiteral("read Target01/dwSector"),
        QStringLiteral("read App/nTargetSel"),
        QStringLiteral("read App/bLimit"),
        QStringLiteral("read App/nLimit"),
        QStringLiteral("read App/nSort"),
        QStringLiteral("read App/bFilesystem"),
        QStringLiteral("write App/nTarget=2"),
        QStringLiteral("write Target00/strName=A"),
        QStringLiteral("write Target00/dwSector=5"),
        QStringLiteral("write Target01/strName=B"),
        QStringLiteral("write Target01/dwSector=-2"),
        QStringLiteral("write App/nTargetSel=1"),
        QStringLiteral("write App/bLimit=1"),
        QStringLiteral("write App/nLimit=1000000"),
        QStringLiteral("write App/nSort=0"),
    };
    // An exact match also shows that nothing is read twice and that closing and then deleting the
    // window saves only once.
    QCOMPARE(settings.arrCalls, arrExpected);
}

// The box, then a window with an empty chooser and no options set; the targets read before the
// failure are saved again with none chosen.
void SettingsTest::MemoryRunsOutWhileLoading()
{
    LoggedSettings settings;
    // Three targets are announced but only the first is described. The second is where reading
    // breaks off, so the third is never reached.
    settings.values = {{"App/nTarget", "3"}, {"Target00/strName", "A"}, {"Target00/dwSector", "5"}};
    settings.strFailAt = "Target01";
    QStringList arrMessages;
    QList<unsigned> arrTypes;
    SetMessageBoxHook([&](const QString&, const QString& strText, unsigned nType) {
        arrMessages << strText;
        arrTypes << nType;
        return int(kIdOk);
    });
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    // The box belongs to loading, which is over once the window is shown. The hook must go before
    // the locals it refers to do.
    SetMessageBoxHook(nullptr);
    QCOMPARE(arrMessages, QStringList{QStringLiteral("メモリ確保に失敗しました。")});
    QCOMPARE(arrTypes, QList<unsigned>{kMbOk | kMbIconError});
    // Target00 was read before the failure, yet the chooser stays empty. The target is still held
    // and turns up in the writes below.
    QCOMPARE(Chooser(pDlg)->count(), 0);
    QCOMPARE(Field(pDlg, kIdcSector)->text(), QString());
    QVERIFY(!Check(pDlg, kIdcLimit)->isChecked());
    QCOMPARE(Field(pDlg, kIdcLimitCount)->text(), QString());
    QVERIFY(!Radio(pDlg, kIdcSortMergeBucket)->isChecked());
    QVERIFY(!Radio(pDlg, kIdcSortQuick)->isChecked());
    // The failure ends the whole load, so the options after the targets are not even asked for.
    QVERIFY(!settings.arrCalls.contains(QStringLiteral("read App/bLimit")));

    // Drops the reads of the start, so only what the close does is compared.
    settings.arrCalls.clear();
    End(pDlg, Close::kExitButton);
    // The unfilled window is saved as it stands: one target held, none chosen (-1), the limit
    // unticked (0) and its empty field stored as 0. nSort becomes 1 because neither sort button is
    // set, and the value is 0 only when the merge-bucket one is.
    const QStringList arrExpected = {
        QStringLiteral("write App/nTarget=1"),       QStringLiteral("write Target00/strName=A"),
        QStringLiteral("write Target00/dwSector=5"), QStringLiteral("write App/nTargetSel=-1"),
        QStringLiteral("write App/bLimit=0"),        QStringLiteral("write App/nLimit=0"),
        QStringLiteral("write App/nSort=1"),
    };
    QCOMPARE(settings.arrCalls, arrExpected);
}

BRIMLO_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
