#pragma once
// The notification icon as a glance at every drive: its form follows the worst verdict, and its
// tooltip names each drive with its verdict, life used and temperature.
#include "analysis/health_verdict.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TrayDrive {
    std::int32_t driveNumber = 0;
    std::wstring model;
    HealthLevel level = HealthLevel::Unknown;
    std::optional<double> lifeUsedPercent;
    std::optional<std::int32_t> temperatureCelsius;
};

// The worst verdict by severity (Bad, Caution, Unknown, Good); Unknown without a drive.
HealthLevel WorstVerdict(const std::vector<TrayDrive>& drives);

// The verdicts' names in the user's language, Good first.
using VerdictNames = std::array<std::wstring, 4>;

// "QXMonitor", then a line per drive ("#6 SIMDRIVE NV 512GB: Bad, 172%, 38C"; what the drive
// does not report is left out). When that does not fit in capacity characters (a terminating
// NUL included) the models go; then the lines that do not fit, with "..." after the last.
std::wstring TrayTip(const std::wstring& title, const std::vector<TrayDrive>& drives, const VerdictNames& names,
                     std::size_t capacity);
