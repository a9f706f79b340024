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

TemperatureLimits ReadTemperatureLimits(const std::uint8_t* data)
{
    TemperatureLimits limits;
    limits.warning = ReadLE16(data + kWarningTemperatureOffset);
    limits.critical = ReadLE16(data + kCriticalTemperatureOffset);
    return limits;
}

HealthValues ReadHealthLog(const std::uint8_t* data)
{
    HEALTH_INFO_LOG log;
    std::memcpy(&log, data, sizeof log);
    HealthValues values;
    values.criticalWarning = log.CriticalWarning;
    values.compositeTemperature = ReadLE16(log.CompositeTemperature);
    values.availableSpare = log.AvailableSpare;
    values.availableSpareThreshold = log.AvailableSpareThreshold;
    values.percentageUsed = log.PercentageUsed;
    values.dataUnitsRead = ReadCounter128(log.DataUnitsRead);
    values.dataUnitsWritten = ReadCounter128(log.DataUnitsWritten);
    values.powerCycles = ReadCounter128(log.PowerCycles);
    values.powerOnHours = ReadCounter128(log.PowerOnHours);
    values.unsafeShutdowns = ReadCounter128(log.UnsafeShutdowns);
    values.mediaErrors = ReadCounter128(log.MediaErrors);
    values.errorLogEntries = ReadCounter128(log.ErrorLogEntries);
    return values;
}

int KelvinToCelsius(std::uint16_t kelvin)
{
    return static_cast<int>(kelvin) - 273;
}

}  // namespace nvme
