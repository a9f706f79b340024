#pragma once
// Dialog 115, the settings: shows the current settings and on OK saves them to the settings
// file and into their owners.
#include "monitor/profile_file.h"
#include "monitor/settings_owners.h"

#include <windows.h>

// Runs the dialog modally; returns when OK or Cancel ends it. openedBefore is the caller's
// record of whether the dialog was opened before in this run (set by the first opening).
void RunSettingsDialog(HINSTANCE instance, HWND owner, IProfileFile& file, SettingsOwners& owners,
                       bool& openedBefore);
