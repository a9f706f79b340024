#pragma once
// The settings file "QXMonitor.ini" next to the executable (util/settings_file_name.h): the
// names and defaults that code beside the settings table (settings_table.h) uses. Every key is
// read and written one at a time, straight from and to the file.
#include "util/settings_file_name.h"

#include <cstdint>

// In kGeneralSection, besides the keys both programs read:
constexpr wchar_t kPollingIntervalKey[] = L"PollingInterval";    // seconds between polls
constexpr wchar_t kStartUpKey[] = L"StartUp";                    // 1: logon start registered
constexpr wchar_t kHideSerialKey[] = L"HideSerial";
constexpr wchar_t kDisableTooltipsKey[] = L"DisableTooltips";
constexpr wchar_t kAllSSDsKey[] = L"AllSSDs";  // 1: also the standard-wear SATA and NVMe families
// Written by the monitor: the signature of the finding of settings put back it told last.
constexpr wchar_t kOptimizerDriftToldKey[] = L"OptimizerDriftTold";
constexpr wchar_t kPrometheusFileKey[] = L"PrometheusFile";  // the metrics file replaced after every poll

// The health verdict's alerts and limits.
constexpr wchar_t kHealthSection[] = L"HealthSetting";
constexpr wchar_t kHealthBalloonKey[] = L"HealthBalloon";
constexpr wchar_t kHealthDialogKey[] = L"HealthDialog";
constexpr wchar_t kHealthEventLogKey[] = L"HealthEventLog";
constexpr wchar_t kLifeCautionKey[] = L"LifeCaution";  // percent
constexpr wchar_t kLifeBadKey[] = L"LifeBad";
constexpr wchar_t kSataTemperatureKey[] = L"SataTemperature";  // Celsius

constexpr wchar_t kLifeSpanSection[] = L"LifeSpanEstimationSetting";
// The alert lists are read and written through the narrow profile functions.
constexpr wchar_t kAlertSection[] = L"AlertSetting";

constexpr std::uint32_t kDefaultPollingInterval = 180;
