// Searches that count the filesystem of an ISO image (the check box kIdcFilesystem): each data row
// takes its charge in the image, the target loses the image's fixed part, and the listed search's
// totals are the sizes its charges give each combination's image, fixed part included, so that
// "差" is what the target leaves at least. The details pane then shows the exact size of the
// shown combination's image, found by xorriso on a thread of its own, and what the target leaves
// beside it.
#include <set>

#include <QLabel>
#include <QTreeWidget>

#include "data/image_charge.h"
#include "ui/data_rows.h"
#include "ui/image_texts.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/dlg_item.h"
#include "ui/platform/label_tips.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

namespace {

// Counting the filesystem, a target no larger than the image's fixed part leaves nothing.
constexpr UiText kTextTargetBelowImage =
    BRIMLO_TEXT("CMainDlg", "目標がイメージの固定部分（%1 セクタ）以下です。");
constexpr UiText kTextMeasuring = BRIMLO_TEXT("CMainDlg", "計算中");
const QString kTextNoSize = QStringLiteral("-");
constexpr UiText kTextNothingToWrite =
    BRIMLO_TEXT("CMainDlg", "書き込む組み合わせがありません。結果を選んで詳細に表示してください。");
constexpr UiText kTextSizeFailed =
    BRIMLO_TEXT("CMainDlg", "イメージの大きさを求められませんでした。");

}  // namespace

CMainDlg::ListingSizes CMainDlg::ListingSizesOf(std::uint32_t dwField) const
{
    ListingSizes sizes;
    sizes.arrRows = ReadDataRows(m_listData);
    sizes.dwField = dwField;
    sizes.bFilesystem = IsDlgButtonChecked(this, kIdcFilesystem);
    if (!sizes.bFilesystem) {
        sizes.dwTarget = dwField;
        sizes.liTotal = m_dwDataTotal;
        return sizes;
    }
    sizes.dwTarget = ImageSearchTarget(dwField);
    for (std::size_t i = 0; i < sizes.arrRows.size(); ++i) {
        const PathImageSize size = DataRowImageSize(m_listData->topLevelItem(static_cast<int>(i)));
        DataRecord& rec = sizes.arrRows[i];
        rec.dwSector = ImageSearchSize(size.dwImage, size.bFolder, sizes.dwTarget);
        sizes.liTotal += rec.dwSector;
    }
    return sizes;
}

void CMainDlg::ShowTargetBelowImage() const
{
    ShowMessageBox(Tr(kTextTargetBelowImage).arg(kImageFixedSectors), kMbOk);
}

std::uint32_t CMainDlg::ListedTotalShift() const
{
    return m_bListedFilesystem ? kImageFixedSectors : 0;
}

// The items of the combination the details pane shows, with their paths; false (told in a box
// when bTell) when it shows none, when a row stands for no file, or when two items would take one
// name at the image's top.
bool CMainDlg::DetailImageItems(std::vector<ImageItem>* pItems, bool bTell) const
{
    return ContentImageItems(m_detailShown, pItems, bTell);
}

bool CMainDlg::ContentImageItems(const DetailContent& content, std::vector<ImageItem>* pItems,
                                 bool bTell) const
{
    const std::vector<DataRecord>& arrShown = content.arrItems;
    if (arrShown.empty()) {
        if (bTell)
            ShowMessageBox(Tr(kTextNothingToWrite), kMbOk);
        return false;
    }
    std::vector<std::string> arrPaths;
    for (const DataRecord& rec : arrShown) {
        if (rec.strPath.empty()) {
            if (bTell)
                ShowMessageBox(Tr(kTextRowsWithoutPath), kMbOk);
            return false;
        }
        arrPaths.push_back(rec.strPath);
    }
    *pItems = ImageItemsOfPaths(arrPaths);
    // A piece of a split folder stands below the folder's own name.
    if (content.arrImageNames.size() == pItems->size())
        for (std::size_t i = 0; i < pItems->size(); ++i)
            (*pItems)[i].strName = content.arrImageNames[i];
    std::set<std::string> setNames;
    for (const ImageItem& item : *pItems) {
        if (!setNames.insert(item.strName).second) {
            if (bTell)
                ShowMessageBox(Tr(kTextSameNames), kMbOk);
            return false;
        }
    }
    return true;
}

void CMainDlg::ShowImageSize()
{
    if (!m_pImageProbe)
        return;
    m_pImageProbe->Forget();
    m_liDetailImage = 0;
    auto* pSize = qobject_cast<QLabel*>(GetDlgItem(this, kIdcImageSize));
    auto* pRoom = qobject_cast<QLabel*>(GetDlgItem(this, kIdcImageRoom));
    pSize->setToolTip(QString());
    pRoom->clear();
    if (!m_bListedFilesystem || m_detailShown.arrItems.empty()) {
        pSize->clear();
        return;
    }
    std::vector<ImageItem> arrItems;
    if (!DetailImageItems(&arrItems, false)) {
        bool bNoPath = false;
        for (const DataRecord& rec : m_detailShown.arrItems)
            bNoPath = bNoPath || rec.strPath.empty();
        pSize->setText(kTextNoSize);
        pSize->setToolTip(PlainTipText(Tr(bNoPath ? kTextRowsWithoutPath : kTextSameNames)));
        return;
    }
    pSize->setText(Tr(kTextMeasuring));
    m_pImageProbe->Request(std::move(arrItems));
}

void CMainDlg::OnImageSizeEnd(const ImageResult& result)
{
    auto* pSize = qobject_cast<QLabel*>(GetDlgItem(this, kIdcImageSize));
    if (result.eStatus != ImageStatus::kOk) {
        pSize->setText(kTextNoSize);
        pSize->setToolTip(PlainTipText(result.eStatus == ImageStatus::kNoXorriso
                                           ? Tr(kTextNoXorriso)
                                           : Tr(kTextSizeFailed) + QStringLiteral("\n") +
                                                 QString::fromStdString(result.strMessage)));
        return;
    }
    pSize->setText(QString::number(result.liSectors));
    m_liDetailImage = result.liSectors;
    ShowDetailMark();
}
