/*
 * Reads the health limits and alert channels key by key from the settings file, and compares two
 * sets field by field. The main window compares the sets from before and after its settings dialog
 * to decide whether the outlets get new options.
 */
#include "monitor/health_settings.h"

#include "monitor/settings_file.h"
#include "monitor/settings_table.h"

// A field added to the struct must be added here too, or a change to it alone counts as no change.
bool operator==(const HealthLimits& a, const HealthLimits& b)
{
    return a.lifeCautionPercent == b.lifeCautionPercent && a.lifeBadPercent == b.lifeBadPercent &&
           a.sataTemperatureCelsius == b.sataTemperatureCelsius;
}

bool operator==(const HealthAlertChannels& a, const HealthAlertChannels& b)
{
    return a.balloon == b.balloon && a.box == b.box && a.eventLog == b.eventLog;
}

HealthLimits LoadHealthLimits(IProfileFile& file)
{
    HealthLimits limits;
    limits.lifeCautionPercent = ReadSettingNumber(file, kLifeCautionKey);
    limits.lifeBadPercent = ReadSettingNumber(file, kLifeBadKey);
    limits.sataTemperatureCelsius = ReadSettingNumber(file, kSataTemperatureKey);
    return limits;
}

HealthAlertChannels LoadHealthAlertChannels(IProfileFile& file)
{
    HealthAlertChannels channels;
    // Any number but 0 switches a channel on, so 2 works like 1.
    channels.balloon = ReadSettingNumber(file, kHealthBalloonKey) != 0;
    channels.box = ReadSettingNumber(file, kHealthDialogKey) != 0;
    channels.eventLog = ReadSettingNumber(file, kHealthEventLogKey) != 0;
    return channels;
}

HealthSettings LoadHealthSettings(IProfileFile& file)
{
    return HealthSettings{LoadHealthLimits(file), LoadHealthAlertChannels(file)};
}
