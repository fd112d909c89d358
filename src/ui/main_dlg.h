// The main window: the one dialog the program runs. It holds the controls and the state of
// every subsystem, and routes each control's signal to its handler. The handlers are thin: they
// read the controls, call the core, and write the controls. Their implementation is split by
// subsystem: start-up, routing and the window's own events here and in main_dlg.cpp, the
// controls in main_dlg_layout.cpp, the lists in main_dlg_lists.cpp, the size fields in
// main_dlg_sizes.cpp, the details list's own actions in main_dlg_details.cpp.
#pragma once

#include <chrono>
#include <cstdint>

#include <QDialog>
#include <QIcon>

#include "search/item_table.h"
#include "search/search_worker.h"
#include "ui/image_list.h"
#include "ui/item_list.h"
#include "ui/size_fields.h"

class QComboBox;
class QKeyEvent;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTreeWidget;

class CMainDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMainDlg(QWidget* pParent = nullptr);
    ~CMainDlg() override;

    // The system command that opens the about box; the platform's own are below 16.
    static constexpr int kIdmAboutBox = 16;

    void done(int nResult) override;

    // Bound controls.
    QComboBox* m_comboTarget = nullptr;   // 1024
    QTreeWidget* m_listData = nullptr;    // 1005
    QTableView* m_listResult = nullptr;   // 1006
    CItemList* m_listDetail = nullptr;    // 1007
    ImageList m_imageList;

    int m_nDataSort = 0;
    std::uint32_t m_dwDataTotal = 0;
    // The targets, the result view with its sorts and filters, join here with their subsystems.
    ItemTable m_itemTable;  // m_records, m_pOrder, m_pMergeTmp of the last search
    SearchWorker m_hWorker;
    std::chrono::steady_clock::time_point m_liStart;
    QIcon m_hDummyIcon;

    // The details list: commands, and the drag out. Each details row keeps its item's image
    // index in Qt::UserRole of column 0 and its full path in column 4.
    static constexpr int kIdRemoveDetailFromData = 1032;
    static constexpr int kIdSelectDetailInData = 1033;
    static constexpr int kIdSelectAllDetail = 2000;  // a menu-only command
    bool m_bDragging = false;  // a drag out runs: the window refuses dropped files meanwhile

protected:
    bool OnInitDialog();
    void OnDestroy();
    void OnSysCommand(int nID);
    void OnLButtonDown();
    void OnButton2();
    void OnHelpKey();
    void OnKillFocusByte();
    void OnKillFocusMByte();
    void OnKillFocusSector();
    void OnRClickDetail(const QPoint& ptPos);
    void OnKeyDownDetail(const QKeyEvent* pEvent);
    void OnSelectAllDetail();
    void OnBeginDragDetail();

    void showEvent(QShowEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    // TEMPORARY (main_dlg_tmp_drop.cpp): a stand-in for the data list's drop handler.
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void CreateControls();  // the template, in tab order
    void MessageMap();      // every control's signal to its handler, in one place
    void InitLists();       // columns, looks and the image list of the three lists

    SizeFieldGroup m_sizeFields;
    QPushButton* m_btnSearch = nullptr;   // 1001
    QPushButton* m_btnButton1 = nullptr;  // 1008, the default button: the Enter key
    QPushButton* m_btnButton2 = nullptr;  // 1028
    QPushButton* m_btnExit = nullptr;     // 1 (OK)
    QPushButton* m_btnCancel = nullptr;   // 2
    // The result list's columns, on a model without rows until the result model arrives.
    QStandardItemModel* m_pResultColumns = nullptr;
    bool m_bInitialised = false;
    bool m_bDestroyed = false;
};
