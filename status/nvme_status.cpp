#include "status/nvme_status.h"

#include "drive/nvme_commands.h"
#include "drive/standard_wear_decoding.h"
#include "util/clock.h"

#include <vector>

CNVMeStatus::CNVMeStatus() : CSSDStatus(kNVMeKind) {}

CNVMeStatus::~CNVMeStatus() = default;

bool CNVMeStatus::InitFromSmart(const SmartData&)
{
    return false;
}

bool CNVMeStatus::UpdateFromSmart(const SmartData&)
{
    return false;
}

bool CNVMeStatus::Init(const DiskInfo& disk)
{
    SetDriveNumber(disk.driveNumber);
    std::vector<std::uint8_t> identify;
    std::vector<std::uint8_t> log;
    if (!ReadNVMeIdentify(disk.driveNumber, identify) || !ReadNVMeHealthLog(disk.driveNumber, log)) {
        return false;
    }
    InitFromIdentify(identify.data());
    SetCapacity(static_cast<std::uint64_t>(disk.size));
    SetFlashType(kFlashTypeUnknown);
    return true;
}

bool CNVMeStatus::Update()
{
    std::vector<std::uint8_t> log;
    if (!ReadNVMeHealthLog(DriveNumber(), log)) {
        return false;
    }
    SetTimeOfReading(LocalNow());
    UpdateFromHealthLog(log.data());
    return true;
}

bool CNVMeStatus::ReadIdentity(IdentifyTexts& texts) const
{
    return ReadIdentityAt(DriveNumber(), texts);
}

bool CNVMeStatus::ReadIdentityAt(std::int32_t driveNumber, IdentifyTexts& texts)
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

void CNVMeStatus::InitFromIdentify(const std::uint8_t* identify)
{
    const nvme::IdentifyTexts texts = nvme::ReadIdentifyTexts(identify);
    SetModel(texts.model);
    SetSerialNumber(texts.serialNumber);
    SetFirmwareVersion(texts.firmwareRevision);
    temperatureLimits_ = nvme::ReadTemperatureLimits(identify);
}

void CNVMeStatus::UpdateFromHealthLog(const std::uint8_t* log)
{
    health_ = nvme::ReadHealthLog(log);
    SetLifeUsedHundredths(health_.percentageUsed * 100u);
}

void CNVMeStatus::SetLifeUsedHundredths(std::uint32_t value)
{
    SetAverageEraseCount(value);
    SetMaximumEraseCount(value);
}

std::uint64_t CNVMeStatus::DataReadGB() const
{
    return BytesInGigabytes(health_.dataUnitsRead.Saturated(), nvme::kDataUnitBytes);
}

std::uint64_t CNVMeStatus::DataWrittenGB() const
{
    return BytesInGigabytes(health_.dataUnitsWritten.Saturated(), nvme::kDataUnitBytes);
}
