#pragma once
// The drive window's first line: the selected drive's verdict in the user's language, its
// reasons in words, and its temperature ("Unknown" when the drive reports none).
#include "analysis/health_verdict.h"
#include "monitor/tray_health.h"

#include <optional>
#include <string>

// "Bad: Critical Warning: reliability degraded; Life Used: 172% | Temperature: 38C"; the label of
// the temperature and "Unknown" are the caller's, in the user's language.
std::wstring HealthLineText(const HealthVerdict& verdict, const VerdictNames& names,
                            std::optional<std::int32_t> temperatureCelsius, const std::wstring& temperatureLabel);
