#pragma once
// The settings as the monitor loads them at start, with the observers attached in between: the
// alerts once their lists are read, the history log once the estimation's limits are.
#include "monitor/profile_file.h"
#include "monitor/settings_owners.h"
#include "monitor/settings_table.h"

#include <functional>

// Attaches an observer to the monitored drives.
using AttachObserver = std::function<void(CObserver<CQXSmart>&)>;

// AllSSDs, read before the drive set is made: with 1 the drive set also keeps the drives of the
// two further families.
bool LoadDriveFamilies(IProfileFile& file);

// The keys of the settings table (settings_table.h) that the settings load reads, owner by
// owner. Every read passes the current in-memory value as its default (IDXMultiply: 100). A
// number the settings dialog would refuse gives that default and a trace line. With AllSSDs on, the alert
// lists' defaults gain the watched names of the two further families. The alert's notification
// window becomes notificationWindow.
void LoadSettings(IProfileFile& file, SettingsOwners& owners, NotificationWindow notificationWindow,
                  const AttachObserver& attach);

// One row as the settings load reads it into its owner: a number with its accept rule, or an
// alert channel's list (the channel made first when the alert has none of that name).
void LoadSettingRow(IProfileFile& file, const SettingRow& row, SettingsOwners& owners);
