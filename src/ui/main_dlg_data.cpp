// The data list: rows from drops (and from files chosen in a dialog, as a drop), dummy items and
// the test items, their deletion, the totals beside the list, and its sorting by name or size.
#include <QFile>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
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
#include "ui/platform/file_dialog.h"
#include "ui/platform/message_box.h"
#include "ui/platform/path_icon.h"
#include "ui/platform/translated_text.h"
#include "ui/size_dlg.h"

namespace {

constexpr UiText kTextDummyName = BRIMLO_TEXT("CMainDlg", "ダミーデータ");
// Files in without a pointing device; each chooser is captioned with its command.
constexpr UiText kTextAddFiles = BRIMLO_TEXT("CMainDlg", "ファイルを追加...");
constexpr UiText kTextAddFolder = BRIMLO_TEXT("CMainDlg", "フォルダを追加...");

QString CaptionOf(const UiText& command)
{
    QString str = Tr(command);
    return str.endsWith(QStringLiteral("...")) ? str.chopped(3) : str;
}

// Paths of a drop left out, by why: one box says it for the whole drop, naming them one a line
// in its detail.
constexpr UiText kTextLeftOutEmpty =
    BRIMLO_TEXT("CMainDlg", "データのない項目（空のファイルや空のフォルダ）は登録しませんでした。");

QString PathLines(const std::vector<std::string>& arrPaths)
{
    QStringList arrLines;
    for (const std::string& strPath : arrPaths)
        arrLines << QFile::decodeName(QByteArray::fromStdString(strPath));
    return arrLines.join(u'\n');
}

// The box keeps its one text; which files or folders failed follow as its detail, and why on
// standard error, so that one broken file among many can be found.
void ReportRegisterFailed(const std::vector<SizingFailure>& arrFailures)
{
    std::vector<std::string> arrPaths;
    for (const SizingFailure& failure : arrFailures) {
        if (failure.strPath.empty())
            continue;  // a URL that names no local file
        std::fprintf(stderr, "%s: %s\n", failure.strPath.c_str(), SizingErrorText(failure).c_str());
        arrPaths.push_back(failure.strPath);
    }
    ShowMessageBox(Tr(kTextRegisterFailed), kMbOk | kMbIconWarning, PathLines(arrPaths));
}

}  // namespace

// Adds one row and returns it so that the caller can attach more to it, as OnDropFiles does with
// the image size. It leaves m_dwDataTotal and the fields beside the list alone: each caller adds
// the sectors itself and then calls ShowDataTotal and ShowDataCount. A null pszPath makes a row
// without a file, which DetailImageItems later refuses to put into an image.
QTreeWidgetItem* CMainDlg::InsertDataRow(int nIndex, const QIcon& hIcon, const QString& strName,
                                         std::uint32_t dwSector, const QByteArray* pszPath)
{
    // Every row adds its own icon entry, dummy rows too, because the index also identifies the
    // row: FindDataRowOfDetail looks for the data row by this number.
    const int nImage = m_imageList.Add(hIcon);
    QTreeWidgetItem* pItem = NewDataRow(nImage, m_imageList.At(nImage), strName, dwSector,
                                        pszPath ? *pszPath : QByteArray());
    // The index may lie past the end when earlier paths of a drop gave no row. With 5 rows and a
    // first path that failed, the second asks for index 6 and is put at 5.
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
    std::vector<SizingFailure> arrFailures;
    std::vector<std::string> arrEmpty;
    {
        DropSizer sizer(this);  // its progress dialog is gone before the boxes show
        for (int i = 0; i < arrPaths.size(); ++i) {
            const QByteArray& strPath = arrPaths[i];
            SizingFailure failure;
            std::optional<PathImageSize> s = PathImageSize();  // a URL that names no local file
            if (!strPath.isEmpty())
                s = sizer.MeasurePath(strPath.toStdString(), &failure);
            if (!s)
                break;               // cancelled: the rows added so far stay
            if (s->dwSector == 0) {  // no data: no item (a search would add it to any result)
                arrEmpty.push_back(strPath.toStdString());
                continue;
            }
            if (s->dwSector == kUnitsFailed) {
                arrFailures.push_back(std::move(failure));
                continue;
            }
            const QString strName = QString::fromStdString(DataNameOfPath(strPath.toStdString()));
            SetDataRowImageSize(InsertDataRow(k0 + i, PathIcon(QFile::decodeName(strPath)), strName,
                                              s->dwSector, &strPath),
                                *s);
            m_dwDataTotal += s->dwSector;
        }
    }
    m_nDataSort = 0;
    ShowDataTotal();
    ShowDataCount();
    if (!arrFailures.empty())
        ReportRegisterFailed(arrFailures);
    if (!arrEmpty.empty())
        ShowMessageBox(Tr(kTextLeftOutEmpty), kMbOk | kMbIconInformation, PathLines(arrEmpty));
}

void CMainDlg::OnButton1()
{
    // Eight rows of 10 down to 3 sectors, which add 52 to the total.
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
    if (dlg.exec() != QDialog::Accepted || dlg.m_dwSector == 0)
        return;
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
            if (m_listData->topLevelItem(i)->isSelected())
                arrRows.push_back(i);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return;
    }
    if (arrRows.empty())
        return;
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
    ShowDetailMark();
}

void CMainDlg::OnKeyDownData(int nKey)
{
    if (nKey == Qt::Key_Delete)
        OnDeleteData();
    if (nKey == Qt::Key_Insert)
        OnAddFiles();
}

void CMainDlg::OnRClickData(const QPoint& ptGlobal)
{
    TrackPopupMenu(this,
                   {{tr("削除"), kIdcDeleteData},
                    {Tr(kTextAddFiles), kIdmAddFiles},
                    {Tr(kTextAddFolder), kIdmAddFolder},
                    PlanMenuItem()},
                   ptGlobal);
}

// The chosen files or folder are added as the same paths dropped on the window would be.
void CMainDlg::OnAddFiles()
{
    const QStringList arrFiles = GetOpenFileNames(this, CaptionOf(kTextAddFiles));
    QList<QByteArray> arrPaths;
    for (const QString& strFile : arrFiles)
        arrPaths << QFile::encodeName(strFile);
    if (!arrPaths.isEmpty())
        OnDropFiles(arrPaths);
}

void CMainDlg::OnAddFolder()
{
    const QString strFolder = GetExistingDirectory(this, CaptionOf(kTextAddFolder));
    if (!strFolder.isEmpty())
        OnDropFiles({QFile::encodeName(strFolder)});
}

void CMainDlg::OnColumnClickData(int nColumn)
{
    if (m_listData->topLevelItemCount() < 2)
        return;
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
