// The data list: rows from drops, dummy items and the test items, their deletion, the totals
// beside the list, and its sorting by name or size.
#include <QFile>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "data/data_list_sort.h"
#include "data/path_name.h"
#include "data/path_units.h"
#include "data/size_units.h"
#include "ui/data_rows.h"
#include "ui/drop_sizer.h"
#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/message_box.h"
#include "ui/platform/path_icon.h"
#include "ui/platform/translated_text.h"
#include "ui/size_dlg.h"

namespace {

constexpr UiText kTextDummyName = BRIMLO_TEXT("CMainDlg", "ダミーデータ");

// The box keeps its one text; which file or folder failed, and why, follow as its detail and on
// standard error, so that one broken link among many files can be found.
void ReportRegisterFailed(const SizingFailure& failure)
{
    if (!failure.strPath.empty())
        std::fprintf(stderr, "%s: %s\n", failure.strPath.c_str(),
                     SizingErrorText(failure).c_str());
    ShowMessageBox(Tr(kTextRegisterFailed), kMbOk | kMbIconWarning,
                   QString::fromStdString(failure.strPath));
}

}  // namespace

QTreeWidgetItem* CMainDlg::InsertDataRow(int nIndex, const QIcon& hIcon, const QString& strName,
                                         std::uint32_t dwSector, const QByteArray* pszPath)
{
    const int nImage = m_imageList.Add(hIcon);
    QTreeWidgetItem* pItem = NewDataRow(nImage, m_imageList.At(nImage), strName, dwSector,
                                        pszPath ? *pszPath : QByteArray());
    m_listData->insertTopLevelItem(std::min(nIndex, m_listData->topLevelItemCount()), pItem);
    return pItem;
}

void CMainDlg::ShowDataTotal()
{
    const std::uint64_t qwBytes = SectorsToBytes(m_dwDataTotal);
    SetDlgItemText(this, kIdcDataByte, QString::number(qwBytes));
    SetDlgItemText(this, kIdcDataMByte, QString::number(BytesToMByte(qwBytes)));
}

void CMainDlg::ShowDataCount()
{
    SetDlgItemText(this, kIdcDataCount, QString::number(m_listData->topLevelItemCount()));
}

void CMainDlg::OnDropFiles(const QList<QByteArray>& arrPaths)
{
    const int k0 = m_listData->topLevelItemCount();
    DropSizer sizer(this);
    for (int i = 0; i < arrPaths.size(); ++i) {
        const QByteArray& strPath = arrPaths[i];
        SizingFailure failure;
        std::optional<PathImageSize> s = PathImageSize();  // a URL that names no local file
        if (!strPath.isEmpty()) s = sizer.MeasurePath(strPath.toStdString(), &failure);
        if (!s) break;  // cancelled: the rows added so far stay
        if (s->dwSector == 0) continue;
        if (s->dwSector == kUnitsFailed) {
            ReportRegisterFailed(failure);
            continue;
        }
        const QString strName = QString::fromStdString(DataNameOfPath(strPath.toStdString()));
        SetDataRowImageSize(
            InsertDataRow(k0 + i, PathIcon(QFile::decodeName(strPath)), strName, s->dwSector, &strPath),
            *s);
        m_dwDataTotal += s->dwSector;
    }
    m_nDataSort = 0;
    ShowDataTotal();
    ShowDataCount();
}

void CMainDlg::OnButton1()
{
    for (std::uint32_t i = 0; i < 8; ++i) {
        InsertDataRow(m_listData->topLevelItemCount(), m_hDummyIcon, Tr(kTextDummyName), 10 - i,
                      nullptr);
        m_dwDataTotal += 10 - i;
    }
    ShowDataTotal();
    ShowDataCount();
    m_nDataSort = 0;
}

void CMainDlg::OnDummy()
{
    CSizeDlg dlg(this);
    dlg.m_strName = Tr(kTextDummyName);
    dlg.m_dwSector = 0;
    if (dlg.exec() != QDialog::Accepted || dlg.m_dwSector == 0) return;
    InsertDataRow(m_listData->topLevelItemCount(), m_hDummyIcon, dlg.m_strName, dlg.m_dwSector,
                  nullptr);
    m_dwDataTotal += dlg.m_dwSector;
    ShowDataTotal();
    ShowDataCount();
    m_nDataSort = 0;
}

void CMainDlg::OnDeleteData()
{
    std::vector<int> arrRows;
    try {
        for (int i = 0; i < m_listData->topLevelItemCount(); ++i)
            if (m_listData->topLevelItem(i)->isSelected()) arrRows.push_back(i);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return;
    }
    if (arrRows.empty()) return;
    // From the highest row down, so the lower indices stay valid.
    for (auto it = arrRows.rbegin(); it != arrRows.rend(); ++it) {
        QTreeWidgetItem* pItem = m_listData->takeTopLevelItem(*it);
        m_dwDataTotal -= DataRowSector(pItem);
        delete pItem;
    }
    ShowDataTotal();
    ShowDataCount();
}

void CMainDlg::OnDeleteAllData()
{
    CancelJob();  // the data it works for is gone
    m_listData->clear();
    m_imageList.RemoveAll();
    ++m_nDataGeneration;
    SetDlgItemText(this, kIdcDataCount, QStringLiteral("0"));
    m_dwDataTotal = 0;
    ShowDataTotal();
}

void CMainDlg::OnKeyDownData(int nKey)
{
    if (nKey == Qt::Key_Delete) OnDeleteData();
}

void CMainDlg::OnRClickData(const QPoint& ptGlobal)
{
    TrackPopupMenu(this, {{tr("削除"), kIdcDeleteData}, PlanMenuItem()}, ptGlobal);
}

void CMainDlg::OnColumnClickData(int nColumn)
{
    if (m_listData->topLevelItemCount() < 2) return;
    std::vector<DataRecord> arrRows;
    try {
        arrRows = ReadDataRows(m_listData);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return;
    }
    m_listData->setUpdatesEnabled(false);
    if (ClickDataListColumn(&arrRows, nColumn, &m_nDataSort))
        WriteDataRows(m_listData, arrRows, m_imageList);
    m_listData->setUpdatesEnabled(true);
}
