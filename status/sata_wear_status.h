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

class CSATAWearStatus : public CSSDStatus {
public:
    CSATAWearStatus();
    CSATAWearStatus(const CSATAWearStatus&) = default;
    CSATAWearStatus& operator=(const CSATAWearStatus&) = default;
    ~CSATAWearStatus() override;

    // Takes the rule of the model Init identified from the process's wear table; false when no
    // rule matches or the drive reports none of the rule's wear attributes.
    bool InitFromSmart(const SmartData& data) override;
    // Values whose attribute is absent keep what they were.
    bool UpdateFromSmart(const SmartData& data) override;

    // The same with a table of one's own.
    bool InitFromSmart(const SmartData& data, const WearTable& table);

    const WearRule& Rule() const { return rule_; }
    const StandardWearValues& Values() const { return values_; }
    void SetRule(const WearRule& rule) { rule_ = rule; }
    void SetValues(const StandardWearValues& values) { values_ = values; }

    // Host writes and reads in GB, false where the rule gives no unit.
    bool HostWritesGB(std::uint64_t& gigabytes) const;
    bool HostReadsGB(std::uint64_t& gigabytes) const;

private:
    WearRule rule_;
    StandardWearValues values_;
};
