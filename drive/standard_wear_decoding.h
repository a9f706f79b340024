#pragma once
// Decoding of a SATA SSD that reports its wear through one of the widely used attributes, by
// the rule the wear table gives for its model. Pure functions of the data sector and the rule.
#include "drive/smart_data.h"
#include "drive/wear_table.h"

#include <cstdint>
#include <map>
#include <optional>

// The wear attribute as read.
struct WearReading {
    std::uint8_t id = 0;  // 0: the drive reported none of the rule's ids
    std::uint8_t normalized = 0;
    std::uint64_t raw = 0;
    std::uint64_t ratedCount = 0;  // raw value of the rule's rated count attribute, where it has one
};

// Life used in hundredths of a percent; not valid when the reading cannot be a wear figure
// (a normalized value above 100, no reading, a rated count of 0, or a rule of no wear). A raw
// erase count past the rated count, or a raw percent used past 100, gives more than 100 percent:
// the drive has outlived its rating, which is a valid figure.
struct LifeUsed {
    bool valid = false;
    std::uint32_t hundredths = 0;
};

LifeUsed ComputeLifeUsed(const WearReading& reading, const WearRule& rule);

// What one read gives; a value whose attribute the drive did not report is absent.
struct StandardWearValues {
    WearReading wear;
    LifeUsed lifeUsed;
    std::optional<std::uint64_t> reallocatedSectors;    // 5
    std::optional<std::uint32_t> powerOnHours;          // 9, low 32 bits of the raw value
    std::optional<std::uint64_t> powerCycles;           // 12
    std::optional<std::uint8_t> temperature;            // 194, else 190: Celsius, low byte
    std::optional<std::uint64_t> pendingSectors;        // 197
    std::optional<std::uint64_t> offlineUncorrectable;  // 198
    std::optional<std::uint64_t> crcErrors;             // 199
    std::uint64_t hostWrites = 0;            // raw value of the rule's writes attribute
    std::uint64_t hostReads = 0;             // raw value of the rule's reads attribute
    bool hasHostWrites = false;              // the drive reports the rule's writes attribute
    bool hasHostReads = false;
    std::map<std::uint8_t, std::uint64_t> others;  // every other id: its raw value
};

// The first of the rule's wear ids the data reports, or 0 (always 0 for a rule of no wear).
std::uint8_t FindWearAttribute(const SmartData& data, const WearRule& rule);

// The first rule of the table for the model that fits the data (RuleFits), or nullptr.
const WearRule* FindFittingRule(const WearTable& table, const std::string& model, const SmartData& data);

// The values of one sector, decoded from nothing: what the sector does not report is absent.
// Of a repeated id the later entry wins.
StandardWearValues DecodeStandardWear(const SmartData& data, const WearRule& rule);

// Whole decimal gigabytes (10^9 bytes) a counter stands for, rounded down and saturating;
// false for a counter without a known unit.
bool CounterGigabytes(std::uint64_t count, CounterUnit unit, std::uint64_t& gigabytes);

// The same for a count of units of `unitBytes` bytes.
std::uint64_t BytesInGigabytes(std::uint64_t count, std::uint64_t unitBytes);
