// The message boxes: caption, the icon a box gets when it names none, the hook tests answer
// through, and Qt's Japanese texts on the real box's buttons and in an edit field's menu.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "test_main.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/message_box.h"

// Checks the message boxes at two levels: as flags and strings, through the icon rule and the
// hook, and as a real QMessageBox on screen. ShowMessageBox blocks until the box is answered, so a
// test of the real box first queues a zero timer; the box's own event loop runs it, and the lambda
// reads the box and clicks a button to let the call return. The hook is shared by the whole
// process, so the test that sets it takes it out again before the later slots need real boxes.
class MessageBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void IconRules_data();
    void IconRules();
    void HookSeesCaptionTextAndType();
    void JapaneseStandardButtons();
    void DetailIsPlainText_data();
    void DetailIsPlainText();
    void JapaneseEditMenu();
    void TextIsNeverMarkup();
};

void MessageBoxTest::IconRules_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("effective");
    QTest::newRow("OK: warning") << uint(kMbOk) << uint(kMbOk | kMbIconWarning);
    QTest::newRow("OK, Cancel: warning") << uint(kMbOkCancel) << uint(kMbOkCancel | kMbIconWarning);
    QTest::newRow("Yes, No: warning") << uint(kMbYesNo) << uint(kMbYesNo | kMbIconWarning);
    QTest::newRow("Yes, No, Cancel: warning")
        << uint(kMbYesNoCancel) << uint(kMbYesNoCancel | kMbIconWarning);
    // These two button sets come back unchanged, with no icon bit added.
    QTest::newRow("Retry, Cancel: none") << uint(kMbRetryCancel) << uint(kMbRetryCancel);
    QTest::newRow("Abort, Retry, Ignore: none")
        << uint(kMbAbortRetryIgnore) << uint(kMbAbortRetryIgnore);
    // A type that already carries an icon keeps it: kMbOk alone would gain the warning, but kMbOk
    // | kMbIconError stays an error.
    QTest::newRow("an icon asked for stays")
        << uint(kMbOk | kMbIconError) << uint(kMbOk | kMbIconError);
    QTest::newRow("information stays")
        << uint(kMbYesNo | kMbIconInformation) << uint(kMbYesNo | kMbIconInformation);
}

void MessageBoxTest::IconRules()
{
    QFETCH(uint, type);
    QTEST(EffectiveMessageType(type), "effective");
}

void MessageBoxTest::HookSeesCaptionTextAndType()
{
    QString strCaption, strText;
    unsigned nType = 0;
    // With a hook set, its return value becomes the answer of ShowMessageBox, so kIdNo must come
    // back below.
    SetMessageBoxHook([&](const QString& strC, const QString& strT, unsigned n) {
        strCaption = strC;
        strText = strT;
        nType = n;
        return kIdNo;
    });
    QCOMPARE(ShowMessageBox(QStringLiteral("続けますか？"), kMbYesNo), int(kIdNo));
    QCOMPARE(strCaption,
             QFileInfo(QCoreApplication::applicationFilePath()).fileName());  // no extension here
    QCOMPARE(strCaption, QStringLiteral("message_box_test"));
    QCOMPARE(strText, QStringLiteral("続けますか？"));
    // The hook gets the type after the icon rule: kMbYesNo went in, and the warning bit has been
    // added.
    QCOMPARE(nType, unsigned(kMbYesNo | kMbIconWarning));

    // This box passes through the same hook and overwrites the captured text and type.
    ShowOutOfMemory();
    QCOMPARE(strText, QStringLiteral("メモリ確保に失敗しました。"));
    QCOMPARE(nType, unsigned(kMbOk | kMbIconError));
    SetMessageBoxHook(nullptr);
}

void MessageBoxTest::JapaneseStandardButtons()
{
    QStringList arrButtons;
    QString strTitle;
    QMessageBox::Icon eIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        strTitle = pBox->windowTitle();
        eIcon = pBox->icon();
        for (const QAbstractButton* pButton : pBox->buttons())
            arrButtons << pButton->text();
        pBox->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(ShowMessageBox(QStringLiteral("テスト"), kMbOkCancel), int(kIdCancel));
    QCOMPARE(strTitle, QStringLiteral("message_box_test"));
    // The call named no icon, so the warning comes from the rule for kMbOkCancel.
    QCOMPARE(eIcon, QMessageBox::Warning);
    // The list must hold this exact text; a label with a mnemonic added would not match.
    QVERIFY2(arrButtons.contains(QStringLiteral("キャンセル")), qPrintable(arrButtons.join(u',')));
}

void MessageBoxTest::DetailIsPlainText_data()
{
    QTest::addColumn<QString>("detail");
    QTest::newRow("none") << QString();
    QTest::newRow("a path that looks like markup") << QStringLiteral("/tmp/<b>x</b>&amp;.txt");
}

// The detail names a file: a name is shown as it is, never read as markup.
void MessageBoxTest::DetailIsPlainText()
{
    QFETCH(QString, detail);
    // The starting value differs from both rows, so the row without a detail passes only if the
    // box was really read and its detail was empty.
    QString strDetailShown = QStringLiteral("(not shown)");
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        strDetailShown = pBox->detailedText();
        pBox->button(QMessageBox::Ok)->click();
    });
    ShowMessageBox(QStringLiteral("リストへの登録に失敗しました。"), kMbOk | kMbIconWarning,
                   detail);
    // The path must come back character for character, with its tags and "&amp;" unconverted.
    QCOMPARE(strDetailShown, detail);
}

void MessageBoxTest::JapaneseEditMenu()
{
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> pMenu(edit.createStandardContextMenu());
    QStringList arrItems;
    for (const QAction* pAction : pMenu->actions())
        arrItems << pAction->text();
    // filter matches part of a text, so a mnemonic or shortcut after the word does no harm.
    QVERIFY2(arrItems.filter(QStringLiteral("貼り付け")).size() == 1,
             qPrintable(arrItems.join(u',')));
}

// A box that names a file shows the name as it stands: "<b>" in a folder's name is no bold.
void MessageBoxTest::TextIsNeverMarkup()
{
    // Starts as the opposite of what is expected, so a label that is not found fails the test.
    Qt::TextFormat eFormat = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        // Qt gives the label with the box's main text this object name.
        if (const auto* pLabel = pBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            eFormat = pLabel->textFormat();
        pBox->button(QMessageBox::Ok)->click();
    });
    // The text opens with a tag, so a label left at Qt's automatic detection would take it for
    // rich text.
    ShowMessageBox(QStringLiteral("<b>/tmp/<i>x</i>/Brimlo.ini</b>"), kMbOk);
    QCOMPARE(eFormat, Qt::PlainText);
}

BRIMLO_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
