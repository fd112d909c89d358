// The controls of the main window, in template order (the tab order), placed in dialog units.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "ui/dialog_texts.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/report_header.h"
#include "ui/platform/translated_text.h"
#include "ui/result_list.h"

namespace {
using Align = DialogTemplate::Align;
}  // namespace

// Makes the child controls in one pass; the order of the calls is the tab order, so a new control
// goes where Tab should reach it, whatever its coordinates. Only controls used often are kept in
// members, the others are found by id through GetDlgItem. InitLists and LoadOptions use these
// controls at once, so this must run before them.
void CMainDlg::CreateControls()
{
    DialogTemplate t(this, 445, 364);

    t.Label(kNoId, tr("目的(&T)"), 5, 6, 23, 9);
    m_comboTarget = t.ComboList(kIdcTarget, 30, 4, 81, 274);
    t.Button(kIdcEditTarget, tr("編集(&E)"), 115, 4, 32, 14);
    t.Button(kIdcAddTarget, tr("追加(&A)"), 151, 4, 32, 14);
    t.Button(kIdcDeleteTarget, tr("削除(&D)"), 187, 4, 32, 14);
    // The label is made before its field although it stands to the right of it (x 31 against 5):
    // in a dialog template a label's access key leads to the control that follows.
    t.Label(kNoId, QStringLiteral("&MByte"), 31, 24, 20, 8);
    m_sizeFields.pMByte = t.SizeEdit(kIdcMByte, 5, 22, 24, 12);
    t.Label(kNoId, QStringLiteral("&Byte"), 105, 24, 15, 8);
    m_sizeFields.pByte = t.SizeEdit(kIdcByte, 53, 22, 50, 12);
    t.Label(kNoId, QStringLiteral("&Sector"), 164, 24, 20, 8);
    m_sizeFields.pSector = t.SizeEdit(kIdcSector, 122, 22, 40, 12);
    t.Button(kIdcMedia, tr("媒体..."), 187, 21, 32, 14);

    t.Label(kNoId, tr("データ(&O)"), 6, 45, 29, 8);
    // Bare at this point: InitLists gives it its header, columns and selection mode.
    m_listData = new QTreeWidget(this);
    t.Place(m_listData, kIdcData, 5, 58, 214, 254);
    t.Label(kIdcDataCount, QString(), 36, 43, 20, 11, Align::kCenter, true);
    t.Label(kNoId, tr("合計"), 91, 45, 15, 8);
    t.Label(kIdcDataMByte, QString(), 108, 43, 24, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("MByte"), 134, 45, 20, 8);
    t.Label(kIdcDataByte, QString(), 157, 43, 44, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("Byte"), 203, 45, 15, 8);
    t.Button(kIdcDummy, tr("ダミー(&U)"), 5, 315, 40, 14);
    t.Button(kIdcDeleteData, tr("削除(&K)"), 136, 315, 40, 14);
    t.Button(kIdcDeleteAllData, tr("全削除(&V)"), 180, 315, 40, 14);
    // LoadOptions casts this control and the limit box to QCheckBox and uses the result unchecked,
    // so their type must stay.
    t.CheckBox(kIdcFilesystem, tr("イメージで計算(&W)"), 5, 333, 68, 10);
    t.CheckBox(kIdcForceSelected, tr("選択データを含む結果のみ(&C)"), 75, 333, 102, 10);
    t.CheckBox(kIdcLimit, tr("結果数を制限(&L)"), 75, 348, 58, 10);
    t.NumberEdit(kIdcLimitCount, 136, 347, 40, 12);
    m_btnSearch = t.Button(kIdcSearch, tr("検索(&F)"), 180, 346, 40, 14);
    // Read back from the button, so it holds the translated caption with its access key as first
    // shown.
    m_strSearchTemplate = m_btnSearch->text();

    t.Label(kNoId, tr("結果(&R)"), 226, 5, 24, 8);
    m_listResult = new CResultList(this);
    // Set here because connections to the header belong to this very object; InitLists later shows
    // it and sets its widths.
    m_listResult->setHorizontalHeader(new CReportHeader(m_listResult));
    t.Place(m_listResult, kIdcResult, 225, 17, 214, 148);
    // The tip of this field carries the job's progress and then the run's note, so a fixed tip set
    // here would be overwritten.
    t.Label(kIdcResultCount, QString(), 252, 3, 44, 11, Align::kCenter, true);
    t.Label(kNoId, tr("ソート"), 305, 4, 17, 11);
    // Radio buttons of one parent exclude each other, so SaveOptions reads this one alone and
    // takes quick sort as its opposite.
    t.Radio(kIdcSortMergeBucket, tr("マージ＆バケット(&P)"), 325, 4, 69, 11);
    t.Radio(kIdcSortQuick, tr("クィック(&Q)"), 396, 4, 40, 11);
    t.Button(kIdcExtract, tr("抽出(&H)"), 225, 169, 40, 14);
    t.Button(kIdcExclude, tr("除外(&Y)"), 269, 169, 40, 14);
    t.Button(kIdcRestrict, tr("制限(&G)"), 313, 169, 37, 14)->hide();
    t.CheckBox(kIdcContinue, tr("処理を継続する(&N)"), 226, 187, 71, 10);
    t.Button(kIdcUndo, tr("戻す(&Z)"), 399, 169, 40, 14);
    t.Label(kNoId, tr("イメージ"), 301, 188, 28, 8);
    t.Label(kIdcImageSize, QString(), 330, 186, 42, 11, Align::kRight, true);
    t.Label(kNoId, tr("残り"), 374, 188, 14, 8);
    t.Label(kIdcImageRoom, QString(), 389, 186, 27, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("Sector"), 418, 188, 21, 8);

    t.Label(kNoId, tr("詳細(&I)"), 226, 205, 21, 8);
    // ShowDetails replaces its rows as a whole; its columns are those of the data list.
    m_listDetail = new CItemList(this);
    t.Place(m_listDetail, kIdcDetail, 225, 218, 214, 107);
    t.Label(kIdcDetailCount, QString(), 250, 203, 20, 11, Align::kCenter, true);
    t.Label(kIdcDetailEarlier, QString(), 273, 205, 36, 8);
    t.Label(kNoId, tr("合計"), 311, 205, 15, 8);
    t.Label(kIdcDetailMByte, QString(), 328, 203, 24, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("MByte"), 354, 205, 20, 8);
    t.Label(kIdcDetailByte, QString(), 377, 203, 44, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("Byte"), 423, 205, 15, 8);
    t.Button(kIdcWrite, tr("書き込み..."), 225, 328, 40, 14);
    t.Label(kNoId, tr("詳細をデータから"), 301, 331, 52, 8);
    t.Button(kIdcRemoveDetailFromData, tr("削除(&J)"), 355, 328, 40, 14);
    // The U has no ampersand and is plain text: Alt+U belongs to the kIdcDummy button.
    t.Button(kIdcSelectDetailInData, tr("選択(U)"), 399, 328, 40, 14);
    t.Label(kIdcStatus, QString(), 225, 347, 47, 11, Align::kCenter, true);
    m_btnExit = t.Button(kIdcOk, tr("終了(&X)"), 399, 345, 40, 14);
    m_btnCancel = t.Button(kIdcCancel, Tr(kTextTemplateCancel), 356, 345, 40, 14);
    m_btnCancel->hide();
    // Spans x 234 to 284 and so lies over the write button (225 to 265); it has to stay hidden.
    m_btnButton1 = t.Button(kIdcButton1, QStringLiteral("Button1"), 234, 329, 50, 14);
    m_btnButton1->setFocusPolicy(Qt::NoFocus);
    // A dialog has one default button at a time, so this keeps the role from Exit, which bears the
    // OK id.
    m_btnButton1->setDefault(true);
    m_btnButton1->hide();
    m_btnButton2 = t.Button(kIdcButton2, QStringLiteral("Button2"), 278, 346, 50, 14);
    m_btnButton2->hide();
    t.Finish();
}
