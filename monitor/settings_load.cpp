/*
 * Fills the in-memory settings from the file by walking the settings table once per owner. Numbers
 * pass through the row's get and set functions, and name lists through the alert's channels. The
 * order is fixed: start values, then alert lists, then the estimation's limits, and each observer
 * is attached only after its own rows are read.
 */
#include "monitor/settings_load.h"

#include "monitor/alert_list_text.h"
#include "monitor/settings_file.h"
#include "monitor/settings_table.h"
#include "util/text_convert.h"

#include <string>

namespace {

void LoadNumber(IProfileFile& file, const SettingRow& row, SettingsOwners& owners)
{
    const std::int32_t fallback = row.loadsBuiltInDefault ? row.defaultNumber : row.get(owners);
    const std::int32_t value = ReadSettingNumber(file, row, fallback);
    (row.loadSet != nullptr ? row.loadSet : row.set)(owners, value);
}

// A channel the alert does not have yet is made with the row's default names.
void LoadNameList(IProfileFile& file, const SettingRow& row, CQXAlert& alert)
{
    if (!alert.HasChannel(row.channel) && row.makeChannel != nullptr) {
        alert.AddChannel(row.channel, row.makeChannel, row.defaultNames != nullptr ? row.defaultNames() : AttributeNames{},
                         row.channelSeverity);
    }
    const std::string text =
        file.ReadNarrowText(ToNarrow(row.section), ToNarrow(row.key), JoinAlertList(alert.Watched(row.channel)));
    alert.SetWatched(row.channel, SplitAlertList(text));
}

// The keys of one owner, in table order.
void LoadOwner(IProfileFile& file, SettingOwner owner, SettingsOwners& owners)
{
    for (const SettingRow& row : SettingsTable()) {
        if (row.owner == owner) {
            LoadSettingRow(file, row, owners);
        }
    }
}

}  // namespace

void LoadSettingRow(IProfileFile& file, const SettingRow& row, SettingsOwners& owners)
{
    // A row with neither a channel nor a setter is passed over without a read.
    if (row.values == SettingValues::kNameList && row.channel != nullptr) {
        LoadNameList(file, row, owners.alert);
    } else if (row.set != nullptr) {
        LoadNumber(file, row, owners);
    }
}

bool LoadDriveFamilies(IProfileFile& file)
{
    return ReadSettingNumber(file, kAllSSDsKey) != 0;
}

void LoadSettings(IProfileFile& file, SettingsOwners& owners, NotificationWindow notificationWindow,
                  const AttachObserver& attach)
{
    LoadOwner(file, SettingOwner::kStart, owners);
    owners.alert.SetNotificationWindow(notificationWindow);
    if (owners.allSSDs) {
        // The widened lists must be in memory before the kAlert rows load, because LoadNameList
        // passes the watched names as the read's default. A list present in the file replaces them
        // whole, without the added names.
        owners.alert.SetBalloonList(WithAllSSDsBalloonDefaults(owners.alert.BalloonList()));
        owners.alert.SetDialogList(WithAllSSDsDialogDefaults(owners.alert.DialogList()));
    }
    LoadOwner(file, SettingOwner::kAlert, owners);
    attach(owners.alert);
    owners.logger.InvalidateEstimations();
    LoadOwner(file, SettingOwner::kHistoryLog, owners);
    attach(owners.logger);
}
