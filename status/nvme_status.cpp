/*
 * Fills the status from two NVMe structures: Identify data gives the texts and temperature limits,
 * the health log gives the counters. Wear goes into both inherited erase counts, where code that
 * knows only CSSDStatus can read it.
 */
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
    // PercentageUsed() reads health_, so the log must be stored first; 37 percent becomes 3700.
    SetLifeUsedHundredths(PercentageUsed() * 100u);
}

void CNVMeStatus::SetValue(nvme::HealthField field, std::uint64_t value)
{
    const std::size_t width = nvme::kHealthFields[field].width;
    // Shifting by 64 bits would be undefined, so fields of 8 bytes or more bypass the mask. A
    // one-byte field keeps 300 (0x12C) as 44.
    const std::uint64_t kept = width >= sizeof value ? value : value & ((std::uint64_t{1} << (8 * width)) - 1);
    health_[field] = {kept, 0};
}

void CNVMeStatus::SetLifeUsedHundredths(std::uint32_t value)
{
    SetAverageEraseCount(value);
    SetMaximumEraseCount(value);
}

std::uint64_t CNVMeStatus::DataReadGB() const
{
    return BytesInGigabytes(DataUnitsRead(), nvme::kDataUnitBytes);
}

std::uint64_t CNVMeStatus::DataWrittenGB() const
{
    return BytesInGigabytes(DataUnitsWritten(), nvme::kDataUnitBytes);
}
