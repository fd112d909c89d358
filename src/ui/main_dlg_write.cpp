// Writing the details pane's combination, whatever the pane shows: into an ISO image file chosen
// in a save dialog, or onto the blank disc in a drive. xorriso does both on a thread of its own
// behind the progress dialog, then compares what it wrote with the files; the outcome, with what
// differs, is told in a box. An image larger than the target shown now is refused before
// anything is written, whichever target the combination was found for.
#include <cstring>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "image/drive_scan.h"
#include "ui/app_link.h"
#include "ui/drive_dlg.h"
#include "ui/image_texts.h"
#include "ui/main_dlg.h"
#include "ui/platform/dialog_commands.h"
#include "ui/platform/dialog_template.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"
#include "ui/work_progress_dlg.h"
#include "ui/write_outcome.h"

namespace {

constexpr UiText kTextMenuImageFile = BRIMLO_TEXT("CMainDlg", "ISOイメージファイルを作成(&I)...");
constexpr UiText kTextMenuDisc = BRIMLO_TEXT("CMainDlg", "ディスクに書き込む(&D)...");
constexpr UiText kTextSaveCaption = BRIMLO_TEXT("CMainDlg", "ISOイメージファイルの保存");
constexpr UiText kTextWritingFile =
    BRIMLO_TEXT("CMainDlg", "ISOイメージファイルを作成しています。\n%1");
constexpr UiText kTextWritingDisc = BRIMLO_TEXT("CMainDlg", "ディスクに書き込んでいます。\n%1");
constexpr UiText kTextWrittenFile = BRIMLO_TEXT(
    "CMainDlg",
    "ISOイメージファイルを作成しました（%1 セクタ）。\nファイルと照合し、違いはありませんでした。");
constexpr UiText kTextWrittenDisc = BRIMLO_TEXT(
    "CMainDlg",
    "ディスクに書き込みました（%1 セクタ）。\nファイルと照合し、違いはありませんでした。");
constexpr UiText kTextDiffers = BRIMLO_TEXT(
    "CMainDlg", "書き込みました（%1 セクタ）が、ファイルと照合して違いが見つかりました。");
constexpr UiText kTextMoreDifferences = BRIMLO_TEXT("CMainDlg", "ほか %1 件");
constexpr UiText kTextCancelledFile =
    BRIMLO_TEXT("CMainDlg", "書き込みを中止しました。ISOイメージファイルは作成されていません。");
constexpr UiText kTextCancelledDisc =
    BRIMLO_TEXT("CMainDlg", "書き込みを中止しました。ディスクは使えなくなっている場合があります。");
constexpr UiText kTextFailed = BRIMLO_TEXT("CMainDlg", "書き込みに失敗しました。");
constexpr UiText kTextTooLarge = BRIMLO_TEXT(
    "CMainDlg", "イメージは %1 セクタで、目標の %2 セクタより大きいため、書き込みませんでした。");
constexpr UiText kTextFoundFor =
    BRIMLO_TEXT("CMainDlg", "この組み合わせは目標 %1 セクタで求めたものです。");
constexpr UiText kTextCountImage = BRIMLO_TEXT(
    "CMainDlg",
    "「イメージで計算」をオンにして求め直すと、ファイルシステムの分も目標に収まります。");
constexpr UiText kTextOutDevice =
    BRIMLO_TEXT("CMainDlg", "書き込み先はデバイスです。イメージはファイルにだけ書き込めます。");
constexpr UiText kTextOutFolder =
    BRIMLO_TEXT("CMainDlg", "書き込み先はフォルダーです。ファイル名を指定してください。");
constexpr UiText kTextOutFifo = BRIMLO_TEXT(
    "CMainDlg", "書き込み先は FIFO かソケットです。イメージは通常のファイルにだけ書き込めます。");
constexpr UiText kTextOutReadOnly =
    BRIMLO_TEXT("CMainDlg", "書き込み先のファイルは読み取り専用です。");
constexpr UiText kTextOutLinks =
    BRIMLO_TEXT("CMainDlg", "書き込み先のシンボリックリンクをたどれません。");
constexpr UiText kTextOutFolderMissing =
    BRIMLO_TEXT("CMainDlg", "書き込み先のフォルダーを使えません。");
constexpr UiText kTextOutCreate =
    BRIMLO_TEXT("CMainDlg", "書き込み先のフォルダーにファイルを作成できません。");
constexpr UiText kTextOutNoSpace = BRIMLO_TEXT(
    "CMainDlg", "書き込み先の空き容量が足りません（空き %1 バイト、イメージ %2 バイト）。");
constexpr UiText kTextOutRename =
    BRIMLO_TEXT("CMainDlg", "作成したイメージにファイル名を付けられません。");
constexpr UiText kTextNothingWritten = BRIMLO_TEXT("CMainDlg", "何も書き込んでいません。");

constexpr UiText kTextJolietLacks =
    BRIMLO_TEXT("CMainDlg", "Joliet（Windowsが読む名前）には、ファイルでもフォルダでもない次の %1 "
                            "項目が入っていません（Rock Ridgeにはあります）。");

// Keeps the message box to a readable height however many files differ; the rest are given as a
// number.
constexpr int kDifferencesShown = 10;

// What the image's Joliet tree lacks, to follow the outcome: the count, then the first paths.
QString JolietLacksText(const ImageResult& result)
{
    const int nCount = static_cast<int>(result.arrJolietLacks.size());
    if (nCount == 0)
        return QString();
    QString strText = QStringLiteral("\n\n") + Tr(kTextJolietLacks).arg(nCount);
    for (int i = 0; i < nCount && i < kDifferencesShown; ++i)
        strText +=
            u'\n' + QString::fromStdString(result.arrJolietLacks[static_cast<std::size_t>(i)]);
    if (nCount > kDifferencesShown)
        strText += u'\n' + Tr(kTextMoreDifferences).arg(nCount - kDifferencesShown);
    return strText;
}

// Writes the items to strTo (a file, or a drive) on a thread behind the progress dialog.
ImageResult WriteBehindDialog(QWidget* pParent, const QString& strWhat, WriteFn fnWrite,
                              const std::vector<ImageItem>& arrItems, const std::string& strTo,
                              std::uint32_t dwLimit)
{
    ImageResult result;
    CWorkProgressDlg dlg(pParent, strWhat);
    dlg.Run([&](const std::atomic<bool>& bCancel) {
        result = fnWrite(
            arrItems, strTo, true, [&dlg](const WriteProgress& p) { dlg.PostProgress(p); },
            &bCancel, dwLimit);
    });
    // An end signal during the write cancelled it, and the program then ends as the command
    // line's write does, with 128 + the signal. A save of the settings that fails as the window
    // closes sets 1 afterwards, and wins: what the user would lose is the worse news.
    if (AppLink* pApp = GetAppLink(); pApp && pApp->EndSignal() != 0)
        pApp->SetExitStatus(128 + pApp->EndSignal());
    return result;
}

// Why the output took nothing, with the system's own words for it where it gave some.
QString BadOutputText(const ImageResult& result)
{
    QString strText;
    switch (result.eFault) {
    case OutputFault::kDevice:
        strText = Tr(kTextOutDevice);
        break;
    case OutputFault::kFolder:
        strText = Tr(kTextOutFolder);
        break;
    case OutputFault::kFifo:
        strText = Tr(kTextOutFifo);
        break;
    case OutputFault::kReadOnly:
        strText = Tr(kTextOutReadOnly);
        break;
    case OutputFault::kLinks:
        strText = Tr(kTextOutLinks);
        break;
    case OutputFault::kFolderMissing:
        strText = Tr(kTextOutFolderMissing);
        break;
    case OutputFault::kCreate:
        strText = Tr(kTextOutCreate);
        break;
    case OutputFault::kRename:
        strText = Tr(kTextOutRename);
        break;
    case OutputFault::kNoSpace:
        return Tr(kTextOutNoSpace).arg(result.liFreeBytes).arg(result.liSectors * 2048) + u'\n' +
               Tr(kTextNothingWritten);
    case OutputFault::kNone:
        break;
    }
    if (result.nErrno != 0)
        strText += u'\n' + QString::fromLocal8Bit(std::strerror(result.nErrno));
    return strText + u'\n' + Tr(kTextNothingWritten);
}

}  // namespace

WriteOutcome WriteOutcomeOf(const ImageResult& result, bool bFile, std::uint32_t dwFoundFor,
                            bool bImageCounted)
{
    switch (result.eStatus) {
    case ImageStatus::kOk:
        return {(bFile ? Tr(kTextWrittenFile) : Tr(kTextWrittenDisc)).arg(result.liSectors) +
                    JolietLacksText(result),
                kMbOk | kMbIconInformation};
    case ImageStatus::kDiffers: {
        QString strText = Tr(kTextDiffers).arg(result.liSectors);
        const int nCount = static_cast<int>(result.arrDifferences.size());
        for (int i = 0; i < nCount && i < kDifferencesShown; ++i)
            strText +=
                u'\n' + QString::fromStdString(result.arrDifferences[static_cast<std::size_t>(i)]);
        if (nCount > kDifferencesShown)
            strText += u'\n' + Tr(kTextMoreDifferences).arg(nCount - kDifferencesShown);
        return {strText + JolietLacksText(result), kMbOk | kMbIconWarning};
    }
    case ImageStatus::kCancelled:
        return {bFile ? Tr(kTextCancelledFile) : Tr(kTextCancelledDisc), kMbOk | kMbIconWarning};
    case ImageStatus::kNoXorriso:
        return {Tr(kTextNoXorriso), kMbOk | kMbIconWarning};
    case ImageStatus::kBadItems:
        return {Tr(kTextSameNames), kMbOk};
    case ImageStatus::kTooLarge: {
        QString strText = Tr(kTextTooLarge).arg(result.liSectors).arg(result.liLimit);
        if (dwFoundFor != result.liLimit)
            strText += u'\n' + Tr(kTextFoundFor).arg(dwFoundFor);
        if (!bImageCounted)
            strText += u'\n' + Tr(kTextCountImage);
        return {strText, kMbOk | kMbIconWarning};
    }
    case ImageStatus::kBadOutput:
        return {BadOutputText(result), kMbOk | kMbIconError};
    case ImageStatus::kFailed:
        break;
    }
    QString strText = Tr(kTextFailed);
    if (!result.strMessage.empty())
        strText += u'\n' + QString::fromStdString(result.strMessage);
    return {strText, kMbOk | kMbIconError};
}

namespace {

// dwFoundFor: the target the combination was found for, named when it is not the one shown;
// bImageCounted: whether it was found with the filesystem counted.
void ShowWriteOutcome(const ImageResult& result, bool bFile, std::uint32_t dwFoundFor,
                      bool bImageCounted)
{
    const WriteOutcome outcome = WriteOutcomeOf(result, bFile, dwFoundFor, bImageCounted);
    ShowMessageBox(outcome.strText, outcome.nType);
}

}  // namespace

void CMainDlg::OnWriteButton()
{
    const QWidget* pButton = GetDlgItem(this, kIdcWrite);
    TrackPopupMenu(this,
                   QList<MenuItem>{{Tr(kTextMenuImageFile), kIdmWriteImageFile},
                                   {Tr(kTextMenuDisc), kIdmWriteDisc}} +
                       PlanWriteMenuItems(),
                   pButton->mapToGlobal(QPoint(0, pButton->height())));
}

void CMainDlg::OnWriteImageFile()
{
    std::vector<ImageItem> arrItems;
    if (!DetailImageItems(&arrItems, true))
        return;
    const QString strFile =
        GetSaveFileName(this, Tr(kTextSaveCaption),
                        QDir::home().filePath(QString::fromUtf8(kSaveName)), Tr(kTextSaveFilter));
    if (strFile.isEmpty())
        return;
    ShowWriteOutcome(WriteBehindDialog(this, Tr(kTextWritingFile).arg(strFile), &WriteImageFile,
                                       arrItems, QFile::encodeName(strFile).toStdString(),
                                       ShownTarget()),
                     true, m_dwDetailTarget, m_bDetailFilesystem);
}

// The drive to write to, asked of the user among those found; false when there is none or the
// user cancelled (the boxes say why).
bool CMainDlg::ChooseDrive(std::string* pstrDrive)
{
    DriveScan scan;
    if (!AskDrives(&scan))
        return false;
    if (scan.arrDrives.empty()) {
        ShowMessageBox(Tr(kTextNoDrive), kMbOk | kMbIconInformation);
        return false;
    }
    CDriveDlg dlgDrive(this, scan.arrDrives);
    if (dlgDrive.exec() != QDialog::Accepted || dlgDrive.m_nChoice < 0)
        return false;
    *pstrDrive = scan.arrDrives[static_cast<std::size_t>(dlgDrive.m_nChoice)].strAddress;
    return true;
}

void CMainDlg::OnWriteDisc()
{
    std::vector<ImageItem> arrItems;
    std::string strDrive;
    if (!DetailImageItems(&arrItems, true) || !ChooseDrive(&strDrive))
        return;
    ShowWriteOutcome(WriteBehindDialog(this,
                                       Tr(kTextWritingDisc).arg(QString::fromStdString(strDrive)),
                                       &WriteImageToDrive, arrItems, strDrive, ShownTarget()),
                     false, m_dwDetailTarget, m_bDetailFilesystem);
}
