// Searches that count the filesystem of an ISO image (the check box kIdcFilesystem): each data row
// takes its charge in the image, the target loses the image's fixed part, and the listed search's
// totals are the sizes its charges give each combination's image, fixed part included, so that
// "差" is what the target leaves at least. The details pane then shows the exact size of the
// shown combination's image, found by xorriso on a thread of its own, and what the target leaves
// beside it.
#include <set>

#include <QFile>
#include <QLabel>
#include <QTreeWidget>

#include "data/image_charge.h"
#include "ui/data_rows.h"
#include "ui/image_texts.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/message_box.h"

namespace {

const QString kTextMeasuring = QStringLiteral("計算中");
const QString kTextNoSize = QStringLiteral("-");
const QString kTextNothingToWrite =
    QStringLiteral("書き込む組み合わせがありません。結果を選んで詳細に表示してください。");
const QString kTextSizeFailed = QStringLiteral("イメージの大きさを求められませんでした。");

// A tip reads text that looks like markup as rich text; xorriso's message may name a file.
QString PlainTip(const QString& strText)
{
    return QStringLiteral("<p style='white-space:pre'>") + strText.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace

std::uint64_t CMainDlg::ChargeSearchRows(std::vector<DataRecord>* pRows,
                                         std::uint32_t dwTarget) const
{
    std::uint64_t liTotal = 0;
    for (std::size_t i = 0; i < pRows->size(); ++i) {
        const PathImageSize size = DataRowImageSize(m_listData->topLevelItem(static_cast<int>(i)));
        DataRecord& rec = (*pRows)[i];
        rec.dwSector = ImageSearchSize(size.dwImage, size.bFolder, dwTarget);
        liTotal += rec.dwSector;
    }
    return liTotal;
}

std::uint32_t CMainDlg::ListedTotalShift() const
{
    return m_bListedFilesystem ? kImageFixedSectors : 0;
}

// The details pane's items with their paths; false (told in a box when bTell) when there are none
// or a row stands for no file, or two items would take one name at the image's top.
bool CMainDlg::DetailImageItems(std::vector<ImageItem>* pItems, bool bTell) const
{
    if (m_listDetail->topLevelItemCount() == 0) {
        if (bTell) ShowMessageBox(kTextNothingToWrite, kMbOk);
        return false;
    }
    std::vector<std::string> arrPaths;
    for (int i = 0; i < m_listDetail->topLevelItemCount(); ++i) {
        const QString strPath = m_listDetail->topLevelItem(i)->text(4);
        if (strPath.isEmpty()) {
            if (bTell) ShowMessageBox(QString::fromUtf8(kTextRowsWithoutPath), kMbOk);
            return false;
        }
        arrPaths.push_back(QFile::encodeName(strPath).toStdString());
    }
    *pItems = ImageItemsOfPaths(arrPaths);
    std::set<std::string> setNames;
    for (const ImageItem& item : *pItems) {
        if (!setNames.insert(item.strName).second) {
            if (bTell) ShowMessageBox(QString::fromUtf8(kTextSameNames), kMbOk);
            return false;
        }
    }
    return true;
}

void CMainDlg::ShowImageSize()
{
    if (!m_pImageProbe) return;
    m_pImageProbe->Forget();
    auto* pSize = qobject_cast<QLabel*>(GetDlgItem(this, kIdcImageSize));
    auto* pRoom = qobject_cast<QLabel*>(GetDlgItem(this, kIdcImageRoom));
    pSize->setToolTip(QString());
    pRoom->clear();
    if (!m_bListedFilesystem || m_listDetail->topLevelItemCount() == 0) {
        pSize->clear();
        return;
    }
    std::vector<ImageItem> arrItems;
    bool bNoPath = false;
    for (int i = 0; i < m_listDetail->topLevelItemCount(); ++i)
        bNoPath = bNoPath || m_listDetail->topLevelItem(i)->text(4).isEmpty();
    if (bNoPath || !DetailImageItems(&arrItems, false)) {
        pSize->setText(kTextNoSize);
        pSize->setToolTip(PlainTip(QString::fromUtf8(bNoPath ? kTextRowsWithoutPath : kTextSameNames)));
        return;
    }
    pSize->setText(kTextMeasuring);
    m_pImageProbe->Request(std::move(arrItems));
}

void CMainDlg::OnImageSizeEnd(const ImageResult& result)
{
    auto* pSize = qobject_cast<QLabel*>(GetDlgItem(this, kIdcImageSize));
    if (result.eStatus != ImageStatus::kOk) {
        pSize->setText(kTextNoSize);
        pSize->setToolTip(PlainTip(result.eStatus == ImageStatus::kNoXorriso
                                       ? QString::fromUtf8(kTextNoXorriso)
                                       : kTextSizeFailed + QStringLiteral("\n") +
                                             QString::fromStdString(result.strMessage)));
        return;
    }
    pSize->setText(QString::number(result.liSectors));
    const long long liRoom =
        static_cast<long long>(m_dwListedTarget) - static_cast<long long>(result.liSectors);
    SetDlgItemText(this, kIdcImageRoom, QString::number(liRoom));
}
