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

    // false: not an ATA drive
    bool InitFromSmart(const SmartData& data, const DecodingTables& tables) override;
    bool UpdateFromSmart(const SmartData& data) override;  // false: not an ATA drive

    // The texts of an Identify Controller data structure (kIdentifySize bytes).
    void InitFromIdentify(const std::uint8_t* identify);
    // One health log page (kHealthLogSize bytes), read when the drive was opened and at every
    // refresh.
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

    // A kept field of the health log as a 64-bit number, a 128-bit counter saturating.
    std::uint64_t Value(nvme::HealthField field) const { return health_[field].Saturated(); }
    // The same from a number (the history log's): a field narrower than 64 bits keeps its low
    // bytes, a counter gets value whole.
    void SetValue(nvme::HealthField field, std::uint64_t value);

    std::uint32_t CriticalWarning() const { return Narrow(nvme::kCriticalWarning); }
    std::uint32_t CompositeTemperature() const { return Narrow(nvme::kCompositeTemperature); }
    std::uint32_t AvailableSpare() const { return Narrow(nvme::kAvailableSpare); }
    std::uint32_t AvailableSpareThreshold() const { return Narrow(nvme::kAvailableSpareThreshold); }
    std::uint32_t PercentageUsed() const { return Narrow(nvme::kPercentageUsed); }
    std::uint64_t DataUnitsRead() const { return Value(nvme::kDataUnitsRead); }
    std::uint64_t DataUnitsWritten() const { return Value(nvme::kDataUnitsWritten); }
    std::uint64_t PowerCycles() const { return Value(nvme::kPowerCycles); }
    std::uint64_t PowerOnHours() const { return Value(nvme::kPowerOnHours); }
    std::uint64_t UnsafeShutdowns() const { return Value(nvme::kUnsafeShutdowns); }
    std::uint64_t MediaErrors() const { return Value(nvme::kMediaErrors); }
    std::uint64_t ErrorLogEntries() const { return Value(nvme::kErrorLogEntries); }

    void SetCriticalWarning(std::uint32_t value) { SetValue(nvme::kCriticalWarning, value); }
    void SetCompositeTemperature(std::uint32_t value) { SetValue(nvme::kCompositeTemperature, value); }
    void SetAvailableSpare(std::uint32_t value) { SetValue(nvme::kAvailableSpare, value); }
    void SetAvailableSpareThreshold(std::uint32_t value) { SetValue(nvme::kAvailableSpareThreshold, value); }
    void SetPercentageUsed(std::uint32_t value) { SetValue(nvme::kPercentageUsed, value); }
    void SetDataUnitsRead(std::uint64_t value) { SetValue(nvme::kDataUnitsRead, value); }
    void SetDataUnitsWritten(std::uint64_t value) { SetValue(nvme::kDataUnitsWritten, value); }
    void SetPowerCycles(std::uint64_t value) { SetValue(nvme::kPowerCycles, value); }
    void SetPowerOnHours(std::uint64_t value) { SetValue(nvme::kPowerOnHours, value); }
    void SetUnsafeShutdowns(std::uint64_t value) { SetValue(nvme::kUnsafeShutdowns, value); }
    void SetMediaErrors(std::uint64_t value) { SetValue(nvme::kMediaErrors, value); }
    void SetErrorLogEntries(std::uint64_t value) { SetValue(nvme::kErrorLogEntries, value); }

    std::uint64_t DataReadGB() const;
    std::uint64_t DataWrittenGB() const;

private:
    std::uint32_t Narrow(nvme::HealthField field) const { return static_cast<std::uint32_t>(health_[field].low); }

    nvme::HealthValues health_;
    nvme::TemperatureLimits temperatureLimits_;
};
