// The main window driven as a user would: the size fields through real focus changes, Enter,
// Escape and the close box, clicks on the surface, the about box, and the dialog-unit layout.
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include "ui/result_list.h"
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "search/search_globals.h"
#include "dialog_fixture.h"
#include "test_main.h"
#include "ui/about_dlg.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"

namespace {

// What is done after typing into a field. Tab and the click move the focus away; Enter leaves it
// where it is.
enum class Leave { kTab, kClickSurface, kEnter };

// An empty spot between the data list and the result list.
QPoint Surface(const QWidget* pDialog)
{
    // Worked out from the dialog's own font, so the spot stays in the gap at any font size. The
    // result list starts at 225 units across and runs from 17 to 165 units down, so 222, 100 lies
    // just to its left.
    const DialogUnits units(pDialog->font());
    return QPoint(units.X(222), units.Y(100));
}

// Closes the about box that the next modal loop opens, and records what it showed.
struct AboutWatcher {
    QString strTitle;
    QStringList arrTexts;
    void Arm()
    {
        // A timer of 0 ms fires in the next event loop to run, which is the about box's own once
        // it opens. Arm() must therefore come before the action that opens the box, and the
        // watcher must outlive the timer. If no about box is up, the texts stay empty and the
        // caller's comparison fails.
        QTimer::singleShot(0, [this] {
            auto* pAbout = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
            if (!pAbout)
                return;
            // Title and labels are read first, because the click at the end closes the box.
            strTitle = pAbout->windowTitle();
            for (const QLabel* pLabel : pAbout->findChildren<QLabel*>())
                arrTexts << pLabel->text();
            QTest::mouseClick(GetDlgItem(pAbout, kIdcOk), Qt::LeftButton);
        });
    }
};

}  // namespace

// Lets Leave be stored in a QVariant, which QtTest needs for a data column. It has to stand at
// global scope and before the first use in addColumn.
Q_DECLARE_METATYPE(Leave)

class MainDlgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void SizeFields_data();
    void SizeFields();
    void Enter_data();
    void Enter();
    void Ending_data();
    void Ending();
    void AboutBox();
    void Layout();
    void ZeroWidthColumns();
    void ClosingStopsTheSearch();
    void TabOrder();
    void Mnemonics_data();
    void Mnemonics();
    void AltLettersEditNothing_data();
    void AltLettersEditNothing();
};

void MainDlgTest::SizeFields_data()
{
    // The ID of the field that is typed into; the last three columns are what all three fields
    // show afterwards.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("mbyte");
    QTest::addColumn<QString>("byte");
    QTest::addColumn<QString>("sector");
    // The fields start at 1 MByte, 2048 bytes, 1 sector; the field typed into keeps its text
    // unless it is the Byte field.
    QTest::newRow("byte 500000, Tab")
        << int(kIdcByte) << QStringLiteral("500000") << Leave::kTab << QStringLiteral("0")
        << QStringLiteral("501760") << QStringLiteral("245");
    // 245 * 2048 = 501760 bytes. MByte is 1 here but 0 in the row above, though both end at 501760
    // bytes, so the outcome depends on which field was left.
    QTest::newRow("sector 245, click on the surface")
        << int(kIdcSector) << QStringLiteral("245") << Leave::kClickSurface << QStringLiteral("1")
        << QStringLiteral("501760") << QStringLiteral("245");
    // 2000000 / 2048 = 976.56, taken up to 977 whole sectors, and 977 * 2048 = 2000896 bytes. The
    // blanks stay in the field because it is not rewritten.
    QTest::newRow("mbyte 2 after blanks, Tab")
        << int(kIdcMByte) << QStringLiteral("  2") << Leave::kTab << QStringLiteral("  2")
        << QStringLiteral("2000896") << QStringLiteral("977");
    // Compare the Byte field below: there the same letters convert nothing, here they set the
    // other two fields to 0.
    QTest::newRow("mbyte letters count as 0")
        << int(kIdcMByte) << QStringLiteral("abc") << Leave::kTab << QStringLiteral("abc")
        << QStringLiteral("0") << QStringLiteral("0");
    // Byte is the field that ignores an empty text: MByte and Sector keep their starting values.
    // An emptied Sector field counts as 0 instead.
    QTest::newRow("byte cleared changes nothing")
        << int(kIdcByte) << QString() << Leave::kTab << QStringLiteral("1") << QString()
        << QStringLiteral("1");
    QTest::newRow("byte without digits changes nothing")
        << int(kIdcByte) << QStringLiteral("abc") << Leave::kClickSurface << QStringLiteral("1")
        << QStringLiteral("abc") << QStringLiteral("1");
    QTest::newRow("sector cleared") << int(kIdcSector) << QString() << Leave::kTab
                                    << QStringLiteral("0") << QStringLiteral("0") << QString();
    // Byte stays at 2048. Had the field been converted, it would read 501760 as in the click row.
    QTest::newRow("sector 245, Enter does not convert")
        << int(kIdcSector) << QStringLiteral("245") << Leave::kEnter << QStringLiteral("1")
        << QStringLiteral("2048") << QStringLiteral("245");
}

// Types into one field through real mouse and key events, leaves it in the row's way and compares
// all three fields. The conversion hangs on the focus leaving the field, so the focus must really
// be there first.
void MainDlgTest::SizeFields()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(Leave, leave);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // setText moves no focus, so these three values do not convert one another. They do not agree
    // either, 1 MByte being far more than 2048 bytes, which makes an unwanted conversion visible.
    Field(&dlg, kIdcMByte)->setText(QStringLiteral("1"));
    Field(&dlg, kIdcByte)->setText(QStringLiteral("2048"));
    Field(&dlg, kIdcSector)->setText(QStringLiteral("1"));

    QLineEdit* pField = Field(&dlg, field);
    QTest::mouseClick(pField, Qt::LeftButton);
    // The click drops the cursor somewhere in the old text, so all of it is selected and deleted
    // before typing. With an empty text nothing is typed and the field stays cleared.
    pField->selectAll();
    QTest::keyClick(pField, Qt::Key_Backspace);
    QTest::keyClicks(pField, text);
    QSignalSpy spyButton1(qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcButton1)),
                          &QPushButton::clicked);
    switch (leave) {
    case Leave::kTab:
        QTest::keyClick(pField, Qt::Key_Tab);
        break;
    case Leave::kClickSurface:
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, Surface(&dlg));
        // A click on the bare surface hands the focus to the Search button. Without that the field
        // would not be left and nothing would be converted.
        QCOMPARE(QApplication::focusWidget(), GetDlgItem(&dlg, kIdcSearch));
        break;
    case Leave::kEnter:
        QTest::keyClick(pField, Qt::Key_Return);
        // The focus is still in the field, which is why its text is not converted in this row.
        QCOMPARE(QApplication::focusWidget(), pField);
        QCOMPARE(spyButton1.count(), 1);  // the default button's command
        break;
    }
    QTEST(Field(&dlg, kIdcMByte)->text(), "mbyte");
    QTEST(Field(&dlg, kIdcByte)->text(), "byte");
    QTEST(Field(&dlg, kIdcSector)->text(), "sector");
}

void MainDlgTest::Enter_data()
{
    QTest::addColumn<int>("focus");
    // True if Enter should click kIdcButton1, false if the focused button should click itself.
    QTest::addColumn<bool>("toDefault");
    QTest::newRow("target chooser") << int(kIdcTarget) << true;
    QTest::newRow("data list") << int(kIdcData) << true;
    QTest::newRow("check box") << int(kIdcForceSelected) << true;
    QTest::newRow("limit field") << int(kIdcLimitCount) << true;
    QTest::newRow("push button presses itself") << int(kIdcEditTarget) << false;
}

// Enter goes to the default button from wherever the focus is, except on a push button, which
// takes it for itself. Two spies tell the cases apart.
void MainDlgTest::Enter()
{
    QFETCH(int, focus);
    QFETCH(bool, toDefault);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QCOMPARE(QApplication::focusWidget(), GetDlgItem(&dlg, kIdcTarget));  // the first tab stop
    QWidget* pFocus = GetDlgItem(&dlg, focus);
    pFocus->setFocus();
    QSignalSpy spyButton1(qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcButton1)),
                          &QPushButton::clicked);
    QSignalSpy spyEdit(qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcEditTarget)),
                       &QPushButton::clicked);
    // Remembered so that the check box row can show that Enter does not toggle it.
    const bool bChecked =
        qobject_cast<QCheckBox*>(GetDlgItem(&dlg, kIdcForceSelected))->isChecked();
    // A button pressed this way may open its dialog; it is cancelled.
    QTimer::singleShot(0, [] {
        // Set up before the key is sent, since keyClick does not return while a modal dialog runs
        // inside it.
        if (auto* pModal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            pModal->reject();
    });
    QTest::keyClick(pFocus, Qt::Key_Return);
    // Exactly one of the two buttons is clicked, once: the default button's command must not run
    // in addition to the focused button's own.
    QCOMPARE(spyButton1.count(), toDefault ? 1 : 0);
    QCOMPARE(spyEdit.count(), toDefault ? 0 : 1);
    QCOMPARE(qobject_cast<QCheckBox*>(GetDlgItem(&dlg, kIdcForceSelected))->isChecked(), bChecked);
    QVERIFY(dlg.isVisible());
}

void MainDlgTest::Ending_data()
{
    // The number is the case in the switch of Ending(); anything but 0 and 1 closes the window by
    // its close box.
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("exit button") << 0 << int(QDialog::Accepted);
    QTest::newRow("Escape") << 1 << int(QDialog::Rejected);
    QTest::newRow("close box") << 2 << int(QDialog::Rejected);
}

// Ends the window in each way and checks that the result store is emptied at that point, not only
// when the object is destroyed.
void MainDlgTest::Ending()
{
    QFETCH(int, how);
    // On the heap, so that the window can be looked at after it has closed and deleted at a chosen
    // moment.
    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    // A result left by a search: the shutdown frees the store however the window ends.
    const std::uint8_t byItem[1] = {0};
    // Something must be in the store beforehand, or finding it empty later would prove nothing.
    QVERIFY(g_arrResults.Append(0, 5, byItem, 1));
    switch (how) {
    case 0:
        QTest::mouseClick(GetDlgItem(pDlg, kIdcOk), Qt::LeftButton);
        break;
    case 1:
        // Sent to an edit field rather than to the window, so the key has to get past the field,
        // as it does when a user is typing.
        QTest::keyClick(Field(pDlg, kIdcSector), Qt::Key_Escape);
        break;
    default:
        pDlg->close();
        break;
    }
    QVERIFY(!pDlg->isVisible());
    QTEST(pDlg->result(), "result");
    // Checked before the delete: closing alone has to free the results.
    QCOMPARE(g_arrResults.Size(), std::size_t{0});
    delete pDlg;  // the shutdown has run once and does not run again
    QCOMPARE(g_arrResults.Size(), std::size_t{0});
}

// Opens the about box by F1 and then through the surface's context menu. Both the menu and the box
// run event loops of their own inside the call that opens them, so each is worked by a timer set
// beforehand.
void MainDlgTest::AboutBox()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    AboutWatcher watcher;
    watcher.Arm();
    // Returns only after the watcher has closed the box, so what it recorded can be compared at
    // once.
    QTest::keyClick(Field(&dlg, kIdcSector), Qt::Key_F1);
    QCOMPARE(watcher.strTitle, QStringLiteral("Brimloのバージョン情報"));
    QVERIFY(watcher.arrTexts.contains(QStringLiteral("Brimlo Version 0.04")));

    // The surface's context menu: a separator, then the about item, last.
    dlg.activateWindow();
    // The about box had taken the activation; the main window must have it back before the menu is
    // opened.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    AboutWatcher fromMenu;
    QStringList arrItems;
    bool bSeparatorBefore = false;
    // Runs in the menu's event loop. It captures the locals by reference, which holds because
    // sendEvent below does not return before the menu has ended.
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        const QList<QAction*> arrActions = pMenu->actions();
        for (const QAction* pAction : arrActions)
            arrItems << pAction->text();
        // The size is tested first, as a menu with a single item has no item before the last.
        bSeparatorBefore =
            arrActions.size() >= 2 && arrActions[arrActions.size() - 2]->isSeparator();
        // Armed before the key, because that key chooses the about item and the box opens from
        // there.
        fromMenu.Arm();
        QTest::keyClick(pMenu, Qt::Key_A);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, Surface(&dlg),
                            dlg.mapToGlobal(Surface(&dlg)));
    QApplication::sendEvent(&dlg, &event);
    // If the timer found no menu the list is empty, and last() must not be called on an empty
    // list.
    QVERIFY(!arrItems.isEmpty());
    QCOMPARE(arrItems.last(), QStringLiteral("Brimloのバージョン情報(&A)..."));
    QVERIFY(bSeparatorBefore);
    QCOMPARE(fromMenu.strTitle, QStringLiteral("Brimloのバージョン情報"));
    QVERIFY(dlg.isVisible());
}

// Checks the conversion from dialog units twice: with fixed base units against pixel sizes worked
// out by hand, then with the units of the running window's font against the real controls.
void MainDlgTest::Layout()
{
    // MS PGothic 9 pt on a 96-dpi screen: base units 6 x 12. 445 * 6 / 4 = 667.5 rounds up;
    // 180 * 6 / 4 = 270, 346 * 12 / 8 = 519, 14 * 12 / 8 = 21.
    const DialogUnits designed(6, 12);
    QCOMPARE(designed.Size(445, 364), QSize(668, 546));
    QCOMPARE(designed.Rect(180, 346, 40, 14), QRect(270, 519, 60, 21));
    // 225 * 6 / 4 = 337.5 and 17 * 12 / 8 = 25.5; both halves go up, to 338 and 26.
    QCOMPARE(designed.Rect(225, 17, 214, 148), QRect(338, 26, 321, 222));

    // The window places its controls with the base units of its own font.
    CMainDlg dlg;
    const QFontMetrics fm(dlg.font());
    // The mean width of the 52 letters, rounded to the nearest pixel in whole numbers. A width of
    // 312 gives 312 / 26 = 12, then 13 / 2 = 6; a width of 338 gives 13, then 14 / 2 = 7, so 6.5
    // goes up.
    const int nBaseX = (fm.horizontalAdvance(QStringLiteral(
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                            26 +
                        1) /
                       2;
    const DialogUnits units(nBaseX, fm.height());
    QCOMPARE(dlg.size(), units.Size(445, 364));
    QCOMPARE(GetDlgItem(&dlg, kIdcSearch)->geometry(), units.Rect(180, 346, 40, 14));
    QCOMPARE(GetDlgItem(&dlg, kIdcResult)->geometry(), units.Rect(225, 17, 214, 148));
    QCOMPARE(GetDlgItem(&dlg, kIdcSector)->geometry(), units.Rect(122, 22, 40, 12));
}

// Columns 3 and 4 start with a width of 0, so their dividers all lie at the same x. Which column a
// drag resizes depends on the side of the divider it is started from.
void MainDlgTest::ZeroWidthColumns()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QHeaderView* pHeader = qobject_cast<QTreeWidget*>(GetDlgItem(&dlg, kIdcData))->header();
    QVERIFY(pHeader->isVisible());
    QVERIFY(qobject_cast<QTreeWidget*>(GetDlgItem(&dlg, kIdcDetail))->header()->isVisible());
    QVERIFY(
        qobject_cast<CResultList*>(GetDlgItem(&dlg, kIdcResult))->horizontalHeader()->isVisible());
    QCOMPARE(pHeader->sectionSize(0), 220);
    QCOMPARE(pHeader->sectionSize(3), 0);
    QCOMPARE(pHeader->sectionSize(4), 0);
    const int nEdge = pHeader->sectionViewportPosition(3);  // 220 + 50 + 80
    QCOMPARE(nEdge, 350);
    const int y = pHeader->height() / 2;
    const auto drag = [&](int xFrom, int xTo) {
        QTest::mousePress(pHeader->viewport(), Qt::LeftButton, {}, QPoint(xFrom, y));
        // Built by hand so that the move carries the left button as held, as it is during a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(xTo, y),
                         pHeader->viewport()->mapToGlobal(QPointF(xTo, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pHeader->viewport(), &move);
        QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, {}, QPoint(xTo, y));
    };
    // Pressed at 351 and released at 391. The column starts at 350, so its width becomes 391 - 350
    // = 41, one more than the 40 pixels moved.
    drag(nEdge + 1, nEdge + 41);  // right of the divider: the hidden Sector column comes out
    QCOMPARE(pHeader->sectionSize(3), 41);
    // The column left of the divider must not have taken the drag.
    QCOMPARE(pHeader->sectionSize(2), 80);
    // The shared edge is now at 391. The drag ends at 422, and 422 - 391 = 31 is the width of
    // column 4.
    drag(nEdge + 41 + 1, nEdge + 41 + 31);  // then the full path, hidden behind it
    QCOMPARE(pHeader->sectionSize(4), 31);
    // From 349 to 339, 10 pixels to the left, so column 2 goes from 80 to 70.
    drag(nEdge - 1, nEdge - 11);  // left of a divider: the column before, as usual
    QCOMPARE(pHeader->sectionSize(2), 70);
}

// Fills the search globals directly, starts the window's worker and closes the window while it
// runs.
void MainDlgTest::ClosingStopsTheSearch()
{
    // Thirty items from 24414 to 439453 sectors and a DVD target: millions of results, so the
    // worker is still appending when the window closes.
    std::vector<std::uint32_t> arrSizes;
    // The remainder is at most 415039, which keeps every size within 24414 and 439453.
    for (std::uint32_t i = 0; i < 30; ++i)
        arrSizes.push_back(24414 + (i * 14753u) % 415040);
    std::sort(arrSizes.rbegin(), arrSizes.rend());
    // Element 0 holds the number of items; the sizes follow from element 1 on, the largest first.
    g_dwSize[0] = 30;
    std::copy(arrSizes.begin(), arrSizes.end(), g_dwSize + 1);
    g_dwTarget = 2294922;
    // No limit on the results, which could otherwise end the search before the window is closed.
    g_nLimit = kNoLimit;
    // These globals outlive each search, so they are set back before the worker starts.
    g_bAbort.store(0);
    g_nFound.store(0);

    auto* pDlg = new CMainDlg;
    ShowAndActivate(pDlg);
    QVERIFY(pDlg->Worker().Start(0, nullptr));
    // If the search had already ended here, closing would have nothing to stop and the test would
    // show nothing.
    QVERIFY(pDlg->Worker().IsRunning());
    pDlg->close();
    // The shutdown stopped the worker before it freed the store it was appending to.
    QVERIFY(!pDlg->Worker().IsHeld());
    // Had the worker still been appending, results could turn up again after the store was freed.
    QCOMPARE(g_arrResults.Size(), std::size_t{0});
    delete pDlg;
}

void MainDlgTest::TabOrder()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // Rows in the lists, so that Tab has cells it could wrongly walk through.
    auto* pResults = qobject_cast<CResultList*>(GetDlgItem(&dlg, kIdcResult));
    // Rows put straight into the model; no search is needed for this test.
    pResults->model()->insertRows(0, 3);
    for (int nId : {kIdcData, kIdcDetail})
        new QTreeWidgetItem(qobject_cast<QTreeWidget*>(GetDlgItem(&dlg, nId)),
                            {QStringLiteral("a"), QStringLiteral("b")});
    // Template order; the labels, the two radio buttons and the hidden buttons are no stops.
    // The media button, the filesystem option and the write button stand where they are placed.
    const QList<int> arrExpected = {kIdcEditTarget,
                                    kIdcAddTarget,
                                    kIdcDeleteTarget,
                                    kIdcMByte,
                                    kIdcByte,
                                    kIdcSector,
                                    kIdcMedia,
                                    kIdcData,
                                    kIdcDummy,
                                    kIdcDeleteData,
                                    kIdcDeleteAllData,
                                    kIdcFilesystem,
                                    kIdcForceSelected,
                                    kIdcLimit,
                                    kIdcLimitCount,
                                    kIdcSearch,
                                    kIdcResult,
                                    kIdcExtract,
                                    kIdcExclude,
                                    kIdcContinue,
                                    kIdcUndo,
                                    kIdcDetail,
                                    kIdcWrite,
                                    kIdcRemoveDetailFromData,
                                    kIdcSelectDetailInData,
                                    kIdcOk,
                                    kIdcTarget};
    // The ID of the focused control after each Tab. The walk starts on the target chooser, so that
    // one is expected last, when the ring closes.
    QList<int> arrStops;
    for (int i = 0; i < arrExpected.size(); ++i) {
        // The key goes to whatever has the focus now. A list that kept Tab for its own cells would
        // appear twice in a row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The object name of a control is its ID in decimal digits.
        arrStops << QApplication::focusWidget()->objectName().toInt();
    }
    QCOMPARE(arrStops, arrExpected);
}

void MainDlgTest::Mnemonics_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target");
    QTest::newRow("label before its field") << int(Qt::Key_S) << int(kIdcSector);
    QTest::newRow("label before its list") << int(Qt::Key_O) << int(kIdcData);
    QTest::newRow("label of the details") << int(Qt::Key_I) << int(kIdcDetail);
    QTest::newRow("check box") << int(Qt::Key_L) << int(kIdcLimit);
    QTest::newRow("the filesystem option") << int(Qt::Key_W) << int(kIdcFilesystem);
}

void MainDlgTest::Mnemonics()
{
    QFETCH(int, key);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // Sent to the window, not to the target. The focus starts on the target chooser, which is in
    // none of the rows, so only the mnemonic can bring it to the expected control.
    QTest::keyClick(&dlg, Qt::Key(key), Qt::AltModifier);
    QTEST(QApplication::focusWidget()->objectName().toInt(), "target");
}

// Each row pairs a control with a key that has no usable mnemonic once a search has run. Pressed
// with Alt it must do nothing, rather than end up in the control as a typed character.
void MainDlgTest::AltLettersEditNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    // After the first search the Search button has lost its mnemonic, and no control claims F;
    // G is the hidden button's, which takes no key.
    QTest::newRow("Sector field, Alt+F") << int(kIdcSector) << int(Qt::Key_F);
    QTest::newRow("limit field, Alt+F") << int(kIdcLimitCount) << int(Qt::Key_F);
    QTest::newRow("Byte field, Alt+G") << int(kIdcByte) << int(Qt::Key_G);
    QTest::newRow("MByte field, Alt+1") << int(kIdcMByte) << int(Qt::Key_1);
    // A combo box chooses by first letter, so the test adds a target beginning with F for this
    // row.
    QTest::newRow("target chooser, a target's first letter") << int(kIdcTarget) << int(Qt::Key_F);
}

void MainDlgTest::AltLettersEditNothing()
{
    QFETCH(int, field);
    QFETCH(int, key);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    // Added to the window's targets and to the chooser alike, so that the entries of both keep
    // matching by index.
    dlg.Targets().Add("Floppy", 720);
    qobject_cast<QComboBox*>(GetDlgItem(&dlg, kIdcTarget))->addItem(QStringLiteral("Floppy"));
    // 16 rows.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(Field(&dlg, kIdcSector), Qt::Key_Return);
    Field(&dlg, kIdcSector)->setText(QStringLiteral("30"));
    QTest::mouseClick(GetDlgItem(&dlg, kIdcSearch), Qt::LeftButton);
    // The search runs in the background. The button showing this text, without a mnemonic, marks
    // its end; 20 seconds is the limit for waiting, not a fixed delay.
    QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<QPushButton*>(GetDlgItem(&dlg, kIdcSearch))->text(),
                              QStringLiteral("検索"), 20000);

    QWidget* pField = GetDlgItem(&dlg, field);
    pField->setFocus();
    // Null for the edit fields, so each comparison below reads the chooser's current text or the
    // field's text, whichever the row is about.
    auto* pCombo = qobject_cast<QComboBox*>(pField);
    const QString strBefore = pCombo ? pCombo->currentText() : Field(&dlg, field)->text();
    const QString strSector = Field(&dlg, kIdcSector)->text();
    QTest::keyClick(pField, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(pCombo ? pCombo->currentText() : Field(&dlg, field)->text(), strBefore);
    // Checked in every row, as choosing a target would also change this field even when the key
    // was sent elsewhere.
    QCOMPARE(Field(&dlg, kIdcSector)->text(), strSector);
    QCOMPARE(QApplication::focusWidget(), pField);
    // The same letter without Alt is typed, or chooses, as ever.
    QTest::keyClick(pField, Qt::Key(key));
    // The counter-check: the control does take this key in its present state, so the unchanged
    // text above is due to Alt and not to a control that ignores keys.
    QVERIFY((pCombo ? pCombo->currentText() : Field(&dlg, field)->text()) != strBefore);
}

BRIMLO_TEST_MAIN(MainDlgTest)
#include "main_dlg_test.moc"
