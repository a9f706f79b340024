#pragma once
// Raw status of a SATA SSD of another controller that reports its wear through one of the widely
// used attributes; the wear table's rule for its model says how to read them.
#include "drive/standard_wear_decoding.h"
#include "drive/wear_table.h"
#include "status/ssd_status.h"

#include <cstdint>

// The controller kinds of the two further families, after the two numbers of ControllerCode.
constexpr std::int32_t kSATAWearKind = 3;
constexpr std::int32_t kNVMeKind = 4;

// The rated "erase count" of both: 100 percent of life used, in hundredths.
constexpr std::uint32_t kLifeUsedRating = 10000;

class CSATAWearStatus : public CSSDStatus {
public:
    CSATAWearStatus();
    CSATAWearStatus(const CSATAWearStatus&) = default;
    CSATAWearStatus& operator=(const CSATAWearStatus&) = default;
    ~CSATAWearStatus() override;

    // Takes the first rule of the wear table that matches the model read when the drive was
    // first opened and fits the drive's attributes; false, with a trace line saying why, when
    // none does.
    bool InitFromSmart(const SmartData& data, const DecodingTables& tables) override;
    // Each read decoded from nothing: a value whose attribute the read lacks is absent.
    bool UpdateFromSmart(const SmartData& data) override;

    const WearRule& Rule() const { return rule_; }
    const StandardWearValues& Values() const { return values_; }
    void SetRule(const WearRule& rule) { rule_ = rule; }
    void SetValues(const StandardWearValues& values);

    // The life span machinery fits the inherited average and maximum erase counts against the
    // rated count: here both hold the life used in hundredths of a percent, of the last valid
    // reading, against kLifeUsedRating. An invalid reading leaves them, so it is never fitted
    // (it repeats the count before it) and never plotted (HasEraseCounts).
    std::uint32_t LifeUsedHundredths() const { return AverageEraseCount(); }
    // The history log's column: the latest reading's life used, 0 when it gave none. Reading a
    // row back, the column is taken only where the row's wear reading is valid.
    std::uint32_t LifeUsedColumn() const { return values_.lifeUsed.valid ? values_.lifeUsed.hundredths : 0; }
    void SetLifeUsedHundredths(std::uint32_t value);
    void SetLifeUsedColumn(std::uint32_t value);
    // Whether the latest reading gave a valid wear figure.
    bool LifeUsedValid() const { return values_.lifeUsed.valid; }
    bool HasEraseCounts() const override { return LifeUsedValid(); }
    // The rule says the model reports no wear figure.
    bool WearNotReported() const { return rule_.source == WearSource::None; }

    std::uint32_t WearId() const { return values_.wear.id; }
    std::uint32_t WearNormalized() const { return values_.wear.normalized; }
    std::uint64_t WearRaw() const { return values_.wear.raw; }
    // The history log's numbers: 0 for a value the drive does not report.
    std::uint64_t ReallocatedSectors() const { return values_.reallocatedSectors.value_or(0); }
    std::uint32_t PowerOnHours() const { return values_.powerOnHours.value_or(0); }
    std::uint64_t PowerCycles() const { return values_.powerCycles.value_or(0); }
    std::uint32_t Temperature() const { return values_.temperature.value_or(0); }
    std::uint64_t PendingSectors() const { return values_.pendingSectors.value_or(0); }
    std::uint64_t OfflineUncorrectable() const { return values_.offlineUncorrectable.value_or(0); }
    std::uint64_t CrcErrors() const { return values_.crcErrors.value_or(0); }
    std::uint64_t HostWrites() const { return values_.hostWrites; }
    std::uint64_t HostReads() const { return values_.hostReads; }

    // The history log's setters; the wear reading's validity follows from the rule.
    void SetWearId(std::uint32_t value);
    void SetWearNormalized(std::uint32_t value);
    void SetWearRaw(std::uint64_t value);
    void SetReallocatedSectors(std::uint64_t value) { values_.reallocatedSectors = value; }
    void SetPowerOnHours(std::uint32_t value) { values_.powerOnHours = value; }
    void SetPowerCycles(std::uint64_t value) { values_.powerCycles = value; }
    void SetTemperature(std::uint32_t value) { values_.temperature = static_cast<std::uint8_t>(value); }
    void SetPendingSectors(std::uint64_t value) { values_.pendingSectors = value; }
    void SetOfflineUncorrectable(std::uint64_t value) { values_.offlineUncorrectable = value; }
    void SetCrcErrors(std::uint64_t value) { values_.crcErrors = value; }
    void SetHostWrites(std::uint64_t value) { values_.hostWrites = value; }
    void SetHostReads(std::uint64_t value) { values_.hostReads = value; }

    // Host writes and reads in GB, false where the rule gives no unit.
    bool HostWritesGB(std::uint64_t& gigabytes) const;
    bool HostReadsGB(std::uint64_t& gigabytes) const;

private:
    void Recompute();

    WearRule rule_;
    StandardWearValues values_;
};
