/*
 * Gives FamilySnapshot the history columns and watched values of a SATA drive whose wear is read
 * from standard attributes. The columns are not independent: the setters for wear attribute,
 * normalized and raw value each recompute the life used, and the life used setter then relies on
 * that result.
 */
#include "status/qx_sata_wear_status.h"

#include "status/family_snapshot_definitions.h"

// The rated erase count comes from LifeUsedRated, as the inherited erase counts hold life used in
// hundredths of a percent.
struct SATAWearFamily : LifeUsedRated {
    using Raw = CSATAWearStatus;
    static constexpr FamilyNames kNames = {"CQXSATAWearStatus", "Standard Wear SATA QXMonitor Log v1.0"};
    // The wear reading comes before the life used it gives: reading a row back sets the reading
    // first, then the life used of the row.
    static constexpr CSVColumn<Raw> kColumns[] = {
        MakeColumn<Raw, &Raw::WearId, &Raw::SetWearId>("Wear Attribute"),
        MakeColumn<Raw, &Raw::WearNormalized, &Raw::SetWearNormalized>("Wear Normalized"),
        MakeColumn<Raw, &Raw::WearRaw, &Raw::SetWearRaw>("Wear Raw"),
        MakeColumn<Raw, &Raw::LifeUsedColumn, &Raw::SetLifeUsedColumn>("Life Used (0.01%)"),
        MakeColumn<Raw, &Raw::ReallocatedSectors, &Raw::SetReallocatedSectors>("Reallocated Sectors"),
        MakeColumn<Raw, &Raw::PowerOnHours, &Raw::SetPowerOnHours>("Power on Hours"),
        MakeColumn<Raw, &Raw::PowerCycles, &Raw::SetPowerCycles>("Power Cycle Count"),
        MakeColumn<Raw, &Raw::Temperature, &Raw::SetTemperature>("Temperature"),
        MakeColumn<Raw, &Raw::PendingSectors, &Raw::SetPendingSectors>("Current Pending Sectors"),
        MakeColumn<Raw, &Raw::OfflineUncorrectable, &Raw::SetOfflineUncorrectable>("Offline Uncorrectable"),
        MakeColumn<Raw, &Raw::CrcErrors, &Raw::SetCrcErrors>("UDMA CRC Error Count"),
        MakeColumn<Raw, &Raw::HostWrites, &Raw::SetHostWrites>("Host Writes"),
        MakeColumn<Raw, &Raw::HostReads, &Raw::SetHostReads>("Host Reads"),
    };
    // Life used is compared through LifeUsedHundredths, the figure held in the erase counts, while
    // the row goes through LifeUsedColumn. Power on hours, temperature and host traffic can change
    // without the snapshot counting as changed.
    static constexpr WatchedField<Raw> kWatched[] = {
        {"Life Used", ValueOf<Raw, &Raw::LifeUsedHundredths>},
        {"Wear Normalized", ValueOf<Raw, &Raw::WearNormalized>},
        {"Wear Raw", ValueOf<Raw, &Raw::WearRaw>},
        {"Reallocated Sectors", ValueOf<Raw, &Raw::ReallocatedSectors>},
        {"Current Pending Sectors", ValueOf<Raw, &Raw::PendingSectors>},
        {"Offline Uncorrectable", ValueOf<Raw, &Raw::OfflineUncorrectable>},
        {"UDMA CRC Error Count", ValueOf<Raw, &Raw::CrcErrors>},
    };
};

template class FamilySnapshot<CSATAWearStatus, SATAWearFamily>;
