#pragma once
// Raw status of an NVMe SSD: its Identify Controller texts and its latest SMART / Health
// Information log page. It has no S.M.A.R.T. data sector: the two ATA decoders refuse.
#include "drive/nvme_health.h"
#include "status/sata_wear_status.h"
#include "status/ssd_status.h"

class CNVMeStatus : public CSSDStatus {
public:
    CNVMeStatus();
    CNVMeStatus(const CNVMeStatus&) = default;
    CNVMeStatus& operator=(const CNVMeStatus&) = default;
    ~CNVMeStatus() override;

    bool InitFromSmart(const SmartData& data) override;    // false: not an ATA drive
    bool UpdateFromSmart(const SmartData& data) override;  // false: not an ATA drive

    // Identify Controller, then the health log page, through the protocol-specific query.
    bool Init(const DiskInfo& disk) override;
    // The health log page again; a failed read leaves everything as it was.
    bool Update() override;
    // Identify Controller's model and serial number.
    bool ReadIdentity(IdentifyTexts& texts) const override;
    // The same of the drive at driveNumber; false when no NVMe drive answers there.
    static bool ReadIdentityAt(std::int32_t driveNumber, IdentifyTexts& texts);

    // The texts of an Identify Controller data structure (kIdentifySize bytes).
    void InitFromIdentify(const std::uint8_t* identify);
    // One health log page (kHealthLogSize bytes).
    void UpdateFromHealthLog(const std::uint8_t* log);

    const nvme::HealthValues& Health() const { return health_; }
    // WCTEMP and CCTEMP of Identify Controller, kelvin; 0 when the drive reports none.
    const nvme::TemperatureLimits& TemperatureLimits() const { return temperatureLimits_; }
    void SetTemperatureLimits(const nvme::TemperatureLimits& limits) { temperatureLimits_ = limits; }
    void SetHealth(const nvme::HealthValues& health) { health_ = health; }

    // The inherited average and maximum erase counts hold the percentage used in hundredths of
    // a percent, against kLifeUsedRating; past 100 percent they go on growing.
    std::uint32_t LifeUsedHundredths() const { return AverageEraseCount(); }
    void SetLifeUsedHundredths(std::uint32_t value);

    std::uint32_t CriticalWarning() const { return health_.criticalWarning; }
    std::uint32_t CompositeTemperature() const { return health_.compositeTemperature; }
    std::uint32_t AvailableSpare() const { return health_.availableSpare; }
    std::uint32_t AvailableSpareThreshold() const { return health_.availableSpareThreshold; }
    std::uint32_t PercentageUsed() const { return health_.percentageUsed; }
    // The 128-bit counters as 64-bit numbers, saturating.
    std::uint64_t DataUnitsRead() const { return health_.dataUnitsRead.Saturated(); }
    std::uint64_t DataUnitsWritten() const { return health_.dataUnitsWritten.Saturated(); }
    std::uint64_t PowerCycles() const { return health_.powerCycles.Saturated(); }
    std::uint64_t PowerOnHours() const { return health_.powerOnHours.Saturated(); }
    std::uint64_t UnsafeShutdowns() const { return health_.unsafeShutdowns.Saturated(); }
    std::uint64_t MediaErrors() const { return health_.mediaErrors.Saturated(); }
    std::uint64_t ErrorLogEntries() const { return health_.errorLogEntries.Saturated(); }

    // The history log's setters.
    void SetCriticalWarning(std::uint32_t value) { health_.criticalWarning = static_cast<std::uint8_t>(value); }
    void SetCompositeTemperature(std::uint32_t value)
    {
        health_.compositeTemperature = static_cast<std::uint16_t>(value);
    }
    void SetAvailableSpare(std::uint32_t value) { health_.availableSpare = static_cast<std::uint8_t>(value); }
    void SetAvailableSpareThreshold(std::uint32_t value)
    {
        health_.availableSpareThreshold = static_cast<std::uint8_t>(value);
    }
    void SetPercentageUsed(std::uint32_t value) { health_.percentageUsed = static_cast<std::uint8_t>(value); }
    void SetDataUnitsRead(std::uint64_t value) { health_.dataUnitsRead = {value, 0}; }
    void SetDataUnitsWritten(std::uint64_t value) { health_.dataUnitsWritten = {value, 0}; }
    void SetPowerCycles(std::uint64_t value) { health_.powerCycles = {value, 0}; }
    void SetPowerOnHours(std::uint64_t value) { health_.powerOnHours = {value, 0}; }
    void SetUnsafeShutdowns(std::uint64_t value) { health_.unsafeShutdowns = {value, 0}; }
    void SetMediaErrors(std::uint64_t value) { health_.mediaErrors = {value, 0}; }
    void SetErrorLogEntries(std::uint64_t value) { health_.errorLogEntries = {value, 0}; }

    std::uint64_t DataReadGB() const;
    std::uint64_t DataWrittenGB() const;

private:
    nvme::HealthValues health_;
    nvme::TemperatureLimits temperatureLimits_;
};
