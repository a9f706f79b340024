#include "monitor/settings_load.h"

#include "drive/all_ssds.h"
#include "monitor/alert_list_text.h"
#include "monitor/settings_file.h"

namespace {

void LoadEstimationSettings(IProfileFile& file, CEstimationSettings& estimation)
{
    estimation.SetUseMaximum(file.ReadInt(kLifeSpanSection, kUseMaxKey, estimation.UseMaximum() ? 1 : 0) != 0);
    estimation.SetMLCLimit(file.ReadInt(kLifeSpanSection, kMLCMaxNumKey, estimation.MLCLimit()));
    estimation.SetSLCLimit(file.ReadInt(kLifeSpanSection, kSLCMaxNumKey, estimation.SLCLimit()));
    estimation.SetIDXMultiply(
        static_cast<std::uint32_t>(file.ReadInt(kLifeSpanSection, kIDXMultiplyKey, kDefaultIDXMultiply)));
}

void LoadAlertLists(IProfileFile& file, CQXAlert& alert)
{
    if (AllSSDsEnabled()) {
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
        file.ReadInt(kLifeSpanSection, kLimitNumKey, static_cast<std::int32_t>(estimation.LimitCount()));
    const std::int32_t days = file.ReadInt(kLifeSpanSection, kLimitDayKey, estimation.LimitDays());
    estimation.SetLimitType(type);
    estimation.SetLimitCount(static_cast<std::uint32_t>(count));
    estimation.SetLimitDays(days);
}

}  // namespace

void LoadDriveFamilies(IProfileFile& file)
{
    EnableAllSSDs(file.ReadInt(kGeneralSection, kAllSSDsKey, 0) != 0);
}

void LoadSettings(IProfileFile& file, SettingsOwners& owners, NotificationWindow notificationWindow,
                  const AttachObserver& attach)
{
    owners.pollingInterval = static_cast<std::uint32_t>(
        file.ReadInt(kGeneralSection, kPollingIntervalKey, static_cast<std::int32_t>(owners.pollingInterval)));
    LoadEstimationSettings(file, owners.estimation);
    owners.alert.SetNotificationWindow(notificationWindow);
    LoadAlertLists(file, owners.alert);
    attach(owners.alert);
    owners.logger.InvalidateEstimations();
    LoadEstimationLimits(file, owners.logger.Estimation());
    attach(owners.logger);
}
