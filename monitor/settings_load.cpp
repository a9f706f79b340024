#include "monitor/settings_load.h"

#include "monitor/alert_list_text.h"
#include "monitor/settings_file.h"
#include "monitor/settings_value_text.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <string>

namespace {

// A number the settings dialog would refuse (0, which is also what a text without a number
// reads as, or the lowest 32-bit value) is not taken from a hand-edited file either: an
// interval of 0 would poll as fast as the timer goes.
std::int32_t ReadAcceptedInt(IProfileFile& file, const std::wstring& section, const std::wstring& key,
                             std::int32_t defaultValue)
{
    const std::int32_t value = file.ReadInt(section, key, defaultValue);
    if (IsAcceptedSettingValue(value)) {
        return value;
    }
    DebugLine("Settings: " + ToNarrow(key) + " " + std::to_string(value) + " refused, as the settings dialog would; " +
              std::to_string(defaultValue) + " is used");
    return defaultValue;
}

void LoadEstimationSettings(IProfileFile& file, EstimationSettings& estimation)
{
    estimation.SetUseMaximum(file.ReadInt(kLifeSpanSection, kUseMaxKey, estimation.UseMaximum() ? 1 : 0) != 0);
    estimation.SetMLCLimit(ReadAcceptedInt(file, kLifeSpanSection, kMLCMaxNumKey, estimation.MLCLimit()));
    estimation.SetSLCLimit(ReadAcceptedInt(file, kLifeSpanSection, kSLCMaxNumKey, estimation.SLCLimit()));
    estimation.SetIDXMultiply(
        static_cast<std::uint32_t>(ReadAcceptedInt(file, kLifeSpanSection, kIDXMultiplyKey, kDefaultIDXMultiply)));
}

void LoadAlertLists(IProfileFile& file, CQXAlert& alert, bool allSSDs)
{
    if (allSSDs) {
        alert.SetBalloonList(WithAllSSDsBalloonDefaults(alert.BalloonList()));
        alert.SetDialogList(WithAllSSDsDialogDefaults(alert.DialogList()));
    }
    alert.SetBalloonList(
        SplitAlertList(file.ReadNarrowText(kAlertSection, kBalloonAlertsKey, JoinAlertList(alert.BalloonList()))));
    alert.SetDialogList(
        SplitAlertList(file.ReadNarrowText(kAlertSection, kDialogAlertsKey, JoinAlertList(alert.DialogList()))));
}

void LoadEstimationLimits(IProfileFile& file, CLifeSpanEstimation& estimation)
{
    const std::int32_t type = file.ReadInt(kLifeSpanSection, kLimitTypeKey, estimation.LimitType());
    const std::int32_t count =
        ReadAcceptedInt(file, kLifeSpanSection, kLimitNumKey, static_cast<std::int32_t>(estimation.LimitCount()));
    const std::int32_t days = ReadAcceptedInt(file, kLifeSpanSection, kLimitDayKey, estimation.LimitDays());
    estimation.SetLimitType(type);
    estimation.SetLimitCount(static_cast<std::uint32_t>(count));
    estimation.SetLimitDays(days);
}

}  // namespace

bool LoadDriveFamilies(IProfileFile& file)
{
    return file.ReadInt(kGeneralSection, kAllSSDsKey, 0) != 0;
}

void LoadSettings(IProfileFile& file, SettingsOwners& owners, NotificationWindow notificationWindow,
                  const AttachObserver& attach)
{
    owners.pollingInterval = static_cast<std::uint32_t>(
        ReadAcceptedInt(file, kGeneralSection, kPollingIntervalKey, static_cast<std::int32_t>(owners.pollingInterval)));
    LoadEstimationSettings(file, owners.estimation);
    owners.alert.SetNotificationWindow(notificationWindow);
    LoadAlertLists(file, owners.alert, owners.allSSDs);
    attach(owners.alert);
    owners.logger.InvalidateEstimations();
    LoadEstimationLimits(file, owners.logger.Estimation());
    attach(owners.logger);
}
