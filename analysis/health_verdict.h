#pragma once
// Whether a drive is all right: a verdict of Good, Caution, Bad or Unknown with the reasons that
// made it, judged by one table of rules over what the drive's family reports. A value the drive
// does not report is absent, never 0: a rule without its value does not apply, and a rule whose
// input is there but broken (a threshold sector that came back short or garbled, an NVMe
// temperature without the drive's own limits) is Unknown, so that a fault never reads as Good.
#include "drive/smart_thresholds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The numbers are those the outlets show (0 Good ... 3 Unknown).
enum class HealthLevel { Good = 0, Caution = 1, Bad = 2, Unknown = 3 };

// The limits that are settings; the defaults are the rules' own.
struct HealthLimits {
    double lifeCautionPercent = 90;
    double lifeBadPercent = 100;
    std::int32_t sataTemperatureCelsius = 60;  // SATA drives: Caution above it
};

// One attribute of a SATA drive's table, with the threshold the drive gave it.
struct AttributeHealth {
    std::uint8_t id = 0;
    std::string name;
    std::uint8_t normalized = 0;
    std::optional<std::uint8_t> threshold;
};

// A failure count that the monitor watches, with its value when the drive was first seen
// (Barefoot and JMF601/602 count failed blocks from the factory on).
struct WatchedCount {
    std::string name;
    std::uint64_t current = 0;
    std::uint64_t atFirstSight = 0;
};

struct HealthInputs {
    bool readable = true;  // false: the drive could not be read, nothing else counts
    bool nvme = false;

    // SATA: the attribute table and how its threshold sector read.
    ThresholdsState thresholds = ThresholdsState::NotRead;
    std::vector<AttributeHealth> attributes;

    std::optional<double> lifeUsedPercent;
    std::optional<std::int32_t> temperatureCelsius;

    // Standard-wear SATA counters (5, 197, 198).
    std::optional<std::uint64_t> reallocatedSectors;
    std::optional<std::uint64_t> pendingSectors;
    std::optional<std::uint64_t> uncorrectableSectors;
    // Barefoot and JMF601/602.
    std::vector<WatchedCount> watchedCounts;

    // NVMe: the health log and the limits of Identify Controller (WCTEMP, CCTEMP; 0 reads as absent).
    std::optional<std::uint8_t> criticalWarning;
    std::optional<std::uint64_t> mediaErrors;
    std::optional<std::int32_t> warningTemperatureCelsius;
    std::optional<std::int32_t> criticalTemperatureCelsius;
};

struct HealthReason {
    HealthLevel level;
    std::string text;  // "Reallocated Sectors: 8", "Critical Warning: reliability degraded"
};

struct HealthVerdict {
    HealthLevel level = HealthLevel::Unknown;
    std::vector<HealthReason> reasons;  // the worst first, in the rules' order within a level
};

HealthVerdict JudgeHealth(const HealthInputs& inputs, const HealthLimits& limits = HealthLimits());

// Good 0, Unknown 1, Caution 2, Bad 3: "worse" for the alerts and the tray icon, where a drive
// that cannot be judged ranks above a good one and below any known trouble.
int Severity(HealthLevel level);

// "Good", "Caution", "Bad", "Unknown".
const char* HealthLevelName(HealthLevel level);

// The meaning of each set bit of an NVMe critical warning, low bit first: "available spare
// below threshold", "temperature", "reliability degraded", "read-only", "volatile memory backup
// failed", "persistent memory region read-only", then "bit 6", "bit 7".
std::vector<std::string> CriticalWarningMeanings(std::uint8_t warning);
// "0x04 (reliability degraded)"; "0x00" without a set bit.
std::string CriticalWarningText(std::uint8_t warning);

// An NVMe temperature in kelvin as Celsius; nothing for 0 K (not reported).
std::optional<std::int32_t> KelvinToCelsius(std::uint32_t kelvin);
