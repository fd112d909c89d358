#include "ui/app_settings.h"

#include "app/main_app.h"

namespace {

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
};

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
