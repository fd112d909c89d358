// Writing every disc of the listed plan in turn: to ISO image files in a folder chosen once
// (NAME_01.iso, NAME_02.iso, ...), with the plan's list of files (NAME.txt) beside them, or onto
// blank discs in one drive, asking for the next disc before each after the first. One progress
// dialog shows the disc's share and the whole's; every disc is compared with the files once
// written, and the first that fails, differs or is cancelled ends the run. The list of files can
// also be saved on its own.
#include <sstream>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "image/drive_scan.h"
#include "plan/catalogue.h"
#include "settings/file_replace.h"
#include "ui/image_texts.h"
#include "ui/main_dlg.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"
#include "ui/work_progress_dlg.h"
#include "ui/write_outcome.h"

namespace {

constexpr UiText kTextMenuAllFiles =
    BRIMLO_TEXT("CMainDlg", "全ディスクをISOイメージファイルに作成(&A)...");
constexpr UiText kTextMenuAllDiscs = BRIMLO_TEXT("CMainDlg", "全ディスクを順に書き込む(&B)...");
constexpr UiText kTextMenuCatalogue = BRIMLO_TEXT("CMainDlg", "ファイル一覧を保存(&L)...");
constexpr UiText kTextAllCaption = BRIMLO_TEXT(
    "CMainDlg", "ISOイメージファイルの保存（名前にディスクの番号 _01、_02... が付きます）");
constexpr UiText kTextCatalogueCaption = BRIMLO_TEXT("CMainDlg", "ファイル一覧の保存");
constexpr UiText kTextCatalogueFilter = BRIMLO_TEXT("CMainDlg", "ファイル一覧 (*.txt)");
const QString kTextCatalogueName = QStringLiteral("brimlo.txt");
constexpr UiText kTextReplace =
    BRIMLO_TEXT("CMainDlg", "次のファイルは既にあります。置き換えますか？\n%1");
constexpr UiText kTextStepFile =
    BRIMLO_TEXT("CMainDlg", "ISOイメージファイルを作成しています（%1 / %2 枚目）。\n%3");
constexpr UiText kTextStepDisc =
    BRIMLO_TEXT("CMainDlg", "ディスクに書き込んでいます（%1 / %2 枚目）。\n%3");
constexpr UiText kTextNextDisc =
    BRIMLO_TEXT("CMainDlg", "%1 / %2 枚目の空のディスクを %3 に入れて、OK を押してください。");
constexpr UiText kTextAllFilesDone = BRIMLO_TEXT(
    "CMainDlg",
    "ISOイメージファイル %1 "
    "個を作成しました。\nどれもファイルと照合し、違いはありませんでした。\nファイル一覧: %2");
constexpr UiText kTextAllDiscsDone = BRIMLO_TEXT(
    "CMainDlg",
    "ディスク %1 枚に書き込みました。\nどれもファイルと照合し、違いはありませんでした。");
constexpr UiText kTextStoppedAt = BRIMLO_TEXT("CMainDlg", "%1 / %2 枚目: %3");
constexpr UiText kTextStoppedBetween = BRIMLO_TEXT("CMainDlg", "書き込みを中止しました。");
constexpr UiText kTextWrittenBefore = BRIMLO_TEXT("CMainDlg", "%1 枚目までは書き込み済みです。");
constexpr UiText kTextCatalogueFailed =
    BRIMLO_TEXT("CMainDlg", "ファイル一覧を保存できませんでした。\n%1");
constexpr UiText kTextCatalogueSaved =
    BRIMLO_TEXT("CMainDlg", "ファイル一覧を保存しました（%1 ファイル）。");

// One disc to write, and where.
struct DiscWrite {
    const std::vector<ImageItem>* pItems;
    std::uint64_t liSectors;  // its share of the whole
    std::string strTo;        // the image file, or the drive
    QString strShown;         // strTo as the dialog names it
};

// How far a run of writes came: the discs written and compared, and the last write's result
// (none when the user stopped between two discs: at the prompt for the next, or by a cancel).
struct SetOutcome {
    int nDone = 0;
    ImageResult last;
    bool bStoppedBetween = false;
};

// The disc number in a file name, as wide as the last disc's needs but at least two digits.
QString DiscNumber(int nDisc, int nDiscs)
{
    const int nWidth = std::max(2, static_cast<int>(QString::number(nDiscs).size()));
    return QStringLiteral("%1").arg(nDisc, nWidth, 10, QLatin1Char('0'));
}

// dwLimit: no disc's image may be larger (the target shown now).
SetOutcome WriteSetBehindDialog(QWidget* pParent, bool bFile, WriteFn fnWrite,
                                const std::vector<DiscWrite>& arrDiscs, std::uint32_t dwLimit)
{
    const int nDiscs = static_cast<int>(arrDiscs.size());
    std::uint64_t liWhole = 0;
    for (const DiscWrite& disc : arrDiscs)
        liWhole += disc.liSectors;
    const double dWhole = liWhole > 0 ? static_cast<double>(liWhole) : 1.0;
    const UiText textStep = bFile ? kTextStepFile : kTextStepDisc;
    SetOutcome outcome;
    CWorkProgressDlg dlg(pParent, Tr(textStep).arg(1).arg(nDiscs).arg(arrDiscs[0].strShown), true);
    dlg.Run([&](const std::atomic<bool>& bCancel) {
        std::uint64_t liBefore = 0;
        for (int k = 0; k < nDiscs; ++k) {
            const DiscWrite& disc = arrDiscs[static_cast<std::size_t>(k)];
            // A cancel while the user was asked for the next disc stops here too.
            if ((!bFile && k > 0 &&
                 dlg.Ask(Tr(kTextNextDisc).arg(k + 1).arg(nDiscs).arg(disc.strShown),
                         kMbOkCancel | kMbIconInformation) != kIdOk) ||
                bCancel.load()) {
                outcome.bStoppedBetween = true;
                return;
            }
            dlg.PostStep(Tr(textStep).arg(k + 1).arg(nDiscs).arg(disc.strShown));
            const double dDisc = static_cast<double>(disc.liSectors);
            outcome.last = fnWrite(
                *disc.pItems, disc.strTo, true,
                [&](const WriteProgress& p) {
                    dlg.PostProgress(p);
                    dlg.PostWhole((static_cast<double>(liBefore) + dDisc * p.dPercent / 100) * 100 /
                                  dWhole);
                },
                &bCancel, dwLimit);
            if (outcome.last.eStatus != ImageStatus::kOk)
                return;
            ++outcome.nDone;
            liBefore += disc.liSectors;
            dlg.PostWhole(static_cast<double>(liBefore) * 100 / dWhole);
        }
    });
    return outcome;
}

// The box after a run that did not write every disc; dwFoundFor is the plan's target.
void ShowSetStopped(const SetOutcome& outcome, int nDiscs, bool bFile, std::uint32_t dwFoundFor,
                    bool bImageCounted)
{
    QString strText;
    unsigned nType = kMbOk | kMbIconWarning;
    if (outcome.bStoppedBetween) {
        strText = Tr(kTextStoppedBetween);
    } else {
        const WriteOutcome one = WriteOutcomeOf(outcome.last, bFile, dwFoundFor, bImageCounted);
        strText = Tr(kTextStoppedAt).arg(outcome.nDone + 1).arg(nDiscs).arg(one.strText);
        nType = one.nType;
    }
    if (outcome.nDone > 0)
        strText += u'\n' + Tr(kTextWrittenBefore).arg(outcome.nDone);
    ShowMessageBox(strText, nType);
}

}  // namespace

bool CMainDlg::PlanDiscImageItems(std::vector<std::vector<ImageItem>>* pDiscs,
                                  std::vector<std::uint64_t>* pSectors) const
{
    if (!HasListedPlan())
        return false;
    const int nDiscs = static_cast<int>(m_plan.arrDiscs.size());
    pDiscs->resize(static_cast<std::size_t>(nDiscs));
    for (int k = 0; k < nDiscs; ++k) {
        if (!ContentImageItems(PlanDiscDetails(k), &(*pDiscs)[static_cast<std::size_t>(k)], true))
            return false;
        pSectors->push_back(m_plan.arrDiscs[static_cast<std::size_t>(k)].liTotal);
    }
    return true;
}

bool CMainDlg::SaveCatalogue(const QString& strFile, std::uint64_t* pliFiles)
{
    std::ostringstream out;
    std::string strError;
    bool bListed;
    {
        const CBusyCursor busy(CBusyCursor::kBusyRows);  // folders are listed again
        const std::shared_ptr<TreeSource> pSource = NewPlanSource();
        bListed = WriteCatalogue(m_plan, m_arrPlanItems, m_arrPlanPaths, *pSource, out, strError,
                                 pliFiles);
    }
    if (!bListed) {
        ShowMessageBox(Tr(kTextCatalogueFailed).arg(QString::fromStdString(strError)),
                       kMbOk | kMbIconError);
        return false;
    }
    if (!ReplaceFileContents(QFile::encodeName(strFile).toStdString(), out.str(), std::string())) {
        ShowMessageBox(Tr(kTextCatalogueFailed).arg(strFile), kMbOk | kMbIconError);
        return false;
    }
    return true;
}

QList<MenuItem> CMainDlg::PlanWriteMenuItems() const
{
    const bool bPlan = HasListedPlan();
    return {{Tr(kTextMenuAllFiles), kIdmWriteAllImageFiles, bPlan},
            {Tr(kTextMenuAllDiscs), kIdmWriteAllDiscs, bPlan},
            {Tr(kTextMenuCatalogue), kIdmSaveCatalogue, bPlan}};
}

void CMainDlg::OnWriteAllImageFiles()
{
    std::vector<std::vector<ImageItem>> arrItems;
    std::vector<std::uint64_t> arrSectors;
    if (!PlanDiscImageItems(&arrItems, &arrSectors))
        return;
    const QString strChosen =
        GetSaveFileName(this, Tr(kTextAllCaption),
                        QDir::home().filePath(QString::fromUtf8(kSaveName)), Tr(kTextSaveFilter));
    if (strChosen.isEmpty())
        return;
    const QFileInfo chosen(strChosen);
    const QString strBase = chosen.dir().filePath(chosen.completeBaseName());
    const int nDiscs = static_cast<int>(arrItems.size());
    std::vector<DiscWrite> arrDiscs;
    QStringList arrPresent;
    for (int k = 0; k < nDiscs; ++k) {
        const QString strFile = strBase + u'_' + DiscNumber(k + 1, nDiscs) + QStringLiteral(".iso");
        if (QFileInfo::exists(strFile))
            arrPresent << strFile;
        arrDiscs.push_back({&arrItems[static_cast<std::size_t>(k)],
                            arrSectors[static_cast<std::size_t>(k)],
                            QFile::encodeName(strFile).toStdString(), strFile});
    }
    const QString strCatalogue = strBase + QStringLiteral(".txt");
    if (QFileInfo::exists(strCatalogue))
        arrPresent << strCatalogue;
    if (!arrPresent.isEmpty() &&
        ShowMessageBox(Tr(kTextReplace).arg(arrPresent.join(u'\n')), kMbYesNo) != kIdYes)
        return;
    if (!SaveCatalogue(strCatalogue))
        return;
    const SetOutcome outcome =
        WriteSetBehindDialog(this, true, &WriteImageFile, arrDiscs, ShownTarget());
    if (outcome.nDone < nDiscs) {
        ShowSetStopped(outcome, nDiscs, true, m_dwListedTarget, m_bListedFilesystem);
        return;
    }
    ShowMessageBox(Tr(kTextAllFilesDone).arg(nDiscs).arg(strCatalogue), kMbOk | kMbIconInformation);
}

void CMainDlg::OnWriteAllDiscs()
{
    std::vector<std::vector<ImageItem>> arrItems;
    std::vector<std::uint64_t> arrSectors;
    std::string strDrive;
    if (!PlanDiscImageItems(&arrItems, &arrSectors) || !ChooseDrive(&strDrive))
        return;
    const QString strShown = QString::fromStdString(strDrive);
    std::vector<DiscWrite> arrDiscs;
    for (std::size_t k = 0; k < arrItems.size(); ++k)
        arrDiscs.push_back({&arrItems[k], arrSectors[k], strDrive, strShown});
    const int nDiscs = static_cast<int>(arrDiscs.size());
    const SetOutcome outcome =
        WriteSetBehindDialog(this, false, &WriteImageToDrive, arrDiscs, ShownTarget());
    if (outcome.nDone < nDiscs) {
        ShowSetStopped(outcome, nDiscs, false, m_dwListedTarget, m_bListedFilesystem);
        return;
    }
    ShowMessageBox(Tr(kTextAllDiscsDone).arg(nDiscs), kMbOk | kMbIconInformation);
}

void CMainDlg::OnSaveCatalogue()
{
    if (!HasListedPlan())
        return;
    const QString strFile =
        GetSaveFileName(this, Tr(kTextCatalogueCaption), QDir::home().filePath(kTextCatalogueName),
                        Tr(kTextCatalogueFilter));
    if (strFile.isEmpty())
        return;
    std::uint64_t liFiles = 0;
    if (SaveCatalogue(strFile, &liFiles))
        ShowMessageBox(Tr(kTextCatalogueSaved).arg(liFiles), kMbOk | kMbIconInformation);
}
