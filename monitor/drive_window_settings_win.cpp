#include "monitor/drive_window_settings_win.h"

#include "util/exe_directory.h"

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kSettingsFile[] = L"QXMonitor.ini";
constexpr wchar_t kSection[] = L"GeneralSetting";
constexpr wchar_t kHideSerial[] = L"HideSerial";
constexpr wchar_t kDisableTooltips[] = L"DisableTooltips";

std::wstring SettingsPath()
{
    return GetExeDirectory() + L"\\" + kSettingsFile;
}

bool ReadSwitch(const wchar_t* key)
{
    return GetPrivateProfileIntW(kSection, key, 0, SettingsPath().c_str()) != 0;
}

void WriteSwitch(const wchar_t* key, bool on)
{
    WritePrivateProfileStringW(kSection, key, on ? L"1" : L"0", SettingsPath().c_str());
}

}  // namespace

bool ReadHideSerialSetting()
{
    return ReadSwitch(kHideSerial);
}

bool ReadDisableTooltipsSetting()
{
    return ReadSwitch(kDisableTooltips);
}

void WriteDriveWindowSettings(bool hideSerial, bool disableTooltips)
{
    WriteSwitch(kHideSerial, hideSerial);
    WriteSwitch(kDisableTooltips, disableTooltips);
}
