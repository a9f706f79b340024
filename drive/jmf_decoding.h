#pragma once
// Decoding of a JMicron JMF601/602 drive's S.M.A.R.T. data, in two stages: the hardware (firmware
// date, flash ID, organisation) once when the drive is first opened, the counters at every read.
// Most fields are packed big-endian into the attribute entries. Pure functions of the data
// sector and the flash chip table.
#include "drive/attribute_layout.h"
#include "drive/flash_table.h"
#include "drive/smart_data.h"

#include <array>
#include <cstdint>
#include <string>

struct JmfValues {
    using FlashIdBytes = std::array<std::uint8_t, jmf::kFlashIdLength>;
    using EccFailAddressBytes = std::array<std::uint8_t, jmf::kEccFailAddressLength>;

    // The hardware stage's.
    std::string firmwareDate;  // "YY/MM/DD"
    std::int32_t channels = 0;
    std::int32_t banks = 0;
    FlashIdBytes flashId{};
    // Both stages'.
    std::uint32_t goodBlockCount = 0;
    std::uint32_t systemBlockCount = 0;
    // The counter stage's.
    std::uint32_t powerCycleCount = 0;
    std::uint32_t eccFailCount = 0;
    std::int32_t lastEccFailChannel = 0;
    std::int32_t lastEccFailBank = 0;
    EccFailAddressBytes lastEccFailAddress{};
    std::uint32_t averageEraseCount = 0;
    std::uint32_t maximumEraseCount = 0;
};

// Ids 229, 232 and 235 over the previous values; every other field stays. An id given twice
// takes the later entry.
JmfValues DecodeJmfHardware(const SmartData& data, JmfValues previous);

// Ids 12, 233, 234 and 235 over the previous values, the same way.
JmfValues DecodeJmfCounters(const SmartData& data, JmfValues previous);

// floor(capacity / 1000 / 1000 / usable blocks + 0.5), with the usable blocks good minus system
// in unsigned 32-bit arithmetic. 0 when that count is 0 or the size fits no 32-bit integer.
std::int32_t JmfBlockSize(std::uint64_t capacity, std::uint32_t goodBlocks, std::uint32_t systemBlocks);

// The JEDEC maker name of a flash ID's first byte, or "Unknown".
const char* FlashMakerName(std::uint8_t makerCode);

// What the flash chip table says of a flash ID.
struct FlashIdentity {
    std::string vendor;  // the last matching entry's name, else the maker code's vendor
    std::string name;    // its part names joined by "/", else "Unknown"
    // Of the last matching entry of the kind MLC or SLC; kFlashTypeUnknown without one.
    std::int32_t flashType = kFlashTypeUnknown;
};

// Visits every table entry in order, so the last match wins.
FlashIdentity LookUpFlash(const JmfValues::FlashIdBytes& id, const FlashTable& table);
