// The real media's targets: the menu of the button and of the target chooser, each medium with
// its published capacity shown and taken, the blank disc in a drive (asked on a thread, through a
// stand-in xorriso with recorded reports), and a machine without xorriso.
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

#include "app/ui_language.h"
#include "test_main.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "window_fixture.h"
#include "xorriso_fixture.h"

class MediaTargetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void EveryMedium_data();
    void EveryMedium();
    void ChooserMenuAndNoTwice();
    void NoTwinInTheOtherLanguage();
    void DriveDisc_data();
    void DriveDisc();
};

namespace {

QComboBox* Chooser(const CMainDlg& dlg)
{
    return dlg.TargetCombo();
}

QString SectorField(const CMainDlg& dlg)
{
    return qobject_cast<QLineEdit*>(GetDlgItem(&dlg, kIdcSector))->text();
}

}  // namespace

void MediaTargetsTest::EveryMedium_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sectors");
    QTest::addColumn<QString>("mbyte");
    // The published capacities, in 2048-byte sectors; the MByte as (sectors × 2048 + 499999) / 10⁶
    // (333000 × 2048 = 681984000 gives 682).
    QTest::newRow("1") << int(Qt::Key_1) << u"CD-R 74分"_qs << u"333000"_qs << u"682"_qs;
    QTest::newRow("2") << int(Qt::Key_2) << u"CD-R 80分"_qs << u"360000"_qs << u"737"_qs;
    QTest::newRow("3") << int(Qt::Key_3) << u"DVD-R"_qs << u"2298496"_qs << u"4707"_qs;
    QTest::newRow("4") << int(Qt::Key_4) << u"DVD+R"_qs << u"2295104"_qs << u"4700"_qs;
    QTest::newRow("5") << int(Qt::Key_5) << u"DVD-R DL"_qs << u"4171712"_qs << u"8544"_qs;
    QTest::newRow("6") << int(Qt::Key_6) << u"DVD+R DL"_qs << u"4173824"_qs << u"8548"_qs;
    QTest::newRow("7") << int(Qt::Key_7) << u"BD-R"_qs << u"12219392"_qs << u"25025"_qs;
    QTest::newRow("8") << int(Qt::Key_8) << u"BD-R DL"_qs << u"24438784"_qs << u"50051"_qs;
    QTest::newRow("9") << int(Qt::Key_9) << u"BD-R XL 100GB"_qs << u"48878592"_qs << u"100103"_qs;
    QTest::newRow("0") << int(Qt::Key_0) << u"BD-R XL 128GB"_qs << u"62500864"_qs << u"128002"_qs;
}

// The button's menu: a key chooses a medium, which becomes the last target and the chosen one.
void MediaTargetsTest::EveryMedium()
{
    QFETCH(int, key);
    QFETCH(QString, name);
    QFETCH(QString, sectors);
    QFETCH(QString, mbyte);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    MenuAnswer menu;
    menu.Arm(Qt::Key(key));
    Click(&dlg, kIdcMedia);
    QCOMPARE(menu.arrItems.size(), 11);
    QCOMPARE(menu.arrItems.last(), u"ドライブの空のディスク(&R)..."_qs);
    const QString strKey = QKeySequence(key).toString();
    QCOMPARE(menu.arrItems.value((strKey.toInt() + 9) % 10),
             name + u"　"_qs + mbyte + u" MB（"_qs + sectors + u" セクタ）(&"_qs + strKey + u')');
    QCOMPARE(Chooser(dlg)->count(), 4);
    QTEST(Chooser(dlg)->itemText(3), "name");
    QCOMPARE(Chooser(dlg)->currentIndex(), 3);
    QTEST(SectorField(dlg), "sectors");
    QCOMPARE(dlg.Targets().Count(), 4);  // an ordinary target, saved with the others
}

// The chooser's context menu offers the same; a medium already in the list is chosen again,
// not added twice; the standard targets stay as they are.
void MediaTargetsTest::ChooserMenuAndNoTwice()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    for (int i = 0; i < 2; ++i) {
        MenuAnswer menu;
        menu.Arm(Qt::Key_7);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                Chooser(dlg)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Chooser(dlg), &event);
        QCOMPARE(menu.arrItems.value(6), u"BD-R　25025 MB（12219392 セクタ）(&7)"_qs);
        Chooser(dlg)->setCurrentIndex(0);
    }
    QCOMPARE(Chooser(dlg)->count(), 4);
    QCOMPARE(Chooser(dlg)->itemText(0), u"DVD-R"_qs);
    QCOMPARE(dlg.Targets().At(0).dwSector, 2294922u);
    QCOMPARE(Chooser(dlg)->itemText(3), u"BD-R"_qs);
}

// A medium chosen in the Japanese window and again in the English one is one target: the
// English menu names it in English and selects the target it gave before.
void MediaTargetsTest::NoTwinInTheOtherLanguage()
{
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    MenuAnswer menu;
    menu.Arm(Qt::Key_1);
    Click(&dlg, kIdcMedia);
    QCOMPARE(Chooser(dlg)->itemText(3), u"CD-R 74分"_qs);
    Chooser(dlg)->setCurrentIndex(0);

    QTranslator english;
    QVERIFY(english.load(u"brimlo_en"_qs, TranslationsFolder()));
    QCoreApplication::installTranslator(&english);
    MenuAnswer menuEn;
    menuEn.Arm(Qt::Key_1);
    Click(&dlg, kIdcMedia);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(menuEn.arrItems.value(0), u"&1 CD-R 74 min  682 MB (333000 sectors)"_qs);
    QCOMPARE(Chooser(dlg)->count(), 4);
    QCOMPARE(Chooser(dlg)->currentIndex(), 3);
    QCOMPARE(SectorField(dlg), u"333000"_qs);
}

void MediaTargetsTest::DriveDisc_data()
{
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<QByteArray>("media");  // of /dev/sr0
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("sectors");
    QTest::addColumn<QStringList>("boxes");
    const QByteArray devices = "0  -dev '/dev/sr0' rwrw-- :  'HL-DT-ST' 'DVDRAM GH24NSD1' \n";
    QTest::newRow("a blank disc") << false << devices << kBlankDvdPlusR
                                  << QStringList{u"DVD+R /dev/sr0"_qs} << u"2295104"_qs
                                  << QStringList{};
    QTest::newRow("a written disc")
        << false << devices
        << QByteArray("Media current: DVD-R sequential recording\n"
                      "Media status : is written , is closed\nMedia space  : 0s\n")
        << QStringList{} << u"2294922"_qs
        << QStringList{u"空のディスクが入ったドライブが見つかりません。"_qs};
    QTest::newRow("no drive") << false << QByteArray() << QByteArray() << QStringList{}
                              << u"2294922"_qs
                              << QStringList{u"空のディスクが入ったドライブが見つかりません。"_qs};
    QTest::newRow("no xorriso")
        << true << QByteArray() << QByteArray() << QStringList{} << u"2294922"_qs
        << QStringList{
               u"xorriso が見つかりません。\r\nイメージの作成とディスクへの書き込みには xorriso が必要です。"_qs};
}

// The drives are asked on a thread behind a progress dialog; a blank disc gives a target of the
// space the drive reports, chosen.
void MediaTargetsTest::DriveDisc()
{
    QFETCH(bool, missing);
    QFETCH(QByteArray, devices);
    QFETCH(QByteArray, media);
    QFETCH(QStringList, added);
    XorrisoPath xorriso(missing);
    if (!devices.isEmpty())
        xorriso.Report(u"devices"_qs, devices);
    else
        xorriso.Report(u"devices.status"_qs, "32\n");
    if (!media.isEmpty())
        xorriso.Report(u"media_dev_sr0"_qs, media);
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;
    MenuAnswer menu;
    menu.Arm(Qt::Key_R);
    Click(&dlg, kIdcMedia);
    QStringList arrAdded;
    for (int i = 3; i < Chooser(dlg)->count(); ++i)
        arrAdded << Chooser(dlg)->itemText(i);
    QCOMPARE(arrAdded, added);
    QTEST(SectorField(dlg), "sectors");
    QTEST(boxes.Texts(), "boxes");

    // Without a drive or xorriso the rest goes on: a medium of the list is still added.
    menu.Arm(Qt::Key_1);
    Click(&dlg, kIdcMedia);
    QCOMPARE(SectorField(dlg), u"333000"_qs);
}

BRIMLO_TEST_MAIN(MediaTargetsTest)
#include "media_targets_thread_test.moc"
