#pragma once
// What the outlets beyond the desktop (the command-line report's JSON, the metrics file) say of
// one drive, gathered from its snapshot, verdict and estimation. Texts are UTF-8; a value the
// drive does not report is absent, never 0.
#include "analysis/health_verdict.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One value of the drive's report: a number, a text, or neither (unknown).
struct FactValue {
    std::string name;
    std::optional<double> number;
    std::optional<std::string> text;
};

struct DriveFacts {
    std::int32_t driveNumber = 0;
    std::string model;
    std::string serialNumber;  // empty when the serial number is hidden
    std::string firmware;
    std::string family;        // "Barefoot", "JMF601/602", "Standard Wear SATA", "NVMe"
    HealthLevel verdict = HealthLevel::Unknown;
    std::vector<std::string> reasons;
    std::optional<double> lifeUsedPercent;
    std::optional<std::int32_t> temperatureCelsius;
    std::optional<std::uint64_t> hostWrittenBytes;
    std::optional<std::uint64_t> powerOnHours;
    std::optional<std::uint32_t> averageEraseCount;  // the erase-count families
    std::optional<std::uint32_t> maximumEraseCount;
    // The expected end of life, when there is an estimate: seconds since 1970 (UTC) and the date
    // as the report writes it.
    std::optional<std::int64_t> endOfLifeSeconds;
    std::string endOfLifeDate;
    std::vector<FactValue> values;  // every value the report shows, in its order
};
