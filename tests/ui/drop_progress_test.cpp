// A long drop: the progress dialog after the delay (injected, so nothing here depends on time)
// with its count and its cancel, the end of a drop when the window ends under it, and the box of
// its failures once it has ended.
#include <QPushButton>
#include <QTimer>

#include <condition_variable>
#include <mutex>

#include "data_list_fixture.h"
#include "test_main.h"
#include "ui/drop_sizer.h"
#include "ui/sizing_progress_dlg.h"

using namespace Qt::StringLiterals;

namespace {

// A measurement that the test lets go: it counts files, then waits for the gate or a cancel.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool bOpen = false;
    bool bWaiting = false;    // B has counted its files and folders and waits
    QStringList arrMeasured;  // the paths the measurement was asked for, in order
    bool Waiting()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bWaiting;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        bOpen = true;
        cv.notify_all();
    }
    std::uint32_t Measure(const std::string& strPath, SizingProgress* pProgress)
    {
        std::unique_lock<std::mutex> lock(mutex);
        arrMeasured << QString::fromStdString(strPath);
        if (strPath != "/gate/B")
            return 4;
        pProgress->liFiles.fetch_add(7);
        pProgress->liFolders.fetch_add(3);
        bWaiting = true;
        while (!bOpen && !pProgress->bCancel.load())
            cv.wait_for(lock, std::chrono::milliseconds(1));
        return 5;
    }
};

enum class During { kCancelInDialog, kNothingBeforeDelay, kWindowCloses };

}  // namespace

Q_DECLARE_METATYPE(During)

class DropProgressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void LongDrop_data();
    void LongDrop();
    void FailuresAreToldOnceTheDropHasEnded();
};

void DropProgressTest::LongDrop_data()
{
    QTest::addColumn<During>("during");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("measured");
    // A is measured at once, B waits (7 files and 3 folders counted), C would be next.
    QTest::newRow("cancel in the dialog keeps A, measures no C")
        << During::kCancelInDialog << QStringList{u"A"_s} << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("no dialog before the delay")
        << During::kNothingBeforeDelay << QStringList{u"A"_s, u"B"_s, u"C"_s}
        << QStringList{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("the window closing ends the drop")
        << During::kWindowCloses << QStringList{u"A"_s} << QStringList{u"A"_s, u"B"_s};
}

void DropProgressTest::LongDrop()
{
    QFETCH(During, during);
    QFETCH(QStringList, names);
    Gate gate;
    DropSizer::SetMeasureHook(
        [&gate](const std::string& strPath, SizingProgress* pProgress, SizingFailure*) {
            return PathImageSize{gate.Measure(strPath, pProgress), 0, false};
        });
    DropSizer::SetProgressDelay(during == During::kCancelInDialog ? std::chrono::hours(0)
                                                                  : std::chrono::hours(1));
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    BoxRecorder boxes;

    QStringList arrShown;  // what the progress dialog showed
    bool bModal = false;
    bool bDialogBeforeDelay = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!gate.Waiting())
            return;
        auto* pProgress = qobject_cast<CSizingProgressDlg*>(QApplication::activeModalWidget());
        switch (during) {
        case During::kCancelInDialog: {
            if (!pProgress)
                return;
            pProgress->ShowCount();
            for (const QLabel* pLabel : pProgress->findChildren<QLabel*>())
                arrShown << pLabel->text();
            const auto* pCancel = pProgress->findChild<QPushButton*>();
            arrShown << pCancel->text();
            bModal = pProgress->windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(const_cast<QPushButton*>(pCancel), Qt::LeftButton);
            break;
        }
        case During::kNothingBeforeDelay:
            bDialogBeforeDelay = pProgress != nullptr;
            gate.Open();
            break;
        case During::kWindowCloses:
            dlg.close();
            break;
        }
        watch.stop();
    });
    watch.start();
    Drop(&dlg, {QUrl::fromLocalFile(QStringLiteral("/gate/A")),
                QUrl::fromLocalFile(QStringLiteral("/gate/B")),
                QUrl::fromLocalFile(QStringLiteral("/gate/C"))});
    DropSizer::SetMeasureHook(nullptr);
    DropSizer::SetProgressDelay(std::chrono::milliseconds(500));

    QCOMPARE(Column(&dlg, 0), names);
    QStringList arrMeasured;
    for (const QString& strName : QStringList(gate.arrMeasured))
        arrMeasured << strName.mid(6);
    QTEST(arrMeasured, "measured");
    QVERIFY(boxes.Texts().isEmpty());  // a cancel is no failure
    QVERIFY(dlg.findChildren<CSizingProgressDlg*>().isEmpty());
    CheckTotals(dlg);
    if (during == During::kCancelInDialog) {
        QCOMPARE(arrShown,
                 (QStringList{u"ファイルのサイズを調べています。"_s,
                              u"調べたファイル: 7 個、フォルダ: 3 個"_s, u"キャンセル"_s}));
        QVERIFY(bModal);
    }
    QVERIFY(!bDialogBeforeDelay);
}

// A fails, B is long enough for the progress dialog, C fails: one box for A and C, shown once the
// measuring is over and its dialog gone, not over the dialog while B is measured.
void DropProgressTest::FailuresAreToldOnceTheDropHasEnded()
{
    Gate gate;
    DropSizer::SetMeasureHook(
        [&gate](const std::string& strPath, SizingProgress* pProgress, SizingFailure* pFailure) {
            const std::uint32_t dw = gate.Measure(strPath, pProgress);
            if (strPath == "/gate/B")
                return PathImageSize{dw, dw, false};
            *pFailure = SizingFailure{strPath, SizingError::kSystem, ENOENT};
            return PathImageSize{};
        });
    DropSizer::SetProgressDelay(std::chrono::hours(0));
    CMainDlg dlg;
    ShowAndActivate(&dlg);
    QStringList arrDetails;
    int nDialogsUnderBoxes = 0;
    SetMessageBoxDetailHook(
        [&](const QString&, const QString&, const QString& strDetail, unsigned) {
            arrDetails << strDetail;
            nDialogsUnderBoxes += int(dlg.findChildren<CSizingProgressDlg*>().size());
            return kIdOk;
        });
    bool bDialogShown = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!gate.Waiting())
            return;
        bDialogShown =
            qobject_cast<CSizingProgressDlg*>(QApplication::activeModalWidget()) != nullptr;
        if (!bDialogShown)
            return;
        gate.Open();
        watch.stop();
    });
    watch.start();
    Drop(&dlg, {QUrl::fromLocalFile(QStringLiteral("/gate/A")),
                QUrl::fromLocalFile(QStringLiteral("/gate/B")),
                QUrl::fromLocalFile(QStringLiteral("/gate/C"))});
    SetMessageBoxDetailHook(nullptr);
    DropSizer::SetMeasureHook(nullptr);
    DropSizer::SetProgressDelay(std::chrono::milliseconds(500));

    QVERIFY(bDialogShown);
    QCOMPARE(arrDetails, QStringList{u"/gate/A\n/gate/C"_s});
    QCOMPARE(nDialogsUnderBoxes, 0);
    QCOMPARE(Column(&dlg, 0), QStringList{u"B"_s});
}

BRIMLO_TEST_MAIN(DropProgressTest)
#include "drop_progress_test.moc"
