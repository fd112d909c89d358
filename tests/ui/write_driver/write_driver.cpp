// A generic Qt plugin that a test loads into the built program (QT_QPA_GENERIC_PLUGINS), so that
// the program itself can be signalled in the middle of a write: it drives the window as a user
// would. Once the paths the program was started with are all in the data list, it searches for the
// target $BRIMLO_DRIVE_TARGET, shows the best fill, chooses "ISOイメージファイルを作成" and
// answers the save dialog with $BRIMLO_DRIVE_IMAGE. It knows the window only by its control ids
// and command names, as a user knows it by its labels.
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The control ids and commands of the main window that a user goes through.
const QString kSearch = QStringLiteral("1001");
const QString kData = QStringLiteral("1005");
const QString kDetail = QStringLiteral("1007");
const QString kSector = QStringLiteral("1027");
const QString kShowBestFill = QStringLiteral("command-2001");
const QString kWriteImageFile = QStringLiteral("command-2130");

class CWriteDriver : public QObject {
public:
    CWriteDriver()
    {
        connect(&m_timer, &QTimer::timeout, this, &CWriteDriver::OnTick);
        m_timer.start(20);
    }

private:
    // Every step is taken from the loop, as a click comes, never from the tick itself: a tick
    // that waited in a dialog's loop would be the last (a timer does not fire while its slot runs).
    void OnTick()
    {
        QWidget* pMain = nullptr;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (pWidget->isVisible() && pWidget->findChild<QPushButton*>(kSearch))
                pMain = pWidget;
        }
        if (!pMain)
            return;
        QWidget* pModal = QApplication::activeModalWidget();  // over the window, which runs modal
        if (pModal == pMain)
            pModal = nullptr;
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            // Nothing on the way to the write asks anything: the test fails at once, saying why.
            std::fprintf(stderr, "write driver: a box came: %s\n", qPrintable(pBox->text()));
            std::_Exit(3);
        }
        switch (m_nStep) {
        case 0: {  // the $BRIMLO_DRIVE_ROWS start paths sized and listed
            auto* pData = pMain->findChild<QTreeWidget*>(kData);
            if (pModal || !pData ||
                pData->topLevelItemCount() < qEnvironmentVariableIntValue("BRIMLO_DRIVE_ROWS"))
                return;
            pMain->findChild<QLineEdit*>(kSector)->setText(
                QString::fromLocal8Bit(qgetenv("BRIMLO_DRIVE_TARGET")));
            QTimer::singleShot(0, pMain->findChild<QPushButton*>(kSearch), &QPushButton::click);
            m_nStep = 1;
            return;
        }
        case 1: {  // the search ended and its best fill is shown
            auto* pDetail = pMain->findChild<QTreeWidget*>(kDetail);
            if (pModal || !pDetail)
                return;
            if (pDetail->topLevelItemCount() == 0) {
                QTimer::singleShot(0, Command(pMain, kShowBestFill), &QAction::trigger);
                return;
            }
            QTimer::singleShot(0, Command(pMain, kWriteImageFile), &QAction::trigger);
            m_nStep = 2;
            return;
        }
        case 2: {
            auto* pSave = qobject_cast<QFileDialog*>(pModal);
            if (!pSave)
                return;
            pSave->selectFile(QString::fromLocal8Bit(qgetenv("BRIMLO_DRIVE_IMAGE")));
            static_cast<QDialog*>(pSave)->accept();  // the file dialog's own check runs
            m_timer.stop();
            return;
        }
        }
    }

    static QAction* Command(QWidget* pMain, const QString& strName)
    {
        return pMain->findChild<QAction*>(strName, Qt::FindDirectChildrenOnly);
    }

    QTimer m_timer;
    int m_nStep = 0;
};

}  // namespace

class CWriteDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "write_driver.json")
public:
    QObject* create(const QString&, const QString&) override { return new CWriteDriver; }
};

#include "write_driver.moc"
