/*
 * Decides which settings operations the dialogs get, and wraps the single load and single save in
 * error reporting. AppSettings looks for a hook first, then for the application link, and falls
 * back to an object that stores nothing, so a caller gets a reference in each case.
 * BeginAppSettings and EndAppSettings work on the link alone and return at once while a hook is
 * set. On failure they take the SettingsError from the link and hand it with the path to
 * ShowSettingsBox, or to standard error after an end signal.
 */
#include "ui/app_settings.h"

#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "settings/file_replace.h"
#include "ui/app_link.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

namespace {

constexpr UiText kTextSaveFailed = BRIMLO_TEXT("AppSettings", "設定ファイルの保存に失敗しました。");
constexpr UiText kTextLoadFailed =
    BRIMLO_TEXT("AppSettings", "設定ファイルを読み込めませんでした。既定の設定で始めます。");
constexpr UiText kTextNotAFile = BRIMLO_TEXT("AppSettings", "通常のファイルではありません。");
constexpr UiText kTextTooLarge =
    BRIMLO_TEXT("AppSettings", "ファイルが大きすぎます（%1 MiB まで）。");
constexpr UiText kTextOutOfMemory = BRIMLO_TEXT("AppSettings", "メモリが足りません。");
constexpr UiText kTextBusy =
    BRIMLO_TEXT("AppSettings", "ほかのプログラムが設定ファイルを使用中です。");

// The reason as the box gives it: the system's own words for a system error.
QString ReasonText(const SettingsError& error)
{
    switch (error.eKind) {
    case SettingsError::Kind::kNone:
        break;
    case SettingsError::Kind::kSystem:
        return QString::fromLocal8Bit(std::strerror(error.nErrno));
    case SettingsError::Kind::kNotAFile:
        return Tr(kTextNotAFile);
    case SettingsError::Kind::kTooLarge:
        // The shift by 20 turns bytes into whole MiB: a limit of 1048576 bytes would read as 1.
        return Tr(kTextTooLarge).arg(kMaxSettingsFileBytes >> 20);
    case SettingsError::Kind::kOutOfMemory:
        return Tr(kTextOutOfMemory);
    case SettingsError::Kind::kBusy:
        return Tr(kTextBusy);
    }
    return QString();
}

// The text, the file and why, one line each.
void ShowSettingsBox(const UiText& text, const std::string& strPath, const SettingsError& error)
{
    QString strText = Tr(text) + u'\n' + QFile::decodeName(strPath.c_str());
    const QString strReason = ReasonText(error);
    // kNone has no reason text, so the box then ends after the file's line.
    if (!strReason.isEmpty())
        strText += u'\n' + strReason;
    ShowMessageBox(strText, kMbOk | kMbIconWarning);
}

class NoSettings : public SettingOperations {
public:
    bool WriteSettingInt(const std::string&, const std::string&, int) override { return false; }
    bool WriteSettingString(const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }
    int ReadSettingInt(const std::string&, const std::string&, int nDefault) override
    {
        return nDefault;
    }
    std::string ReadSettingString(const std::string&, const std::string&,
                                  const std::string& strDefault) override
    {
        return strDefault;
    }
    int CountSettingSections() override { return 0; }
};

SettingOperations* g_pHook = nullptr;

}  // namespace

void SetAppSettingsHook(SettingOperations* pOperations)
{
    // The pointer is kept but not owned: the object must stay alive until another call replaces
    // it.
    g_pHook = pOperations;
}

SettingOperations& AppSettings()
{
    if (g_pHook)
        return *g_pHook;
    if (AppLink* pApp = GetAppLink())
        return *pApp;
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static NoSettings s_none;
    return s_none;
}

void BeginAppSettings()
{
    AppLink* pApp = GetAppLink();
    // The order of the tests matters: LoadSettings runs only when there is a link and no hook, so
    // a hook keeps the file from being read.
    if (!pApp || g_pHook || pApp->LoadSettings())
        return;
    // Told once the window is up, over it; the reads meanwhile give their defaults.
    const std::string strPath = pApp->SettingsPath();
    const SettingsError error = pApp->LastSettingsError();
    // A zero timer fires from the event loop, after this function has returned; path and error are
    // therefore captured by value.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [strPath, error] { ShowSettingsBox(kTextLoadFailed, strPath, error); });
}

void EndAppSettings()
{
    AppLink* pApp = GetAppLink();
    if (!pApp || g_pHook)
        return;
    const std::string strPath = pApp->SettingsPath();
    if (pApp->SaveSettings())
        return;
    const SettingsError error = pApp->LastSettingsError();
    if (pApp->EndSignalled()) {
        // A session that ends waits for no box: the failure goes to standard error and into the
        // exit status.
        std::fprintf(stderr, "brimlo: the settings could not be saved to %s: %s\n", strPath.c_str(),
                     SettingsErrorText(error).c_str());
        pApp->SetExitStatus(1);
        return;
    }
    ShowSettingsBox(kTextSaveFailed, strPath, error);
}
