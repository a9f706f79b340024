/*
 * Flips the menu mark, then registers or unregisters the program and stores the new state if that
 * returned true.
 */
#include "monitor/logon_start_toggle.h"

#include "monitor/settings_file.h"

bool ToggleLogonStart(bool checked, const std::wstring& name, ILogonStartPlatform& platform, IProfileFile& file,
                      const std::function<void(bool)>& setCheck)
{
    // The new state is the opposite of the caller's mark; the stored StartUp is not read.
    const bool nowChecked = !checked;
    setCheck(nowChecked);
    if (nowChecked) {
        if (RegisterLogonStart(name, platform)) {
            file.WriteText(kGeneralSection, kStartUpKey, L"1");
        }
    } else if (UnregisterLogonStart(name, platform)) {
        file.WriteText(kGeneralSection, kStartUpKey, L"0");
    }
    return nowChecked;
}
