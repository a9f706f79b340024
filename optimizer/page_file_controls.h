#pragma once
// The controls of the "ページングファイル設定" group that stand for one drive's page file.
#include "optimizer/optimizer_dialog_controls.h"

// Disabled while Windows manages every drive (box 1003), enabled again when it is unchecked.
void EnableSingleDriveControls(IOptimizerDialog& dialog, bool enabled);

// The two size fields, enabled only for a custom size.
void EnableSizeFields(IOptimizerDialog& dialog, bool enabled);
