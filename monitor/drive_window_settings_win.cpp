/*
 * Reads and writes the drive window's two switches as numbers in the settings file, naming the
 * file's path anew for each access.
 */
#include "monitor/drive_window_settings_win.h"

#include "monitor/private_profile_file.h"
#include "monitor/settings_file.h"
#include "monitor/settings_table.h"

namespace {

bool ReadSwitch(const wchar_t* key)
{
    PrivateProfileFile file(SettingsFilePath());
    // Any number other than 0 counts as on, although WriteSwitch stores just 1 or 0.
    return ReadSettingNumber(file, key) != 0;
}

void WriteSwitch(const wchar_t* key, bool on)
{
    PrivateProfileFile(SettingsFilePath()).WriteText(kGeneralSection, key, on ? L"1" : L"0");
}

}  // namespace

bool ReadHideSerialSetting()
{
    return ReadSwitch(kHideSerialKey);
}

bool ReadDisableTooltipsSetting()
{
    return ReadSwitch(kDisableTooltipsKey);
}

void WriteDriveWindowSettings(bool hideSerial, bool disableTooltips)
{
    WriteSwitch(kHideSerialKey, hideSerial);
    WriteSwitch(kDisableTooltipsKey, disableTooltips);
}
