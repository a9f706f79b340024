// The monitor in each language of the settings file's Language key: the settings dialog, the
// about box, the menu and the drive window as a user sees them, with screenshots left in the
// test's folder for a person to look at.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LanguageCase {
    const char* name;
    const wchar_t* setting;  // nullptr: no key, the default
    const wchar_t* settingsCaption;
    const wchar_t* cancel;
    const wchar_t* alertGroup;
    const wchar_t* aboutCaption;
};

const LanguageCase kLanguages[] = {
    {"Default", nullptr, kSettingsCaption, L"キャンセル", L"警告設定", kAboutCaption},
    {"Japanese", L"ja", kSettingsCaption, L"キャンセル", L"警告設定", kAboutCaption},
    {"English", L"en", L"Settings", L"Cancel", L"Alerts", L"About"},
};

class MonitorLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    MonitorLanguage() : monitor(FreshTestFolder()) {}

    void Save(HWND window, const char* what)
    {
        Sleep(500);  // painted
        SaveBmp(CaptureWindow(window), monitor.Folder() / (std::string(what) + "_" + GetParam().name + ".bmp"));
    }

    MonitorProgram monitor;
};

TEST_P(MonitorLanguage, DialogsAndMenuAreInTheChosenLanguage)
{
    const LanguageCase& language = GetParam();
    if (language.setting != nullptr) {
        monitor.SetIni(L"GeneralSetting", L"Language", language.setting);
    }
    ASSERT_TRUE(monitor.Start());

    PostCommand(monitor.MainWindow(), IDM_SETTINGS);
    const HWND settings = WaitForVisibleDialog(monitor.Running(), language.settingsCaption);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ReadDialogItemText(settings, IDCANCEL), language.cancel);
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_ALERT_GROUP), language.alertGroup);
    Save(settings, "settings");
    ASSERT_TRUE(PressButton(settings, IDCANCEL));

    PostCommand(monitor.MainWindow(), IDM_ABOUT);
    const HWND about = WaitForVisibleDialog(monitor.Running(), language.aboutCaption);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(PressButton(about, IDOK));

    const HWND menu = monitor.OpenMenu();
    ASSERT_NE(menu, nullptr);
    Save(menu, "menu");
    monitor.CloseMenu();

    // The drive window's texts are English in both.
    ASSERT_TRUE(PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(ReadDialogItemText(drive, IDC_DRIVE_UPDATE), L"&Update");
    Save(drive, "drive_window");
    EXPECT_EQ(monitor.Exit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, MonitorLanguage, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
