#include "core/drive_reading.h"

#include "drive/nvme_health.h"
#include "util/clock.h"

#include <vector>

namespace {

// An NVMe status is read through the NVMe reads of its channel, every other one through the
// ATA reads.
bool IsNVMe(const CSSDStatus& status)
{
    return dynamic_cast<const CNVMeStatus*>(&status) != nullptr;
}

bool UpdateNVMeStatus(CNVMeStatus& status, const DriveChannel& channel)
{
    std::vector<std::uint8_t> log;
    if (!ChannelReadNVMeHealthLog(channel, status.DriveNumber(), log)) {
        return false;
    }
    status.SetTimeOfReading(LocalNow());
    status.UpdateFromHealthLog(log.data());
    return true;
}

}  // namespace

bool InitAtaStatus(CSSDStatus& status, const DiskInfo& disk, const DecodingTables& tables,
                   const DriveChannel& channel)
{
    IdentifySector identify;
    IdentifyTexts texts;
    if (!ChannelIdentifyDevice(channel, disk.driveNumber, &identify, &texts)) {
        return false;
    }
    SmartData data;
    if (!ChannelReadSmart(channel, disk.driveNumber, &data)) {
        return false;
    }
    status.SetIdentity(disk, texts);
    if (!status.InitFromSmart(data, tables)) {
        return false;
    }
    // Once per identification: thresholds do not change while the drive stays.
    status.SetThresholds(ChannelReadThresholds(channel, disk.driveNumber));
    status.SetNormalizedValues(NormalizedValues(data));
    return true;
}

bool InitNVMeStatus(CNVMeStatus& status, const DiskInfo& disk, const DriveChannel& channel)
{
    std::vector<std::uint8_t> identify;
    std::vector<std::uint8_t> log;
    if (!ChannelReadNVMeIdentify(channel, disk.driveNumber, identify) ||
        !ChannelReadNVMeHealthLog(channel, disk.driveNumber, log)) {
        return false;
    }
    status.SetIdentity(disk, IdentifyTexts());
    status.InitFromIdentify(identify.data());
    return true;
}

bool UpdateStatus(CSSDStatus& status, const DriveChannel& channel)
{
    if (IsNVMe(status)) {
        return UpdateNVMeStatus(static_cast<CNVMeStatus&>(status), channel);
    }
    SmartData data;
    if (!ChannelReadSmart(channel, status.DriveNumber(), &data)) {
        return false;
    }
    status.SetTimeOfReading(LocalNow());
    status.UpdateFromSmart(data);
    status.SetNormalizedValues(NormalizedValues(data));
    return true;
}

bool ReadIdentity(const CSSDStatus& status, IdentifyTexts& texts, const DriveChannel& channel)
{
    if (IsNVMe(status)) {
        return ReadNVMeIdentity(status.DriveNumber(), texts, channel);
    }
    IdentifySector sector;
    return ChannelIdentifyDevice(channel, status.DriveNumber(), &sector, &texts);
}

bool ReadNVMeIdentity(std::int32_t driveNumber, IdentifyTexts& texts, const DriveChannel& channel)
{
    std::vector<std::uint8_t> identify;
    if (!ChannelReadNVMeIdentify(channel, driveNumber, identify)) {
        return false;
    }
    const nvme::IdentifyTexts read = nvme::ReadIdentifyTexts(identify.data());
    texts.model = read.model;
    texts.serialNumber = read.serialNumber;
    texts.firmwareVersion = read.firmwareRevision;
    return true;
}
