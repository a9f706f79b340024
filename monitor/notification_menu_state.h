#pragma once
// The notification menu's item states at start, from the settings and the Windows version.
#include "util/windows_version.h"

#include <cstdint>

struct NotificationMenuState {
    bool startUpChecked = false;    // "スタートアップ": the logon start is registered
    bool optimizerEnabled = false;  // "SSD快適設定": grayed where the optimiser does not run
};

// startUp is the settings key StartUp (non-zero: registered).
NotificationMenuState InitialNotificationMenuState(std::int32_t startUp, const WindowsVersion& version);
