// The fields of the NVMe health log page a drive description names, at their offsets in the
// SMART / Health Information log page.
#include "drive/simulation/drive_description.h"

#include "drive/nvme_health.h"

namespace {

using nvme::HEALTH_INFO_LOG;

// FindNVMeHealthField hands out pointers into this table and script lines keep them, so it must
// live as long as the program does. Names must be unique, because the search stops at the first
// match.
const NVMeHealthField kFields[] = {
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

// The number of bytes that carry a value: a 16-byte counter is used through its low 8 bytes, which
// is all a 64-bit number holds.
std::size_t NumberWidth(const NVMeHealthField& field)
{
    return field.width > 8 ? 8 : field.width;
}

}  // namespace

const NVMeHealthField* FindNVMeHealthField(const std::string& name)
{
    for (const NVMeHealthField& field : kFields) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

std::uint64_t NVMeFieldMaximum(const NVMeHealthField& field)
{
    const std::size_t width = NumberWidth(field);
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for 8 bytes. A width of
    // 2 gives (1 << 16) - 1 = 65535.
    return width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
}

std::uint64_t ReadNVMeField(const std::uint8_t* page, const NVMeHealthField& field)
{
    std::uint64_t value = 0;
    // The page is little-endian, so the loop runs from the highest byte down: bytes 2C 01 give
    // 0x012C, which is 300.
    for (std::size_t i = NumberWidth(field); i-- > 0;) {
        value = (value << 8) | page[field.offset + i];
    }
    return value;
}

// The upper half of a 16-byte counter stays 0.
void WriteNVMeField(std::uint8_t* page, const NVMeHealthField& field, std::uint64_t value)
{
    for (std::size_t i = 0; i < field.width; ++i) {
        // From byte 8 on the shift would reach 64 bits and be undefined, so 0 is written instead.
        page[field.offset + i] = i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
    }
}
