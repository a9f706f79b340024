#pragma once
// The in-memory settings and the objects that own them, as the settings load and the settings
// dialog reach them.
#include "analysis/qx_alert.h"
#include "core/qx_logger.h"
#include "monitor/health_settings.h"
#include "status/estimation_settings.h"

#include <cstdint>

struct SettingsOwners {
    std::uint32_t& pollingInterval;  // seconds; the monitor's timer period is this × 1000 ms
    EstimationSettings& estimation;
    CQXAlert& alert;
    CQXLogger& logger;  // its estimation holds the limit type, count and days
    HealthSettings& health;  // the monitor's, handed to its outlets after the settings dialog
    bool allSSDs = false;  // the drive set keeps the two further families too
};
