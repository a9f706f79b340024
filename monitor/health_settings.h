#pragma once
// The health verdict's limits and alert channels as the settings file holds them.
#include "analysis/health_verdict.h"
#include "monitor/health_alert.h"
#include "monitor/profile_file.h"

// What the monitor judges and tells the verdicts by; the settings dialog changes it.
struct HealthSettings {
    HealthLimits limits;
    HealthAlertChannels channels;
};

bool operator==(const HealthLimits& a, const HealthLimits& b);
bool operator==(const HealthAlertChannels& a, const HealthAlertChannels& b);

HealthLimits LoadHealthLimits(IProfileFile& file);
HealthAlertChannels LoadHealthAlertChannels(IProfileFile& file);
HealthSettings LoadHealthSettings(IProfileFile& file);
