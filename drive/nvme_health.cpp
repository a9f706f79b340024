/*
 * Decodes raw little-endian NVMe buffers into texts, temperature limits and health counters. The
 * readers take no length, so the caller must pass a buffer of the full structure size.
 * ReadHealthLog follows the kHealthFields table and leaves the decoding of each row to
 * ReadHealthField.
 */
#include "drive/nvme_health.h"

#include "drive/byte_order.h"
#include "util/text_scan.h"

#include <cstring>

namespace nvme {

namespace {

// The field up to a NUL, without its blank padding.
std::string TrimmedText(const std::uint8_t* field, std::size_t length)
{
    std::size_t end = 0;
    // The bound is tested first because a completely filled field has no NUL.
    while (end < length && field[end] != 0) {
        ++end;
    }
    return TrimIf(std::string(reinterpret_cast<const char*>(field), end), [](char c) { return c == ' '; });
}

}  // namespace

IdentifyTexts ReadIdentifyTexts(const std::uint8_t* data)
{
    IDENTIFY_CONTROLLER_HEAD head;
    std::memcpy(&head, data, sizeof head);
    IdentifyTexts texts;
    texts.model = TrimmedText(head.ModelNumber, sizeof head.ModelNumber);
    texts.serialNumber = TrimmedText(head.SerialNumber, sizeof head.SerialNumber);
    texts.firmwareRevision = TrimmedText(head.FirmwareRevision, sizeof head.FirmwareRevision);
    return texts;
}

TemperatureLimits ReadTemperatureLimits(const std::uint8_t* data)
{
    TemperatureLimits limits;
    limits.warning = ReadLE16(data + kWarningTemperatureOffset);
    limits.critical = ReadLE16(data + kCriticalTemperatureOffset);
    return limits;
}

HealthValues ReadHealthLog(const std::uint8_t* data)
{
    HealthValues values;
    // The index serves both as table row and as HealthField value, so the two must keep the same
    // order.
    for (std::size_t field = 0; field < kHealthFieldCount; ++field) {
        values.fields[field] = ReadHealthField(data, kHealthFields[field]);
    }
    return values;
}

Counter128 ReadHealthField(const std::uint8_t* data, const HealthFieldLayout& layout)
{
    const std::uint8_t* bytes = data + layout.offset;
    if (layout.width == sizeof(Counter128)) {
        return {ReadLE64(bytes), ReadLE64(bytes + 8)};
    }
    std::uint64_t value = 0;
    // Starts at the highest byte: 2C 01 gives 0x01, then 0x012C, which is 300.
    for (std::size_t i = layout.width; i-- > 0;) {
        value = (value << 8) | bytes[i];
    }
    return {value, 0};
}

int KelvinToCelsius(std::uint16_t kelvin)
{
    // 300 K gives 27, while a limit of 0, meaning none reported, would give -273.
    return static_cast<int>(kelvin) - 273;
}

}  // namespace nvme
