/*
 * Routes settings access to the hook when one is set, else to the application object, else to an
 * object that stores nothing. BeginAppSettings and EndAppSettings bracket the use of the
 * application's settings. While a hook is set, neither loads or saves them.
 */
#include "ui/app_settings.h"

#include <QFile>

#include "app/main_app.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

namespace {

constexpr UiText kTextSaveFailed = BRIMLO_TEXT("AppSettings", "設定ファイルの保存に失敗しました。");

// Reads give the caller's default and writes report false, so AppSettings can return a reference
// even before an application object exists.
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

// Not owned: the object must outlive its use here, until another pointer or null is set.
SettingOperations* g_pHook = nullptr;

}  // namespace

void SetAppSettingsHook(SettingOperations* pOperations)
{
    g_pHook = pOperations;
}

SettingOperations& AppSettings()
{
    if (g_pHook) return *g_pHook;
    if (CMainApp* pApp = GetMainApp()) return *pApp;
    static NoSettings s_none;
    return s_none;
}

void BeginAppSettings()
{
    if (CMainApp* pApp = GetMainApp(); pApp && !g_pHook) pApp->LoadSettings();
}

void EndAppSettings()
{
    CMainApp* pApp = GetMainApp();
    if (!pApp || g_pHook) return;
    const std::string strPath = pApp->SettingsPath();
    if (pApp->SaveSettings()) return;
    // The path is bytes in the file system's encoding, so decodeName converts it for display.
    ShowMessageBox(Tr(kTextSaveFailed) + u'\n' +
                       QFile::decodeName(strPath.c_str()),
                   kMbOk | kMbIconWarning);
}
