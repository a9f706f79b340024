#include "status/nvme_status.h"

#include "drive/standard_wear_decoding.h"

CNVMeStatus::CNVMeStatus() : CSSDStatus(kNVMeKind) {}

CNVMeStatus::~CNVMeStatus() = default;

bool CNVMeStatus::InitFromSmart(const SmartData&, const DecodingTables&)
{
    return false;
}

bool CNVMeStatus::UpdateFromSmart(const SmartData&)
{
    return false;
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
