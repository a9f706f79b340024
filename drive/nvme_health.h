#pragma once
// The NVMe data the monitor reads: the model, serial number and firmware of the Identify
// Controller data structure, and the SMART / Health Information log page (log 02h). Offsets are
// those of the NVMe base standard.
#include "drive/nvme_query.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace nvme {

struct IDENTIFY_CONTROLLER_HEAD {  // bytes 0 to 71 of the 4096
    std::uint8_t VendorId[2];
    std::uint8_t SubsystemVendorId[2];
    std::uint8_t SerialNumber[20];  // ASCII, padded with blanks
    std::uint8_t ModelNumber[40];
    std::uint8_t FirmwareRevision[8];
};
static_assert(offsetof(IDENTIFY_CONTROLLER_HEAD, SerialNumber) == 4, "SN is bytes 4 to 23");
static_assert(offsetof(IDENTIFY_CONTROLLER_HEAD, ModelNumber) == 24, "MN is bytes 24 to 63");
static_assert(offsetof(IDENTIFY_CONTROLLER_HEAD, FirmwareRevision) == 64, "FR is bytes 64 to 71");
static_assert(sizeof(IDENTIFY_CONTROLLER_HEAD) == 72, "the text fields end at byte 71");

struct HEALTH_INFO_LOG {
    std::uint8_t CriticalWarning;
    std::uint8_t CompositeTemperature[2];  // kelvin
    std::uint8_t AvailableSpare;           // percent
    std::uint8_t AvailableSpareThreshold;  // percent
    std::uint8_t PercentageUsed;           // may exceed 100, up to 255
    std::uint8_t EnduranceGroupWarningSummary;
    std::uint8_t Reserved7[25];
    std::uint8_t DataUnitsRead[16];  // 128-bit counters; a unit is 1000 sectors of 512 bytes
    std::uint8_t DataUnitsWritten[16];
    std::uint8_t HostReadCommands[16];
    std::uint8_t HostWriteCommands[16];
    std::uint8_t ControllerBusyTime[16];
    std::uint8_t PowerCycles[16];
    std::uint8_t PowerOnHours[16];
    std::uint8_t UnsafeShutdowns[16];
    std::uint8_t MediaErrors[16];
    std::uint8_t ErrorLogEntries[16];
    std::uint8_t WarningTemperatureTime[4];
    std::uint8_t CriticalTemperatureTime[4];
    std::uint8_t TemperatureSensors[8][2];
    std::uint8_t Reserved216[296];
};
static_assert(offsetof(HEALTH_INFO_LOG, CompositeTemperature) == 1, "composite temperature: bytes 1-2");
static_assert(offsetof(HEALTH_INFO_LOG, AvailableSpare) == 3, "available spare: byte 3");
static_assert(offsetof(HEALTH_INFO_LOG, PercentageUsed) == 5, "percentage used: byte 5");
static_assert(offsetof(HEALTH_INFO_LOG, DataUnitsRead) == 32, "data units read: bytes 32-47");
static_assert(offsetof(HEALTH_INFO_LOG, DataUnitsWritten) == 48, "data units written: bytes 48-63");
static_assert(offsetof(HEALTH_INFO_LOG, PowerCycles) == 112, "power cycles: bytes 112-127");
static_assert(offsetof(HEALTH_INFO_LOG, PowerOnHours) == 128, "power-on hours: bytes 128-143");
static_assert(offsetof(HEALTH_INFO_LOG, UnsafeShutdowns) == 144, "unsafe shutdowns: bytes 144-159");
static_assert(offsetof(HEALTH_INFO_LOG, MediaErrors) == 160, "media errors: bytes 160-175");
static_assert(offsetof(HEALTH_INFO_LOG, ErrorLogEntries) == 176, "error log entries: bytes 176-191");
static_assert(offsetof(HEALTH_INFO_LOG, TemperatureSensors) == 200, "temperature sensors: bytes 200-215");
static_assert(sizeof(HEALTH_INFO_LOG) == kHealthLogSize, "the log page is 512 bytes");

// Critical warning bits.
constexpr std::uint8_t kWarningSpare = 0x01;
constexpr std::uint8_t kWarningTemperature = 0x02;
constexpr std::uint8_t kWarningReliability = 0x04;
constexpr std::uint8_t kWarningReadOnly = 0x08;
constexpr std::uint8_t kWarningVolatileBackup = 0x10;

constexpr std::uint64_t kDataUnitBytes = 1000 * 512;

// A 128-bit counter kept whole.
struct Counter128 {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    // The value, or the largest 64-bit number when it does not fit.
    std::uint64_t Saturated() const { return high != 0 ? ~std::uint64_t{0} : low; }
    bool operator==(const Counter128& other) const { return low == other.low && high == other.high; }
    bool operator!=(const Counter128& other) const { return !(*this == other); }
};

struct IdentifyTexts {
    std::string model;
    std::string serialNumber;
    std::string firmwareRevision;
};

// The three text fields with their blank padding cut (and anything from a NUL on); data holds
// kIdentifySize bytes.
IdentifyTexts ReadIdentifyTexts(const std::uint8_t* data);

// Identify Controller's temperature limits (WCTEMP bytes 266-267, CCTEMP bytes 268-269), in
// kelvin; 0 when the controller reports none.
constexpr std::size_t kWarningTemperatureOffset = 266;
constexpr std::size_t kCriticalTemperatureOffset = 268;

struct TemperatureLimits {
    std::uint16_t warning = 0;
    std::uint16_t critical = 0;
};

// data holds kIdentifySize bytes.
TemperatureLimits ReadTemperatureLimits(const std::uint8_t* data);

// The fields of the log page the monitor keeps, in page order; kHealthFields describes each.
enum HealthField : std::size_t {
    kCriticalWarning,
    kCompositeTemperature,  // kelvin
    kAvailableSpare,        // percent
    kAvailableSpareThreshold,
    kPercentageUsed,  // may exceed 100, up to 255
    kDataUnitsRead,   // a unit is 1000 sectors of 512 bytes
    kDataUnitsWritten,
    kHostReadCommands,
    kHostWriteCommands,
    kPowerCycles,
    kPowerOnHours,
    kUnsafeShutdowns,
    kMediaErrors,
    kErrorLogEntries,
    kHealthFieldCount
};

// Where a field lies in the log page, and its name in lower case with hyphens (the simulated
// drives' descriptions name it so).
struct HealthFieldLayout {
    const char* name;
    std::size_t offset;
    std::size_t width;  // bytes: up to 8, or a 16-byte counter
};

constexpr HealthFieldLayout kHealthFields[kHealthFieldCount] = {
    {"critical-warning", offsetof(HEALTH_INFO_LOG, CriticalWarning), 1},
    {"temperature", offsetof(HEALTH_INFO_LOG, CompositeTemperature), 2},
    {"available-spare", offsetof(HEALTH_INFO_LOG, AvailableSpare), 1},
    {"spare-threshold", offsetof(HEALTH_INFO_LOG, AvailableSpareThreshold), 1},
    {"percentage-used", offsetof(HEALTH_INFO_LOG, PercentageUsed), 1},
    {"data-units-read", offsetof(HEALTH_INFO_LOG, DataUnitsRead), 16},
    {"data-units-written", offsetof(HEALTH_INFO_LOG, DataUnitsWritten), 16},
    {"host-read-commands", offsetof(HEALTH_INFO_LOG, HostReadCommands), 16},
    {"host-write-commands", offsetof(HEALTH_INFO_LOG, HostWriteCommands), 16},
    {"power-cycles", offsetof(HEALTH_INFO_LOG, PowerCycles), 16},
    {"power-on-hours", offsetof(HEALTH_INFO_LOG, PowerOnHours), 16},
    {"unsafe-shutdowns", offsetof(HEALTH_INFO_LOG, UnsafeShutdowns), 16},
    {"media-errors", offsetof(HEALTH_INFO_LOG, MediaErrors), 16},
    {"error-log-entries", offsetof(HEALTH_INFO_LOG, ErrorLogEntries), 16},
};
static_assert(kHealthFields[kErrorLogEntries].offset == 176, "a row for every field, in field order");

// Every row inside the page, of a width the reading knows.
constexpr bool HealthLayoutIsSound()
{
    for (const HealthFieldLayout& layout : kHealthFields) {
        const bool known = (layout.width >= 1 && layout.width <= 8) || layout.width == 16;
        if (layout.name == nullptr || !known || layout.offset + layout.width > kHealthLogSize) {
            return false;
        }
    }
    return true;
}
static_assert(HealthLayoutIsSound(), "every field lies inside the log page");

// The kept fields of one log page, each whole (the narrow ones in the low part).
struct HealthValues {
    Counter128 fields[kHealthFieldCount];

    const Counter128& operator[](HealthField field) const { return fields[field]; }
    Counter128& operator[](HealthField field) { return fields[field]; }
};

// data holds kHealthLogSize bytes.
HealthValues ReadHealthLog(const std::uint8_t* data);
// One field, little-endian, of the log page data.
Counter128 ReadHealthField(const std::uint8_t* data, const HealthFieldLayout& layout);

// Whole kelvin to whole degrees Celsius: K - 273.15 rounded to the nearest, which for whole
// kelvin is K - 273.
int KelvinToCelsius(std::uint16_t kelvin);

}  // namespace nvme
