// The control numbers of the program's dialogs, each with its name. The numbers are the
// controls' identities (GetDlgItem finds a control by its number, a menu item sends its number as
// a command), and they stand here alone: every handler reads a control by its name.
#pragma once

// The main window (dialog 102), in template order.
enum : int {
    kIdcTarget = 1024,                // the target chooser
    kIdcEditTarget = 1039,            // "編集(&E)"
    kIdcAddTarget = 1036,             // "追加(&A)"
    kIdcDeleteTarget = 1038,          // "削除(&D)"
    kIdcMByte = 1025,                 // target size in MByte
    kIdcByte = 1026,                  // target size in bytes
    kIdcSector = 1027,                // target size in sectors: what a search reads
    kIdcData = 1005,                  // the data list
    kIdcDataCount = 1011,             // number of data rows
    kIdcDataMByte = 1023,             // data total in MByte
    kIdcDataByte = 1031,              // data total in bytes
    kIdcDummy = 1019,                 // "ダミー(&U)"
    kIdcDeleteData = 1010,            // "削除(&K)", also the data list's menu item
    kIdcDeleteAllData = 1009,         // "全削除(&V)"
    kIdcForceSelected = 1018,         // only results that contain the selected data
    kIdcLimit = 1013,                 // limit the number of results
    kIdcLimitCount = 1014,            // the result limit
    kIdcSearch = 1001,                // "検索(&F)", "中断" while a search runs
    kIdcResult = 1006,                // the result list
    kIdcResultCount = 1004,           // number of results shown
    kIdcSortMergeBucket = 1015,       // sort family: merge and bucket
    kIdcSortQuick = 1016,             // sort family: quick
    kIdcExtract = 1017,               // "抽出(&H)"
    kIdcExclude = 1020,               // "除外(&Y)"
    kIdcRestrict = 1029,              // "制限(&G)", hidden, no action
    kIdcContinue = 1030,              // filters work on the results shown
    kIdcUndo = 1021,                  // "戻す(&Z)"
    kIdcDetail = 1007,                // the details list
    kIdcDetailCount = 1022,           // number of items of the shown result
    kIdcDetailMByte = 1034,           // shown result's total in MByte
    kIdcDetailByte = 1035,            // shown result's total in bytes
    kIdcRemoveDetailFromData = 1032,  // "削除(&J)", also a details menu item
    kIdcSelectDetailInData = 1033,    // "選択(U)", also a details menu item
    kIdcStatus = 1012,                // "検索中", or the last elapsed time
    kIdcButton1 = 1008,               // hidden default button: the Enter key's eight test rows
    kIdcButton2 = 1028,               // hidden, does nothing
};

// Controls of the main window beyond the template, numbered after its own.
enum : int {
    kIdcMedia = 1040,       // "媒体...": targets of real media and of a blank disc in a drive
    kIdcFilesystem = 1041,  // searches count the filesystem of an ISO image
    kIdcImageSize = 1042,   // the shown combination's exact image size, in sectors
    kIdcImageRoom = 1043,   // what the target leaves beside that image
    kIdcWrite = 1044,       // "書き込み...": the shown combination to an image file or a disc
    kIdcDetailEarlier = 1046,  // marks a details combination of an earlier run, data or target
};

// The commands every dialog has: its OK and Cancel buttons (Escape and the close box).
enum : int {
    kIdcOk = 1,
    kIdcCancel = 2,
};

// Commands that only a menu sends.
enum : int {
    kIdmAboutBox = 16,           // the window menu's about item; the platform's own are below 16
    kIdmSelectAllDetail = 2000,  // the details list's "全選択"
    kIdmShowBestFill = 2001,     // the result list's menu and Ctrl+B: the best fill in the details
    kIdmPlanDiscs = 2002,        // the data list's menu: a plan over several discs
    kIdmStopOverview = 2003,     // the result list's menu: stops the search's count and best fill
    kIdmAddFiles = 2004,         // the data list's menu and Insert: files chosen in a dialog
    kIdmAddFolder = 2005,        // the data list's menu: a folder chosen in a dialog
    kIdmMediumFirst = 2100,      // the real media's menu: medium k is kIdmMediumFirst + k
    kIdmDriveDisc = 2120,        // the real media's menu: the blank disc in a drive
    kIdmWriteImageFile = 2130,   // the write menu: an ISO image file
    kIdmWriteDisc = 2131,        // the write menu: a disc in a drive
    kIdmWriteAllImageFiles = 2132,  // the write menu: every disc of the plan to image files
    kIdmWriteAllDiscs = 2133,       // the write menu: every disc of the plan onto discs in turn
    kIdmSaveCatalogue = 2134,       // the write menu: the plan's list of files
};

// The name-and-size dialog (dialog 132).
enum : int {
    kIdcSizeName = 1026,
    kIdcSizeMByte = 1024,
    kIdcSizeByte = 1023,
    kIdcSizeSector = 1025,
};

// The drive dialog of a write to a disc.
enum : int {
    kIdcDriveChoice = 1001,  // the drives found
    kIdcDriveMedium = 1002,  // what the chosen drive holds
};
