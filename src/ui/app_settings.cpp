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

}  // namespace

SettingOperations& AppSettings()
{
    if (CMainApp* pApp = GetMainApp()) return *pApp;
    static NoSettings s_none;
    return s_none;
}
