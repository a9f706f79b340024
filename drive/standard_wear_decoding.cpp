/*
 * Turns a SMART sector and a model's wear rule into named values, a wear reading and a life-used
 * figure. DecodeStandardWear picks the wear attribute, walks the entries through DecodeKnown, puts
 * what that declines into the others map, and computes life used last, from the finished reading.
 * Separately, CounterGigabytes converts a raw counter to decimal gigabytes by its unit. Nothing is
 * kept between calls.
 */
#include "drive/standard_wear_decoding.h"

#include "drive/standard_attributes.h"

#include <limits>

namespace {

namespace sa = standard_attribute;

constexpr std::uint32_t kHundredthsPerPercent = 100;
// 10,000 hundredths make 100 percent.
constexpr std::uint32_t kPercentHundredths = 100 * kHundredthsPerPercent;
constexpr std::uint64_t kBytesPerGigabyte = 1000000000;
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// The field an attribute is stored whole in (its raw value), or nullptr.
std::optional<std::uint64_t> StandardWearValues::*RawField(std::uint8_t id)
{
    switch (id) {
    case sa::kReallocatedSectors:
        return &StandardWearValues::reallocatedSectors;
    case sa::kPowerCycles:
        return &StandardWearValues::powerCycles;
    case sa::kPendingSectors:
        return &StandardWearValues::pendingSectors;
    case sa::kOfflineUncorrectable:
        return &StandardWearValues::offlineUncorrectable;
    case sa::kCrcErrors:
        return &StandardWearValues::crcErrors;
    default:
        return nullptr;
    }
}

// True when the entry's value went into a field of its own.
bool DecodeKnown(const SmartAttributeEntry& entry, const WearRule& rule, std::uint8_t wearId, bool hasTemperature,
                 StandardWearValues& values)
{
    // The fixed ids are tested before the rule's own, so an id with a standard field goes there.
    const std::uint8_t id = entry.Id();
    const std::uint64_t raw = RawValue(entry);
    if (std::optional<std::uint64_t> StandardWearValues::*field = RawField(id)) {
        values.*field = raw;
    } else if (id == sa::kPowerOnHours) {
        // The cast drops the upper raw bits, where some drives pack minutes.
        values.powerOnHours = static_cast<std::uint32_t>(raw);
    } else if (id == sa::kTemperature || (id == sa::kAirflowTemperature && !hasTemperature)) {
        values.temperature = static_cast<std::uint8_t>(raw);
    } else if (id == sa::kAirflowTemperature) {
        // With attribute 194 present, 190 does not touch the temperature whichever comes first in
        // the table, and its raw value goes to the others map.
        return false;
    } else {
        // The two tests are independent, so a rule may name one id for both writes and reads. The
        // wear id also counts as known, which keeps it out of the others map; DecodeStandardWear
        // reads it separately.
        bool known = false;
        if (id == rule.writes.id) {
            values.hostWrites = raw;
            values.hasHostWrites = true;
            known = true;
        }
        if (id == rule.reads.id) {
            values.hostReads = raw;
            values.hasHostReads = true;
            known = true;
        }
        return known || id == wearId;
    }
    return true;
}

}  // namespace

namespace {

LifeUsed Hundredths(std::uint64_t hundredths)
{
    LifeUsed used;
    used.valid = true;
    // Caps the figure at the 32-bit maximum; a plain cast would wrap, and a huge raw value could
    // show up as little wear.
    used.hundredths = hundredths > std::numeric_limits<std::uint32_t>::max()
                          ? std::numeric_limits<std::uint32_t>::max()
                          : static_cast<std::uint32_t>(hundredths);
    return used;
}

}  // namespace

LifeUsed ComputeLifeUsed(const WearReading& reading, const WearRule& rule)
{
    if (reading.id == 0) {
        return LifeUsed();
    }
    switch (rule.source) {
    case WearSource::NormalizedLeft:
        // A normalized 97 means 3 percent used, stored as 300. The limit of 100 also keeps the
        // unsigned subtraction from wrapping.
        return reading.normalized <= 100 ? Hundredths((100u - reading.normalized) * kHundredthsPerPercent) : LifeUsed();
    case WearSource::NormalizedUsed:
        return reading.normalized <= 100 ? Hundredths(reading.normalized * kHundredthsPerPercent) : LifeUsed();
    case WearSource::RawUsed:
        // The 48-bit value times 100 fits in 64 bits.
        return Hundredths(reading.raw * kHundredthsPerPercent);
    case WearSource::RawEraseCount: {
        // A rule that names a rated count attribute depends on it: if the drive does not report
        // it, the count stays 0 and the result is not valid, with no fallback to the rule's fixed
        // count.
        const std::uint64_t rated = rule.ratedCountId != 0 ? reading.ratedCount : rule.ratedEraseCount;
        if (rated == 0) {
            return LifeUsed();
        }
        // Rounded to the nearest hundredth; the 48-bit count times 10,000 fits in 64 bits.
        return Hundredths((reading.raw * kPercentHundredths + rated / 2) / rated);
    }
    case WearSource::None:
        break;
    }
    return LifeUsed();
}

std::uint8_t FindWearAttribute(const SmartData& data, const WearRule& rule)
{
    if (rule.source == WearSource::None) {
        return 0;
    }
    // The rule's order decides, not the drive's table order. 0 can mean "none" because it marks an
    // unused slot.
    for (std::uint8_t id : rule.wearIds) {
        if (FindAttribute(data, id) != nullptr) {
            return id;
        }
    }
    return 0;
}

const WearRule* FindFittingRule(const WearTable& table, const std::string& model, const SmartData& data)
{
    return table.Find(model, [&data](std::uint8_t id) { return FindAttribute(data, id) != nullptr; });
}

StandardWearValues DecodeStandardWear(const SmartData& data, const WearRule& rule)
{
    StandardWearValues values;
    // Looked up before the walk, because 190 may come ahead of 194 in the table.
    const bool hasTemperature = FindAttribute(data, sa::kTemperature) != nullptr;
    const std::uint8_t wearId = FindWearAttribute(data, rule);
    ForEachAttribute(data, [&](const SmartAttributeEntry& entry) {
        if (!DecodeKnown(entry, rule, wearId, hasTemperature, values)) {
            values.others[entry.Id()] = RawValue(entry);
        }
    });
    // FindAttribute returns the last entry of a repeated id, so the wear reading follows the same
    // later-entry rule as the other fields.
    if (const SmartAttributeEntry* wear = wearId != 0 ? FindAttribute(data, wearId) : nullptr) {
        values.wear.id = wearId;
        values.wear.normalized = NormalizedValue(*wear);
        values.wear.raw = RawValue(*wear);
        if (const SmartAttributeEntry* rated = rule.ratedCountId != 0 ? FindAttribute(data, rule.ratedCountId) : nullptr) {
            values.wear.ratedCount = RawValue(*rated);
        }
        values.lifeUsed = ComputeLifeUsed(values.wear, rule);
    }
    return values;
}

std::uint64_t BytesInGigabytes(std::uint64_t count, std::uint64_t unitBytes)
{
    // floor(count × unit ÷ 10^9) without a 128-bit product: the whole billions of the count
    // times the unit, plus what the rest of the count makes (below 10^9 × unit, so in range
    // for any unit below 1.8 × 10^10 bytes).
    const std::uint64_t billions = count / kBytesPerGigabyte;
    // For 2,500,000,000 units of 512 bytes, the 2 whole billions give 1024 and the rest of
    // 500,000,000 gives 256, together 1280 gigabytes.
    const std::uint64_t rest = count % kBytesPerGigabyte;
    // Testing for zero first avoids a division by zero; the division then detects an overflowing
    // product without computing it.
    if (billions != 0 && unitBytes > kLargest / billions) {
        return kLargest;
    }
    const std::uint64_t whole = billions * unitBytes;
    const std::uint64_t part = rest * unitBytes / kBytesPerGigabyte;
    // Compares against the room left, since the sum itself could wrap.
    return whole > kLargest - part ? kLargest : whole + part;
}

// For an unknown unit the output is left untouched, so callers must check the result before using
// it. A count of 1000 in MiB32 units gives 33 gigabytes, rounded down from 33.55.
bool CounterGigabytes(std::uint64_t count, CounterUnit unit, std::uint64_t& gigabytes)
{
    switch (unit) {
    case CounterUnit::Sectors:
        gigabytes = BytesInGigabytes(count, 512);
        return true;
    case CounterUnit::MiB32:
        gigabytes = BytesInGigabytes(count, std::uint64_t{32} << 20);
        return true;
    case CounterUnit::GiB:
        gigabytes = BytesInGigabytes(count, std::uint64_t{1} << 30);
        return true;
    case CounterUnit::Unknown:
        break;
    }
    return false;
}
