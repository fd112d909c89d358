// The controls of the main window, in template order (the tab order), placed in dialog units.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "ui/dialog_template.h"
#include "ui/main_dlg.h"
#include "ui/report_header.h"
#include "ui/result_list.h"

namespace {
using Align = DialogTemplate::Align;
}  // namespace

void CMainDlg::CreateControls()
{
    DialogTemplate t(this, 445, 364);

    t.Label(kNoId, QStringLiteral("目的(&T)"), 5, 6, 23, 9);
    m_comboTarget = t.ComboList(1024, 30, 4, 81, 274);
    t.Button(1039, QStringLiteral("編集(&E)"), 115, 4, 32, 14);
    t.Button(1036, QStringLiteral("追加(&A)"), 151, 4, 32, 14);
    t.Button(1038, QStringLiteral("削除(&D)"), 187, 4, 32, 14);
    t.Label(kNoId, QStringLiteral("&MByte"), 31, 24, 20, 8);
    m_sizeFields.pMByte = t.SizeEdit(1025, 5, 22, 24, 12);
    t.Label(kNoId, QStringLiteral("&Byte"), 105, 24, 15, 8);
    m_sizeFields.pByte = t.SizeEdit(1026, 53, 22, 50, 12);
    t.Label(kNoId, QStringLiteral("&Sector"), 164, 24, 20, 8);
    m_sizeFields.pSector = t.SizeEdit(1027, 122, 22, 40, 12);

    t.Label(kNoId, QStringLiteral("データ(&O)"), 6, 45, 29, 8);
    m_listData = new QTreeWidget(this);
    t.Place(m_listData, 1005, 5, 58, 214, 254);
    t.Label(1011, QString(), 36, 43, 20, 11, Align::kCenter, true);
    t.Label(kNoId, QStringLiteral("合計"), 91, 45, 15, 8);
    t.Label(1023, QString(), 108, 43, 24, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("MByte"), 134, 45, 20, 8);
    t.Label(1031, QString(), 157, 43, 44, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("Byte"), 203, 45, 15, 8);
    t.Button(1019, QStringLiteral("ダミー(&U)"), 5, 315, 40, 14);
    t.Button(1010, QStringLiteral("削除(&K)"), 136, 315, 40, 14);
    t.Button(1009, QStringLiteral("全削除(&V)"), 180, 315, 40, 14);
    t.CheckBox(1018, QStringLiteral("選択データを含む結果のみ(&C)"), 75, 333, 102, 10);
    t.CheckBox(1013, QStringLiteral("結果数を制限(&L)"), 75, 348, 58, 10);
    t.Edit(1014, 136, 347, 40, 12, Align::kRight);
    m_btnSearch = t.Button(1001, QStringLiteral("検索(&F)"), 180, 346, 40, 14);

    t.Label(kNoId, QStringLiteral("結果(&R)"), 226, 5, 24, 8);
    m_listResult = new CResultList(this);
    m_listResult->setHorizontalHeader(new CReportHeader(m_listResult));
    t.Place(m_listResult, 1006, 225, 17, 214, 148);
    t.Label(1004, QString(), 252, 3, 44, 11, Align::kCenter, true);
    t.Label(kNoId, QStringLiteral("ソート"), 305, 4, 17, 11);
    t.Radio(1015, QStringLiteral("マージ＆バケット(&P)"), 325, 4, 69, 11);
    t.Radio(1016, QStringLiteral("クィック(&Q)"), 396, 4, 40, 11);
    t.Button(1017, QStringLiteral("抽出(&H)"), 225, 169, 40, 14);
    t.Button(1020, QStringLiteral("除外(&Y)"), 269, 169, 40, 14);
    t.Button(1029, QStringLiteral("制限(&G)"), 313, 169, 37, 14)->hide();
    t.CheckBox(1030, QStringLiteral("処理を継続する(&N)"), 226, 187, 71, 10);
    t.Button(1021, QStringLiteral("戻す(&Z)"), 399, 169, 40, 14);

    t.Label(kNoId, QStringLiteral("詳細(&I)"), 226, 205, 21, 8);
    m_listDetail = new CItemList(this);
    t.Place(m_listDetail, 1007, 225, 218, 214, 107);
    t.Label(1022, QString(), 250, 203, 20, 11, Align::kCenter, true);
    t.Label(kNoId, QStringLiteral("合計"), 311, 205, 15, 8);
    t.Label(1034, QString(), 328, 203, 24, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("MByte"), 354, 205, 20, 8);
    t.Label(1035, QString(), 377, 203, 44, 11, Align::kRight, true);
    t.Label(kNoId, QStringLiteral("Byte"), 423, 205, 15, 8);
    t.Label(kNoId, QStringLiteral("詳細をデータから"), 301, 331, 52, 8);
    t.Button(1032, QStringLiteral("削除(&J)"), 355, 328, 40, 14);
    t.Button(1033, QStringLiteral("選択(U)"), 399, 328, 40, 14);
    t.Label(1012, QString(), 225, 347, 47, 11, Align::kCenter, true);
    m_btnExit = t.Button(1, QStringLiteral("終了(&X)"), 399, 345, 40, 14);
    m_btnCancel = t.Button(2, QStringLiteral("ｷｬﾝｾﾙ"), 356, 345, 40, 14);
    m_btnCancel->hide();
    m_btnButton1 = t.Button(1008, QStringLiteral("Button1"), 234, 329, 50, 14);
    m_btnButton1->setFocusPolicy(Qt::NoFocus);
    m_btnButton1->setDefault(true);
    m_btnButton1->hide();
    m_btnButton2 = t.Button(1028, QStringLiteral("Button2"), 278, 346, 50, 14);
    m_btnButton2->hide();
    t.Finish();
}
