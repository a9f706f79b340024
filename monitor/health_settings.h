#pragma once
// The health verdict's limits and alert channels as the settings file holds them.
#include "analysis/health_verdict.h"
#include "monitor/health_alert.h"
#include "monitor/profile_file.h"

HealthLimits LoadHealthLimits(IProfileFile& file);
HealthAlertChannels LoadHealthAlertChannels(IProfileFile& file);
