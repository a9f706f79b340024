#pragma once
// The standard split of a 12-byte S.M.A.R.T. attribute entry, as most SATA drives use it, and the
// ids of the attributes whose meaning is common to them. Offsets count from the entry's id byte.
#include "drive/smart_data.h"

#include <cstddef>
#include <cstdint>

namespace standard_attribute {

constexpr std::size_t kNormalizedOffset = 3;  // the current value, 1 to 253 (drive's own scale)
constexpr std::size_t kWorstOffset = 4;
constexpr std::size_t kRawOffset = 5;  // 6 bytes, little-endian
constexpr std::size_t kRawLength = 6;

constexpr std::uint8_t kReallocatedSectors = 5;
constexpr std::uint8_t kPowerOnHours = 9;  // some drives pack minutes above the low 32 bits
constexpr std::uint8_t kPowerCycles = 12;
constexpr std::uint8_t kAirflowTemperature = 190;  // Celsius in the raw value's low byte
constexpr std::uint8_t kTemperature = 194;         // Celsius in the raw value's low byte
constexpr std::uint8_t kPendingSectors = 197;
constexpr std::uint8_t kOfflineUncorrectable = 198;
constexpr std::uint8_t kCrcErrors = 199;

}  // namespace standard_attribute

inline std::uint8_t NormalizedValue(const SmartAttributeEntry& entry)
{
    return entry.bytes[standard_attribute::kNormalizedOffset];
}

// The 48-bit raw value.
std::uint64_t RawValue(const SmartAttributeEntry& entry);

// The entry of an id in the data's walk order (the last one when it occurs twice), or nullptr.
const SmartAttributeEntry* FindAttribute(const SmartData& data, std::uint8_t id);
