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

    // The texts of an Identify Controller data structure (kIdentifySize bytes).
    void InitFromIdentify(const std::uint8_t* identify);
    // One health log page (kHealthLogSize bytes).
    void UpdateFromHealthLog(const std::uint8_t* log);

    const nvme::HealthValues& Health() const { return health_; }
    void SetHealth(const nvme::HealthValues& health) { health_ = health; }

    std::uint64_t DataReadGB() const;
    std::uint64_t DataWrittenGB() const;

private:
    nvme::HealthValues health_;
};
