#pragma once
// What dialog 126 does with each command, apart from the Win32 message plumbing: OK, Apply and
// Cancel go to the engine; the page file, disk and TEMP controls change only what the engine's
// entries and the controls hold.
#include "optimizer/optimizer_dialog_controls.h"
#include "optimizer/setting_for_ssd.h"

// Notification codes of WM_COMMAND that the dialog looks at.
constexpr int kButtonClicked = 0;     // BN_CLICKED
constexpr int kSelectionChanged = 1;  // CBN_SELCHANGE

enum class DialogCommandResult { kNotHandled, kHandled, kEndDialog };

DialogCommandResult HandleOptimizerCommand(CSettingForSSD& engine, IOptimizerDialog& dialog, int control,
                                           int notification);
