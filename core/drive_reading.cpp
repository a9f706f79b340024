#include "core/drive_reading.h"

#include "drive/nvme_commands.h"
#include "drive/nvme_health.h"
#include "drive/smart_commands.h"
#include "util/clock.h"

#include <vector>

namespace {

// An NVMe status is read through the protocol-specific query, every other one through the ATA
// commands.
bool IsNVMe(const CSSDStatus& status)
{
    return dynamic_cast<const CNVMeStatus*>(&status) != nullptr;
}

bool UpdateNVMeStatus(CNVMeStatus& status)
{
    std::vector<std::uint8_t> log;
    if (!ReadNVMeHealthLog(status.DriveNumber(), log)) {
        return false;
    }
    status.SetTimeOfReading(LocalNow());
    status.UpdateFromHealthLog(log.data());
    return true;
}

}  // namespace

bool InitAtaStatus(CSSDStatus& status, const DiskInfo& disk, const DecodingTables& tables)
{
    IdentifySector identify;
    IdentifyTexts texts;
    if (!IdentifyDevice(disk.driveNumber, &identify, &texts)) {
        return false;
    }
    SmartData data;
    if (!ReadSmart(disk.driveNumber, &data)) {
        return false;
    }
    status.SetIdentity(disk, texts);
    return status.InitFromSmart(data, tables);
}

bool InitNVMeStatus(CNVMeStatus& status, const DiskInfo& disk)
{
    std::vector<std::uint8_t> identify;
    std::vector<std::uint8_t> log;
    if (!ReadNVMeIdentify(disk.driveNumber, identify) || !ReadNVMeHealthLog(disk.driveNumber, log)) {
        return false;
    }
    status.SetIdentity(disk, IdentifyTexts());
    status.InitFromIdentify(identify.data());
    return true;
}

bool UpdateStatus(CSSDStatus& status)
{
    if (IsNVMe(status)) {
        return UpdateNVMeStatus(static_cast<CNVMeStatus&>(status));
    }
    SmartData data;
    if (!ReadSmart(status.DriveNumber(), &data)) {
        return false;
    }
    status.SetTimeOfReading(LocalNow());
    status.UpdateFromSmart(data);
    return true;
}

bool ReadIdentity(const CSSDStatus& status, IdentifyTexts& texts)
{
    if (IsNVMe(status)) {
        return ReadNVMeIdentity(status.DriveNumber(), texts);
    }
    IdentifySector sector;
    return IdentifyDevice(status.DriveNumber(), &sector, &texts);
}

bool ReadNVMeIdentity(std::int32_t driveNumber, IdentifyTexts& texts)
{
    std::vector<std::uint8_t> identify;
    if (!ReadNVMeIdentify(driveNumber, identify)) {
        return false;
    }
    const nvme::IdentifyTexts read = nvme::ReadIdentifyTexts(identify.data());
    texts.model = read.model;
    texts.serialNumber = read.serialNumber;
    texts.firmwareVersion = read.firmwareRevision;
    return true;
}
