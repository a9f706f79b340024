#pragma once
// A standard-wear SATA drive and an NVMe drive with every value set, as reports, pages and
// history rows of the two further families are tested on.
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>

// A Samsung 840 EVO of three years: wear 177 normalized 97 with 38 erase cycles on average. It
// reports 199 but neither 197 nor 198.
inline CSATAWearStatus Samsung()
{
    WearRule rule;
    rule.pattern = "Samsung SSD*";
    rule.wearIds = {177};
    rule.writes = {241, CounterUnit::Sectors};
    CSATAWearStatus status;
    status.SetRule(rule);
    status.SetDriveNumber(4);
    status.SetModel("Samsung SSD 840 EVO 120GB");
    status.SetSerialNumber("S1D5NSAF000001");
    status.SetFirmwareVersion("EXT0BB6Q");
    status.SetCapacity(120034123776);
    StandardWearValues values;
    values.wear = {177, 97, 38};
    values.lifeUsed = ComputeLifeUsed(values.wear, rule);
    values.reallocatedSectors = 0;
    values.powerOnHours = 17012;
    values.powerCycles = 1540;
    values.temperature = 33;
    values.crcErrors = 0;
    values.hostWrites = 23849129472u;
    values.hasHostWrites = true;
    values.others = {{179, 0}, {235, 61}};
    status.SetValues(values);
    status.SetTimeOfReading(boost::posix_time::time_from_string("2026-12-24 13:45:12"));
    return status;
}

// The Samsung as an Intel 335 reports: no temperature and no reallocated sectors.
inline CSATAWearStatus Intel()
{
    CSATAWearStatus intel = Samsung();
    StandardWearValues values = intel.Values();
    values.temperature.reset();
    values.reallocatedSectors.reset();
    intel.SetValues(values);
    return intel;
}

// The same as an OCZ Trion: a model that reports no wear figure at all.
inline CSATAWearStatus Trion()
{
    WearRule none;
    none.pattern = "OCZ-TRION1?0";
    none.source = WearSource::None;
    CSATAWearStatus trion = Intel();
    trion.SetRule(none);
    StandardWearValues values = trion.Values();
    values.wear = {};
    values.lifeUsed = {};
    trion.SetValues(values);
    return trion;
}

inline CNVMeStatus NVMe(std::uint8_t percentageUsed)
{
    CNVMeStatus status;
    status.SetDriveNumber(6);
    status.SetModel("SIMDRIVE NV 512GB");
    status.SetSerialNumber("SIMNV2301A00066666");
    status.SetFirmwareVersion("3B7QCXE7");
    status.SetCapacity(512110190592);
    nvme::HealthValues health;
    health[nvme::kCriticalWarning] = {0x01, 0};
    health[nvme::kCompositeTemperature] = {311, 0};
    health[nvme::kAvailableSpare] = {96, 0};
    health[nvme::kAvailableSpareThreshold] = {10, 0};
    health[nvme::kPercentageUsed] = {percentageUsed, 0};
    health[nvme::kDataUnitsRead] = {27468129, 0};
    health[nvme::kDataUnitsWritten] = {31250000, 0};
    health[nvme::kPowerCycles] = {842, 0};
    health[nvme::kPowerOnHours] = {7310, 0};
    health[nvme::kUnsafeShutdowns] = {37, 0};
    health[nvme::kMediaErrors] = {1, 0};
    health[nvme::kErrorLogEntries] = {5, 0};
    status.SetHealth(health);
    status.SetLifeUsedHundredths(percentageUsed * 100u);
    status.SetTimeOfReading(boost::posix_time::time_from_string("2026-12-24 13:45:12"));
    return status;
}
