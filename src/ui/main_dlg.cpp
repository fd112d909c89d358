#include "ui/main_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include "search/search_globals.h"
#include "ui/about_dlg.h"
#include "ui/app_icons.h"
#include "ui/dialog_commands.h"

namespace {
// The platform's window commands offered with the about item.
constexpr int kScMinimize = 0xF020;
constexpr int kScClose = 0xF060;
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
}

CMainDlg::~CMainDlg()
{
    // A dialog that was never ended (the application quit under it) still shuts down.
    if (m_bInitialised && !m_bDestroyed) OnDestroy();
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
    // 1001 Search: OnSearch.
    // 1008 Button1 (also Enter): OnButton1.
    // 1006 result list, cell texts: the result model.
    // 1010 delete data: OnDeleteData.
    // 1009 delete all data: OnDeleteAllData.
    // 1006 result list, item changed: OnItemChangedResult.
    // 1005 data list, column click: OnColumnClickData.
    // 1006 result list, column click: OnColumnClickResult.
    // 1017 extract: OnExtract.
    // 1019 dummy: OnDummy.
    // 1024 target chooser, selection ended: OnSelEndOkTarget.
    connect(m_sizeFields.pByte, &CSizeEdit::killFocus, this, &CMainDlg::OnKillFocusByte);
    connect(m_sizeFields.pMByte, &CSizeEdit::killFocus, this, &CMainDlg::OnKillFocusMByte);
    connect(m_sizeFields.pSector, &CSizeEdit::killFocus, this, &CMainDlg::OnKillFocusSector);
    // A left click on the window's surface: mousePressEvent -> OnLButtonDown.
    connect(m_btnButton2, &QPushButton::clicked, this, &CMainDlg::OnButton2);
    // 1020 exclude: OnExclude.
    // 1021 undo: OnUndo.
    // 1005 data list, key down: OnKeyDownData.
    // 1005 data list, right click: OnRClickData.
    // 1032 remove the details' items from the data: OnRemoveDetailFromData.
    connect(m_listDetail, &QWidget::customContextMenuRequested, this, &CMainDlg::OnRClickDetail);
    // 1033 select the details' items in the data: OnSelectDetailInData.
    // Dropped files: OnDropFiles.
    setAcceptDrops(true);  // TEMPORARY, with main_dlg_tmp_drop.cpp
    connect(m_listDetail, &CItemList::beginDrag, this, &CMainDlg::OnBeginDragDetail);
    // 1036 add target: OnAddTarget.
    // The window's end: done() and the destructor -> OnDestroy.
    // 1039 edit target: OnEditTarget.
    // 1038 delete target: OnDeleteTarget.
    connect(m_listDetail, &CItemList::keyDown, this, &CMainDlg::OnKeyDownDetail);
    // The one-second timer: OnTimer.
    connect(CommandAction(this, kIdSelectAllDetail), &QAction::triggered, this,
            &CMainDlg::OnSelectAllDetail);
    // The search's end: OnSearchEnd.
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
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
    // The targets and the options are loaded from the settings file here.
    m_comboTarget->setFocus();
    return true;
}

void CMainDlg::OnDestroy()
{
    m_bDestroyed = true;
    // The worker must be done with the result store before the store is freed. It reads the
    // abort flag before every candidate, so it ends soon.
    if (m_hWorker.IsHeld()) {
        g_bAbort.store(1);
        while (!m_hWorker.WaitForEnd(1000)) {
        }
        m_hWorker.Release();
    }
    ClearResults();
    // The targets and the options are saved to the settings file here.
}

void CMainDlg::done(int nResult)
{
    if (m_bInitialised && !m_bDestroyed) OnDestroy();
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
    if (!m_bInitialised) OnInitDialog();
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
    QDialog::keyPressEvent(pEvent);
}

void CMainDlg::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) OnLButtonDown();
    QDialog::mousePressEvent(pEvent);
}

// The window's own surface stands in for the system menu, which this platform does not offer
// to applications.
void CMainDlg::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QWidget* pChild = childAt(pEvent->pos());
    if (pChild && !qobject_cast<QLabel*>(pChild)) return;
    QMenu menu(this);
    QAction* pMinimize = menu.addAction(QStringLiteral("最小化(&N)"));
    QAction* pClose = menu.addAction(QStringLiteral("閉じる(&C)"));
    menu.addSeparator();
    QAction* pAbout = menu.addAction(QStringLiteral("Brimloのバージョン情報(&A)..."));
    QAction* pChosen = menu.exec(pEvent->globalPos());
    if (pChosen == pAbout)
        OnSysCommand(kIdmAboutBox);
    else if (pChosen == pMinimize)
        OnSysCommand(kScMinimize);
    else if (pChosen == pClose)
        OnSysCommand(kScClose);
}
