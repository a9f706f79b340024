#pragma once
// The notification menu's "スタートアップ": switches the logon start and remembers the state in
// the settings key StartUp for the menu's check mark.
#include "monitor/logon_start.h"
#include "monitor/profile_file.h"

#include <functional>
#include <string>

// From checked, the mark goes off and the registration is removed; otherwise the mark goes on
// and the program is registered. The mark changes first (setCheck), whatever follows; StartUp
// becomes "0" or "1" only when the call succeeded. Returns the new mark.
bool ToggleLogonStart(bool checked, const std::wstring& name, ILogonStartPlatform& platform, IProfileFile& file,
                      const std::function<void(bool)>& setCheck);
