#pragma once
// Decoding of a SATA SSD that reports its wear through one of the widely used attributes, by
// the rule the wear table gives for its model. Pure functions of the data sector and the rule.
#include "drive/smart_data.h"
#include "drive/wear_table.h"

#include <cstdint>
#include <map>

// The wear attribute as read.
struct WearReading {
    std::uint8_t id = 0;  // 0: the drive reported none of the rule's ids
    std::uint8_t normalized = 0;
    std::uint64_t raw = 0;
};

// Life used in hundredths of a percent; not valid when the reading cannot be a wear figure
// (a normalized value above 100, or no reading). A raw erase count past the rated count gives
// more than 100 percent: the drive has outlived its rating, which is a valid figure.
struct LifeUsed {
    bool valid = false;
    std::uint32_t hundredths = 0;
};

LifeUsed ComputeLifeUsed(const WearReading& reading, const WearRule& rule);

struct StandardWearValues {
    WearReading wear;
    LifeUsed lifeUsed;
    std::uint64_t reallocatedSectors = 0;    // 5
    std::uint32_t powerOnHours = 0;          // 9, low 32 bits of the raw value
    std::uint64_t powerCycles = 0;           // 12
    std::uint8_t temperature = 0;            // 194, else 190: Celsius, low byte
    std::uint64_t pendingSectors = 0;        // 197
    std::uint64_t offlineUncorrectable = 0;  // 198
    std::uint64_t crcErrors = 0;             // 199
    std::uint64_t hostWrites = 0;            // raw value of the rule's writes attribute
    std::uint64_t hostReads = 0;             // raw value of the rule's reads attribute
    bool hasHostWrites = false;              // the drive reports the rule's writes attribute
    bool hasHostReads = false;
    std::map<std::uint8_t, std::uint64_t> others;  // every other id: its raw value
};

// The first of the rule's wear ids the data reports, or 0.
std::uint8_t FindWearAttribute(const SmartData& data, const WearRule& rule);

// Updates the values from one sector: a value whose attribute is absent keeps what it was,
// a repeated id: the later entry wins.
void DecodeStandardWear(const SmartData& data, const WearRule& rule, StandardWearValues& values);

// Whole decimal gigabytes (10^9 bytes) a counter stands for, rounded down and saturating;
// false for a counter without a known unit.
bool CounterGigabytes(std::uint64_t count, CounterUnit unit, std::uint64_t& gigabytes);

// The same for a count of units of `unitBytes` bytes.
std::uint64_t BytesInGigabytes(std::uint64_t count, std::uint64_t unitBytes);
