#pragma once
// The settings file "QXMonitor.ini" next to the executable (util/settings_file_name.h): the
// monitor's sections, keys and built-in defaults. Every key is read and written one at a time,
// straight from and to the file.
#include "util/settings_file_name.h"

#include <cstdint>
#include <string>

// In kGeneralSection, besides the keys both programs read:
constexpr wchar_t kPollingIntervalKey[] = L"PollingInterval";    // seconds between polls
constexpr wchar_t kStartUpKey[] = L"StartUp";                    // 1: logon start registered
constexpr wchar_t kHideSerialKey[] = L"HideSerial";
constexpr wchar_t kDisableTooltipsKey[] = L"DisableTooltips";
constexpr wchar_t kAllSSDsKey[] = L"AllSSDs";  // 1: also the standard-wear SATA and NVMe families

constexpr wchar_t kLifeSpanSection[] = L"LifeSpanEstimationSetting";
constexpr wchar_t kUseMaxKey[] = L"UseMax";
constexpr wchar_t kMLCMaxNumKey[] = L"MLCMaxNum";
constexpr wchar_t kSLCMaxNumKey[] = L"SLCMaxNum";
constexpr wchar_t kIDXMultiplyKey[] = L"IDXMultiply";  // percent
constexpr wchar_t kLimitTypeKey[] = L"LimitType";
constexpr wchar_t kLimitNumKey[] = L"LimitNum";
constexpr wchar_t kLimitDayKey[] = L"LimitDay";

// The two alert lists are read and written through the narrow profile functions.
constexpr char kAlertSection[] = "AlertSetting";
constexpr char kBalloonAlertsKey[] = "BalloonAlerts";
constexpr char kDialogAlertsKey[] = "DialogAlerts";

constexpr std::uint32_t kDefaultPollingInterval = 180;
constexpr std::int32_t kDefaultStartUp = 0;
constexpr std::int32_t kDefaultIDXMultiply = 100;
