// Any text as a drive description: the parser never crashes, and a drive made from whatever it
// accepts answers a few rounds of commands, its script and faults included, without a fault.
#include "drive/ata_commands.h"
#include "drive/disk_cache_information.h"
#include "drive/nvme_query.h"
#include "drive/simulation/drive_description.h"
#include "drive/simulation/simulated_drive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Exercise(SimulatedDrive& drive)
{
    const ata::SENDCMDINPARAMS read = ata::MakeReadSmartDataCommand();
    const ata::SENDCMDINPARAMS enable = ata::MakeEnableSmartCommand();
    const ata::SENDCMDINPARAMS identify =
        ata::MakeIdentifyDeviceCommand(static_cast<std::uint32_t>(drive.Disk().driveNumber));
    ata::SENDCMDOUTPARAMS out{};
    std::uint8_t cache[disk_cache::kSize] = {};
    std::uint32_t returned = 0;
    drive.Control(ata::kSmartRcvDriveData, &identify, sizeof identify, &out, sizeof out, &returned);
    for (int round = 0; round < 8; ++round) {
        drive.Control(ata::kSmartRcvDriveData, &read, sizeof read, &out, sizeof out, &returned);
        drive.Control(ata::kSmartSendDriveCommand, &enable, ata::kEnableInputLength, &out, ata::kEnableOutputLength,
                      &returned);
        drive.Control(disk_cache::kGetCacheInformation, nullptr, 0, cache, sizeof cache, &returned);
        drive.Control(disk_cache::kSetCacheInformation, cache, sizeof cache, cache, sizeof cache, &returned);
        // An NVMe drive's two queries, its script played on the health log reads.
        for (std::vector<std::uint8_t> query : {nvme::MakeIdentifyControllerQuery(), nvme::MakeHealthLogQuery()}) {
            const auto length = static_cast<std::uint32_t>(query.size());
            drive.Control(nvme::kStorageQueryProperty, query.data(), length, query.data(), length, &returned);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    DriveDescription description;
    std::string error;
    if (ParseDriveDescription(text, "fuzz.drive", description, error)) {
        SimulatedDrive drive(description);
        Exercise(drive);
    } else if (error.compare(0, 10, "fuzz.drive") != 0) {
        __builtin_trap();  // every error names the file
    }
    return 0;
}
