// The main window: the one dialog the program runs. It holds the controls and the state of
// every subsystem, and routes each control's signal to its handler. The handlers are thin: they
// read the controls, call the core, and write the controls. Their implementation is split by
// subsystem into files main_dlg_*.cpp named after what they hold; start-up, routing and the
// window's own events are in main_dlg.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTimer>

#include "image/image_writer.h"
#include "plan/tree_plan.h"
#include "results/click_sort.h"
#include "results/detail_content.h"
#include "results/owned_records.h"
#include "results/result_view.h"
#include "results/view_filter.h"
#include "results/run_notes.h"
#include "search/background_job.h"
#include "search/item_table.h"
#include "search/search_worker.h"
#include "settings/target_list.h"
#include "ui/control_ids.h"
#include "ui/image_size_probe.h"
#include "ui/job_slot.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/image_list.h"
#include "ui/platform/item_list.h"
#include "ui/size_fields.h"

class CDropTarget;
class CListEvents;
class CResultList;
class CResultModel;
struct DriveScan;
struct MenuItem;
class QComboBox;
class QKeyEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CMainDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMainDlg(QWidget* pParent = nullptr);
    ~CMainDlg() override;

    void done(int nResult) override;
    // Paths added as a drop once the window shows (the program's arguments).
    void AddPathsAtStart(const QList<QByteArray>& arrPaths) { m_arrStartPaths = arrPaths; }

    enum class JobKind { kNone, kOverview, kPlan };
    enum class ListedKind { kSearch, kPlan };  // what the result list lists

    // Test seams, public because they are set before a dialog exists: how long an abort waits
    // for the worker (5000 ms) and the count's interval (1000 ms), so that a test shortens them
    // instead of waiting them out; the rows from which a header click, a filter or Undo runs
    // beside the window (kBackgroundRows), when its progress shows, and a hook that may hold its
    // thread until the job is stopped; the background job's priority, raised by the tests so that a
    // busy machine cannot starve it.
    static int s_nAbortWaitMs;
    static int s_nCountTimerMs;
    static std::size_t s_nBackgroundSortRows;
    static constexpr std::size_t kBackgroundRows = std::size_t(1) << 17;
    static int s_nSortShowMs;
    static void (*s_pfnSortStart)(const WorkControl& control);
    static JobPriority s_eJobPriority;

    // What the tests read, and the state a test sets up without the window's commands.
    QComboBox* TargetCombo() const { return m_comboTarget; }
    QTreeWidget* DataList() const { return m_listData; }
    CResultList* ResultList() const { return m_listResult; }
    CItemList* DetailList() const { return m_listDetail; }
    CDropTarget* DropTarget() const { return m_pDropTarget; }
    ImageList& Images() { return m_imageList; }
    const ImageList& Images() const { return m_imageList; }
    const QIcon& DummyRowIcon() const { return m_hDummyIcon; }
    int DataSort() const { return m_nDataSort; }
    void SetDataSort(int nSort) { m_nDataSort = nSort; }
    std::uint64_t DataTotal() const { return m_dwDataTotal; }
    void SetDataTotal(std::uint64_t dwTotal) { m_dwDataTotal = dwTotal; }
    TargetList& Targets() { return m_targets; }
    ItemTable& Items() { return m_itemTable; }
    SearchWorker& Worker() { return m_hWorker; }
    bool IsCounting() const { return m_timer.isActive(); }
    ResultView& View() { return m_view; }
    const ResultView& View() const { return m_view; }
    // A sort, a filter or Undo runs beside the window, or waits for the one running.
    bool IsSorting() const { return IsViewBusy(); }
    const DetailContent& DetailShown() const { return m_detailShown; }
    bool IsJobRunning() const { return m_job.IsRunning(); }
    JobKind Job() const { return m_eJob; }
    ListedKind Listed() const { return m_eListed; }
    void OnJobTimer();  // public so that a test shows the progress without waiting a second

private:
    // Bound controls.
    QComboBox* m_comboTarget = nullptr;   // kIdcTarget
    QTreeWidget* m_listData = nullptr;    // kIdcData
    CResultList* m_listResult = nullptr;  // kIdcResult
    CItemList* m_listDetail = nullptr;    // kIdcDetail
    ImageList m_imageList;

    int m_nDataSort = 0;
    std::uint64_t m_dwDataTotal = 0;  // 64 bits: a list may pass 2^32 sectors
    // The targets, the result view with its sorts and filters, join here with their subsystems.
    // Targets (main_dlg_targets.cpp) and the options kept with them (main_dlg_options.cpp).
    TargetList m_targets;  // m_arrTargets, parallel to the entries of m_comboTarget
    void OnSelEndOkTarget();
    void OnAddTarget();
    void OnEditTarget();
    void OnDeleteTarget();
    bool LoadTargets();  // false: memory ran out, and the rest of the start is skipped
    void SaveTargets();
    void LoadOptions();
    void SaveOptions();
    bool m_bFilesystemStored = false;  // the settings file holds the filesystem option
    ItemTable m_itemTable;             // m_records, m_pOrder, m_pMergeTmp of the last search
    SearchWorker m_hWorker;
    std::chrono::steady_clock::time_point m_liStart;
    QIcon m_hDummyIcon;

    // Search run control, the result list and its details pane, sorting and the filters.
    ResultView m_view;  // m_arrView, m_nViewCount, m_bReverse, m_nResultSort, ...
    QTimer m_timer;     // the one-second count while a search runs
    CResultModel* m_pResultModel = nullptr;
    int m_nSearchSerial = 0;  // tags each search's end, so that a stale end is dropped
    void OnSearch();
    void OnTimer();
    void OnSearchEnd(int nSerial);
    void OnItemChangedResult();
    void OnColumnClickResult(int nColumn);
    void OnExtract();
    void OnExclude();
    void OnUndo();
    void FilterResults(bool bExtract);  // Extract (true) or Exclude
    QString ElapsedText() const;        // milliseconds since m_liStart, written with "%f"
    void ShowSearchButton();            // "中断" while a search or a plan runs, else "検索"
    bool m_bSearchedOnce = false;       // a search has ended: the button has lost its mnemonic
    QString m_strSearchTemplate;        // the button's text in the template

    // Header clicks, Extract, Exclude and Undo of a large view run beside the window, for views
    // (or, from all results, sources) of s_nBackgroundSortRows rows or more (main_dlg_sort.cpp).
    // The view stays shown until the new one takes its place. One runs at a time: what is pressed
    // meanwhile waits, and runs in press order on the view the one before leaves, but a click
    // during a sort with no filter waiting takes the sort's place (the sort stops, the click runs
    // on the view as it was). Esc stops the running one and drops those waiting.
    struct ViewStep {
        enum class Kind { kClick, kExtract, kExclude };
        Kind eKind = Kind::kClick;
        int nColumn = 0;  // a click's
        SortFamily eFamily = SortFamily::kMergeBucket;
        std::vector<int> arrImages;  // a filter's selected images, as at its press
        bool bChain = false;         // and its "処理を継続する"
    };
    void PressViewStep(ViewStep step);  // at once, or behind the running one
    void DoViewStep(const ViewStep& step);
    void ClickResultColumn(int nColumn, SortFamily eFamily);
    void FilterView(bool bExtract, const std::vector<int>& arrImages, bool bChain);
    void UndoView();                            // after StopSort: Undo waits for nothing
    void ShowFilteredView(ViewStatus eStatus);  // the count field, and a failure's box
    void StartViewJob(std::unique_ptr<ClickSort> pSort, std::unique_ptr<ViewFilter> pFilter,
                      std::size_t nRows);
    void OnSortEnd(int nSerial);
    void OnSortTimer();
    void StopSort();         // before anything replaces the view or frees its records: waits
    void CancelViewSteps();  // Esc: returns at once, the running one ends soon
    void TakeSortEnd();
    void EndSortShown();
    bool IsViewBusy() const { return m_pSort || m_pFilter || !m_arrViewSteps.empty(); }
    std::unique_ptr<ClickSort> m_pSort;     // the running sort; its thread fills its scratch
    std::unique_ptr<ViewFilter> m_pFilter;  // or the running filter or Undo
    std::deque<ViewStep> m_arrViewSteps;    // pressed meanwhile, first pressed first
    int m_nSortSerial = 0;
    QTimer m_sortTimer;
    QString m_strStatusBefore;  // the status field's text, back when a sort is stopped
    std::optional<CBusyCursor> m_sortCursor;
    BackgroundJob m_sortJob{JobPriority::kNormal};

    // What the details pane shows, and showing it (main_dlg_results.cpp).
    DetailContent m_detailShown;
    void ShowDetails(DetailContent content);

    // The window's background job: the whole picture of the listed search, or a plan over several
    // discs; one at a time, each end tagged with the job's serial so that a stale one is dropped.
    JobSlot<SearchOverview> m_overviewSlot;  // before m_job: the job's thread writes them
    JobSlot<DiscPlan> m_planSlot;
    BackgroundJob m_job{s_eJobPriority};
    JobKind m_eJob = JobKind::kNone;
    int m_nJobSerial = 0;
    QTimer m_jobTimer;      // the job's progress in the result count field's tip, once a second
    QString m_strJobName;   // the progress's text, before the share done
    QString m_strProgress;  // the progress text last shown
    ListedKind m_eListed = ListedKind::kSearch;
    SearchFacts m_searchFacts{};  // the listed search's end, once m_bSearchEnded
    bool m_bSearchEnded = false;
    SearchOverview m_overview;  // the listed search's whole picture, once m_bOverviewEnded
    bool m_bOverviewEnded = false;
    OwnedRecords m_planRecords;  // the listed plan's discs, shown in the view
    // The listed plan (once m_bPlanListed), with its items and their paths by search position.
    DiscPlan m_plan;
    bool m_bPlanListed = false;
    std::vector<TreeItem> m_arrPlanItems;
    std::vector<std::string> m_arrPlanPaths;
    bool m_bPlanImage = false;  // its sizes are image charges
    bool CancelJob();  // true when a job was running: it stops soon and its end still comes
    void DropJob();    // cancels, and its end will find nothing to do
    void StopJob();    // drops it and waits: for the window's end
    bool TakeJobEnd(int nSerial);  // false for a stale end; else the job is over
    void StartJobProgress(const QString& strName);
    void EndJobProgress();
    void SetRunNote(const QString& strNote);  // the result count field's tip
    void ForgetListedRun();  // a search or a plan starts: what the list listed is gone
    // The rows and the target a search or a plan takes: with the filesystem counted, the rows'
    // charges and the Sector field less the image's fixed part (main_dlg_image.cpp).
    struct ListingSizes {
        std::vector<DataRecord> arrRows;
        std::uint32_t dwTarget = 0;  // for the item table
        std::uint64_t liTotal = 0;   // of the rows' sizes
        bool bFilesystem = false;
        std::uint32_t dwField = 0;  // the Sector field
    };
    ListingSizes ListingSizesOf(std::uint32_t dwField) const;
    void ShowTargetBelowImage() const;
    BuildResult StartListing(ListedKind eKind, const ListingSizes& sizes);  // and the snapshot
    void StartSearchOverview(int nForced);
    bool m_bOverviewRoom = true;  // the memory of this search leaves room for its overview
    void OnOverviewEnd(int nSerial);
    void OnListedSearchEnd();
    void ShowSearchNote();
    bool HasBestFill() const;
    void OnShowBestFill();
    void OnRClickResult(const QPoint& ptPos);
    bool CanStopOverview() const;
    void OnStopOverview();
    MenuItem PlanMenuItem() const;
    void OnPlanDiscs();
    void OnPlanEnd(int nSerial);
    std::shared_ptr<TreeSource> NewPlanSource() const;  // the listed plan's folders on disk
    bool HasListedPlan() const;
    DetailContent PlanDiscDetails(int nDisc) const;

    // The details list: commands, and the drag out. Each details row keeps its item's image
    // index in Qt::UserRole of column 0 and its full path in column 4.
    // Takes the files dropped on the window; it refuses them while a drag out runs.
    CDropTarget* m_pDropTarget = nullptr;

    bool OnInitDialog();
    void OnDestroy();
    void OnSysCommand(int nID);
    void OnEndSignal();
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

    // The data list (main_dlg_data.cpp).
    QTreeWidgetItem* InsertDataRow(int nIndex, const QIcon& hIcon, const QString& strName,
                                   std::uint32_t dwSector, const QByteArray* pszPath);
    void ShowDataTotal();
    void ShowDataCount();  // field kIdcDataCount
    void OnDropFiles(const QList<QByteArray>& arrPaths);
    void OnAddFiles();
    void OnAddFolder();
    void OnButton1();
    void OnDummy();
    void OnDeleteData();
    void OnDeleteAllData();
    void OnKeyDownData(int nKey);
    void OnRClickData(const QPoint& ptGlobal);
    void OnColumnClickData(int nColumn);
    CListEvents* m_pDataEvents = nullptr;
    int m_nDataGeneration = 0;      // advanced by deleting all data rows (numbering restarts)
    int m_nSnapshotGeneration = 0;  // the generation the search snapshot was taken in

    // The details' items in the data list (main_dlg_detail_actions.cpp).
    void OnRemoveDetailFromData();
    void OnSelectDetailInData();
    QTreeWidgetItem* FindDataRowOfDetail(int nDetail) const;  // null: none, or another generation

    // Discs that burn: targets of real media (main_dlg_media.cpp), searches that count the
    // filesystem of an ISO image with the shown combination's exact image size
    // (main_dlg_image.cpp), and writing that combination to an image file or a disc
    // (main_dlg_write.cpp).
    void OnMediaButton();
    void OnRClickTarget(const QPoint& ptPos);
    void ShowMediaMenu(const QPoint& ptGlobal);
    void OnMediumCommand();  // the range of the real media's commands
    bool AskDrives(DriveScan* pScan);
    bool ChooseDrive(std::string* pstrDrive);
    void OnAddDriveDisc();
    void AddChosenTarget(const QString& strName, std::uint32_t dwSector);
    std::uint32_t ListedTotalShift() const;  // what the listed search's totals add to the charges
    void ShowImageSize();  // of the details pane's combination, when the listed search counted it
    void OnImageSizeEnd(const ImageResult& result);
    bool DetailImageItems(std::vector<ImageItem>* pItems, bool bTell) const;
    bool ContentImageItems(const DetailContent& content, std::vector<ImageItem>* pItems,
                           bool bTell) const;
    void OnWriteButton();
    void OnWriteImageFile();
    void OnWriteDisc();
    // Every disc of the listed plan, and its list of files (main_dlg_write_all.cpp).
    QList<MenuItem> PlanWriteMenuItems() const;
    bool PlanDiscImageItems(std::vector<std::vector<ImageItem>>* pDiscs,
                            std::vector<std::uint64_t>* pSectors) const;
    bool SaveCatalogue(const QString& strFile, std::uint64_t* pliFiles = nullptr);
    void OnWriteAllImageFiles();
    void OnWriteAllDiscs();
    void OnSaveCatalogue();
    bool m_bListedFilesystem = false;    // the listed search counted the filesystem
    std::uint32_t m_dwListedTarget = 0;  // the listed search's target, fixed part included
    std::unique_ptr<ImageSizeProbe> m_pImageProbe;
    // The details pane's combination against what the window shows now (main_dlg_details.cpp).
    int m_nListedRun = 0;                // advanced whenever a search or a plan starts
    int m_nDetailRun = 0;                // m_nListedRun when the pane's combination was shown
    std::uint32_t m_dwDetailTarget = 0;  // the target its run was for, fixed part included
    bool m_bDetailFilesystem = false;    // its run counted the filesystem
    std::uint64_t m_liDetailImage = 0;   // its exact image size, 0 until measured
    std::uint32_t ShownTarget() const;   // the Sector field now
    bool IsDetailEarlier() const;        // of an earlier run, data-list generation or target
    void ShowDetailMark();               // the mark and the room against the target shown now

    void showEvent(QShowEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

    void CreateControls();  // the template, in tab order
    void MessageMap();      // every control's signal to its handler, in one place
    void InitLists();       // columns, looks and the image list of the three lists

    SizeFieldGroup m_sizeFields;
    QPushButton* m_btnSearch = nullptr;   // kIdcSearch
    QPushButton* m_btnButton1 = nullptr;  // kIdcButton1, the default button: the Enter key
    QPushButton* m_btnButton2 = nullptr;  // kIdcButton2
    QPushButton* m_btnExit = nullptr;     // kIdcOk
    QPushButton* m_btnCancel = nullptr;   // kIdcCancel
    bool m_bInitialised = false;
    bool m_bDestroyed = false;
    int m_nShownLoopLevel = 0;  // the thread's loop level when the window was first shown
    QList<QByteArray> m_arrStartPaths;
};
