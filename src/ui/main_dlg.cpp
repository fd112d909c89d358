#include "ui/main_dlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>

#include <utility>

#include "image/media_table.h"
#include "search/search_globals.h"
#include "ui/about_dlg.h"
#include "ui/app_icons.h"
#include "ui/app_link.h"
#include "ui/app_settings.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/drop_target.h"
#include "ui/platform/list_events.h"
#include "ui/result_list.h"
#include "ui/result_model.h"

namespace {
// The platform's window commands offered with the about item.
constexpr int kScMinimize = 0xF020;
constexpr int kScClose = 0xF060;

QPushButton* DlgButton(const QWidget* pDialog, int nId)
{
    return qobject_cast<QPushButton*>(GetDlgItem(pDialog, nId));
}
}  // namespace

CMainDlg::CMainDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_liStart(std::chrono::steady_clock::now())
{
    setWindowTitle(QStringLiteral("Brimlo"));
    setSizeGripEnabled(false);
    CreateControls();
    MessageMap();
    m_pImageProbe = std::make_unique<ImageSizeProbe>(
        nullptr, [this](const ImageResult& result) { OnImageSizeEnd(result); });
}

CMainDlg::~CMainDlg()
{
    // A dialog that was never ended (the application quit under it) still shuts down.
    if (m_bInitialised && !m_bDestroyed)
        OnDestroy();
    // A window destroyed while shown hides in the base class's destructor, and the field with
    // the focus would then report to a handler of this object, which is gone by then.
    DisconnectSizeFields(m_sizeFields, this);
}

// The routing table, in the order of the table it implements. Handlers that belong to other
// subsystems join at their place as those subsystems arrive.
void CMainDlg::MessageMap()
{
    // The window menu: the context menu of the window's surface, and F1 (see OnSysCommand).
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &CMainDlg::OnHelpKey);
    connect(m_btnSearch, &QPushButton::clicked, this, &CMainDlg::OnSearch);
    connect(m_btnButton1, &QPushButton::clicked, this, &CMainDlg::OnButton1);
    // The result list, cell texts: the result model, asked for each cell as it is drawn.
    m_pResultModel = new CResultModel(m_view, m_itemTable, m_sizeFields.pSector, this);
    m_listResult->setModel(m_pResultModel);
    connect(DlgButton(this, kIdcDeleteData), &QPushButton::clicked, this, &CMainDlg::OnDeleteData);
    connect(DlgButton(this, kIdcDeleteAllData), &QPushButton::clicked, this,
            &CMainDlg::OnDeleteAllData);
    connect(m_listResult->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMainDlg::OnItemChangedResult);
    connect(m_listResult->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CMainDlg::OnItemChangedResult);
    m_pDataEvents = new CListEvents(m_listData);
    connect(m_pDataEvents, &CListEvents::columnClick, this, &CMainDlg::OnColumnClickData);
    connect(m_listResult->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CMainDlg::OnColumnClickResult);
    connect(DlgButton(this, kIdcExtract), &QPushButton::clicked, this, &CMainDlg::OnExtract);
    connect(DlgButton(this, kIdcDummy), &QPushButton::clicked, this, &CMainDlg::OnDummy);
    connect(m_comboTarget, &QComboBox::activated, this, &CMainDlg::OnSelEndOkTarget);
    connect(m_sizeFields.pByte, &CSizeEdit::killFocus, this, &CMainDlg::OnKillFocusByte);
    connect(m_sizeFields.pMByte, &CSizeEdit::killFocus, this, &CMainDlg::OnKillFocusMByte);
    connect(m_sizeFields.pSector, &CSizeEdit::killFocus, this, &CMainDlg::OnKillFocusSector);
    // A left click on the window's surface: mousePressEvent -> OnLButtonDown.
    connect(m_btnButton2, &QPushButton::clicked, this, &CMainDlg::OnButton2);
    connect(DlgButton(this, kIdcExclude), &QPushButton::clicked, this, &CMainDlg::OnExclude);
    connect(DlgButton(this, kIdcUndo), &QPushButton::clicked, this, &CMainDlg::OnUndo);
    connect(m_pDataEvents, &CListEvents::keyDown, this, &CMainDlg::OnKeyDownData);
    connect(m_pDataEvents, &CListEvents::rightClick, this, &CMainDlg::OnRClickData);
    connect(DlgButton(this, kIdcRemoveDetailFromData), &QPushButton::clicked, this,
            &CMainDlg::OnRemoveDetailFromData);
    connect(m_listDetail, &QWidget::customContextMenuRequested, this, &CMainDlg::OnRClickDetail);
    connect(DlgButton(this, kIdcSelectDetailInData), &QPushButton::clicked, this,
            &CMainDlg::OnSelectDetailInData);
    m_pDropTarget = new CDropTarget(this);
    connect(m_pDropTarget, &CDropTarget::filesDropped, this, &CMainDlg::OnDropFiles);
    connect(m_listDetail, &CItemList::beginDrag, this, &CMainDlg::OnBeginDragDetail);
    connect(DlgButton(this, kIdcAddTarget), &QPushButton::clicked, this, &CMainDlg::OnAddTarget);
    // The window's end: done() and the destructor -> OnDestroy.
    connect(DlgButton(this, kIdcEditTarget), &QPushButton::clicked, this, &CMainDlg::OnEditTarget);
    connect(DlgButton(this, kIdcDeleteTarget), &QPushButton::clicked, this,
            &CMainDlg::OnDeleteTarget);
    connect(m_listDetail, &CItemList::keyDown, this, &CMainDlg::OnKeyDownDetail);
    connect(&m_timer, &QTimer::timeout, this, &CMainDlg::OnTimer);
    connect(CommandAction(this, kIdmSelectAllDetail), &QAction::triggered, this,
            &CMainDlg::OnSelectAllDetail);
    // The best fill, the overview's stop and the plan over several discs: the result list's and
    // the data list's context menus, Ctrl+B, and the background job's progress.
    m_listResult->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_listResult, &QWidget::customContextMenuRequested, this, &CMainDlg::OnRClickResult);
    connect(CommandAction(this, kIdmShowBestFill), &QAction::triggered, this,
            &CMainDlg::OnShowBestFill);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this), &QShortcut::activated, this,
            &CMainDlg::OnShowBestFill);
    connect(CommandAction(this, kIdmStopOverview), &QAction::triggered, this,
            &CMainDlg::OnStopOverview);
    connect(CommandAction(this, kIdmPlanDiscs), &QAction::triggered, this, &CMainDlg::OnPlanDiscs);
    // Files in without a pointing device: the data list's menu, and Insert in the list.
    connect(CommandAction(this, kIdmAddFiles), &QAction::triggered, this, &CMainDlg::OnAddFiles);
    connect(CommandAction(this, kIdmAddFolder), &QAction::triggered, this, &CMainDlg::OnAddFolder);
    connect(&m_jobTimer, &QTimer::timeout, this, &CMainDlg::OnJobTimer);
    connect(&m_sortTimer, &QTimer::timeout, this, &CMainDlg::OnSortTimer);
    // Real media, and writing the details' combination: the buttons, the target chooser's
    // context menu, and the menus' commands (the media's as one range).
    connect(DlgButton(this, kIdcMedia), &QPushButton::clicked, this, &CMainDlg::OnMediaButton);
    connect(m_sizeFields.pSector, &QLineEdit::textChanged, this, &CMainDlg::ShowDetailMark);
    m_comboTarget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_comboTarget, &QWidget::customContextMenuRequested, this, &CMainDlg::OnRClickTarget);
    for (int k = 0; k < static_cast<int>(kMediaCount); ++k)
        connect(CommandAction(this, kIdmMediumFirst + k), &QAction::triggered, this,
                &CMainDlg::OnMediumCommand);
    connect(CommandAction(this, kIdmDriveDisc), &QAction::triggered, this,
            &CMainDlg::OnAddDriveDisc);
    connect(DlgButton(this, kIdcWrite), &QPushButton::clicked, this, &CMainDlg::OnWriteButton);
    connect(CommandAction(this, kIdmWriteImageFile), &QAction::triggered, this,
            &CMainDlg::OnWriteImageFile);
    connect(CommandAction(this, kIdmWriteDisc), &QAction::triggered, this, &CMainDlg::OnWriteDisc);
    connect(CommandAction(this, kIdmWriteAllImageFiles), &QAction::triggered, this,
            &CMainDlg::OnWriteAllImageFiles);
    connect(CommandAction(this, kIdmWriteAllDiscs), &QAction::triggered, this,
            &CMainDlg::OnWriteAllDiscs);
    connect(CommandAction(this, kIdmSaveCatalogue), &QAction::triggered, this,
            &CMainDlg::OnSaveCatalogue);
    // The search's end: OnSearchEnd, queued by the worker's last act (see OnSearch).
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // SIGTERM, SIGINT and SIGHUP: the close box, as the application object reports them.
    if (AppLink* pApp = GetAppLink())
        pApp->WatchEndSignals(this, [this] { OnEndSignal(); });
}

bool CMainDlg::OnInitDialog()
{
    m_bInitialised = true;
    setWindowIcon(ProgramIcon());
    m_hDummyIcon = DummyIcon();
    m_imageList.RemoveAll();
    InitLists();
    g_nFound.store(0, std::memory_order_relaxed);
    m_nDataSort = 0;
    m_dwDataTotal = 0;
    ClearResults();
    BeginAppSettings();
    // Memory that ran out while the targets loaded leaves the options unset.
    if (LoadTargets())
        LoadOptions();
    m_comboTarget->setFocus();
    return true;
}

void CMainDlg::OnDestroy()
{
    m_bDestroyed = true;
    m_timer.stop();
    // The worker must be done with the result store before the store is freed. It reads the
    // abort flag before every candidate, so it ends soon.
    if (m_hWorker.IsHeld()) {
        g_bAbort.store(1);
        while (!m_hWorker.WaitForEnd(1000)) {
        }
        m_hWorker.Release();
    }
    StopJob();
    StopSort();
    // Nothing may reach the records through the view once they are freed.
    m_pResultModel->BeginViewChange();
    m_view.EmptyView();
    ClearResults();
    m_pResultModel->EndViewChange();
    m_pImageProbe.reset();  // an image still being measured is no longer wanted
    SaveTargets();
    SaveOptions();
    EndAppSettings();
}

void CMainDlg::done(int nResult)
{
    if (m_bInitialised && !m_bDestroyed)
        OnDestroy();
    QDialog::done(nResult);
}

void CMainDlg::OnSysCommand(int nID)
{
    if ((nID & 0xFFF0) == kIdmAboutBox) {
        CAboutDlg dlgAbout(this);
        dlgAbout.exec();
    } else if (nID == kScMinimize) {
        showMinimized();
    } else if (nID == kScClose) {
        close();
    }
}

// A nested dialog, box or menu closes first, as its own close box closes it; the window follows
// once that one's loop has returned, so no handler goes on under a window already shut down.
void CMainDlg::OnEndSignal()
{
    QWidget* pNested = QApplication::activePopupWidget();
    if (!pNested)
        pNested = QApplication::activeModalWidget();
    if (pNested && pNested != this) {
        pNested->close();
        // A dialog that only asks its work to stop closes when the work has returned.
        QTimer::singleShot(pNested->isVisible() ? 100 : 0, this, &CMainDlg::OnEndSignal);
        return;
    }
    // A nested loop whose dialog has just closed has not returned yet: its handler may still
    // open a box (a write's outcome), which nobody would close once the window had gone.
    const int nOwnLevel = m_nShownLoopLevel + (testAttribute(Qt::WA_ShowModal) ? 1 : 0);
    if (QThread::currentThread()->loopLevel() > nOwnLevel) {
        QTimer::singleShot(100, this, &CMainDlg::OnEndSignal);
        return;
    }
    if (!m_bDestroyed)
        close();
}

void CMainDlg::OnHelpKey()
{
    OnSysCommand(kIdmAboutBox);
}

void CMainDlg::OnLButtonDown()
{
    m_btnSearch->setFocus(Qt::MouseFocusReason);
}

void CMainDlg::OnButton2() {}

void CMainDlg::showEvent(QShowEvent* pEvent)
{
    if (!m_bInitialised) {
        m_nShownLoopLevel = QThread::currentThread()->loopLevel();  // exec's own loop not yet begun
        OnInitDialog();
        // Once the window is up, so that the sizing's progress and its boxes stand over it.
        if (!m_arrStartPaths.isEmpty())
            QTimer::singleShot(0, this,
                               [this] { OnDropFiles(std::exchange(m_arrStartPaths, {})); });
    }
    QDialog::showEvent(pEvent);
}

void CMainDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // A push button with the focus takes Enter itself; Enter anywhere else is the default
    // button's command. The focus stays, so a size field is not converted.
    const bool bPlain =
        pEvent->modifiers() == Qt::NoModifier ||
        (pEvent->modifiers() == Qt::KeypadModifier && pEvent->key() == Qt::Key_Enter);
    if (bPlain && (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)) {
        m_btnButton1->click();
        return;
    }
    // Esc stops a running sort or filter and drops those waiting; the window stays.
    if (bPlain && pEvent->key() == Qt::Key_Escape && IsViewBusy()) {
        CancelViewSteps();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CMainDlg::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown();
    QDialog::mousePressEvent(pEvent);
}

// The window's own surface stands in for the system menu, which this platform does not offer
// to applications.
void CMainDlg::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QWidget* pChild = childAt(pEvent->pos());
    if (pChild && !qobject_cast<QLabel*>(pChild))
        return;
    QMenu menu(this);
    QAction* pMinimize = menu.addAction(tr("最小化(&N)"));
    QAction* pClose = menu.addAction(tr("閉じる(&C)"));
    menu.addSeparator();
    QAction* pAbout = menu.addAction(tr("Brimloのバージョン情報(&A)..."));
    QAction* pChosen = menu.exec(pEvent->globalPos());
    if (pChosen == pAbout)
        OnSysCommand(kIdmAboutBox);
    else if (pChosen == pMinimize)
        OnSysCommand(kScMinimize);
    else if (pChosen == pClose)
        OnSysCommand(kScClose);
}
