#pragma once
// The single current optimiser engine. Opening the optimiser makes a new one current, which
// destroys the previous one (closing its registry keys and service handles); the dialog
// procedure takes the engine from here at every message.
#include "optimizer/setting_for_ssd.h"

#include <memory>

std::shared_ptr<CSettingForSSD>& CurrentOptimizerEngine();

// Replaces the current engine by a new, empty one and returns it.
CSettingForSSD& MakeNewOptimizerEngine();
