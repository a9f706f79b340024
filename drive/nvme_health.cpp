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
    while (end < length && field[end] != 0) {
        ++end;
    }
    return TrimIf(std::string(reinterpret_cast<const char*>(field), end), [](char c) { return c == ' '; });
}

}  // namespace

Counter128 ReadCounter128(const std::uint8_t (&bytes)[16])
{
    Counter128 counter;
    counter.low = ReadLE64(bytes);
    counter.high = ReadLE64(bytes + 8);
    return counter;
}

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

HealthValues ReadHealthLog(const std::uint8_t* data)
{
    HealthValues values;
    for (std::size_t field = 0; field < kHealthFieldCount; ++field) {
        const HealthFieldLayout& layout = kHealthFields[field];
        const std::uint8_t* bytes = data + layout.offset;
        Counter128& value = values.fields[field];
        switch (layout.width) {
        case 1:
            value.low = bytes[0];
            break;
        case 2:
            value.low = ReadLE16(bytes);
            break;
        default:
            value.low = ReadLE64(bytes);
            value.high = ReadLE64(bytes + 8);
            break;
        }
    }
    return values;
}

int KelvinToCelsius(std::uint16_t kelvin)
{
    return static_cast<int>(kelvin) - 273;
}

}  // namespace nvme
