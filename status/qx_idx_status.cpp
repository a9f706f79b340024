/*
 * Gives the generic FamilySnapshot what it needs to handle a Barefoot drive: the history log
 * columns, the watched values and the rated erase count. Columns pair a getter with a setter of
 * CIDXStatus, so the same table serves writing a row and reading it back. Watched values need only
 * a getter, as they are compared between two snapshots.
 */
#include "status/qx_idx_status.h"

#include "status/estimation_settings.h"
#include "status/family_snapshot_definitions.h"
#include "status/rated_erase_count.h"

// Holds only static members and types: FamilySnapshot takes it as a template argument and no
// object of it is needed. A row carries its values by position, so moving, adding or removing a
// column changes how existing rows are read.
struct BarefootFamily {
    // The drive's maximum P/E count times the Barefoot multiplier, rounded.
    static std::int32_t RatedEraseCount(const CIDXStatus& status, const EstimationSettings& settings)
    {
        // A count of 3333 with a multiplier of 1.5 gives 4999.5, which rounds up to 5000.
        return ScaledEraseCount(status.MaximumPECountSpecification(), settings.BarefootMultiplier());
    }

    using Raw = CIDXStatus;
    static constexpr FamilyNames kNames = {"CQXIDXStatus", "Barefoot QXMonitor Log v1.0"};
    // Each column is stored as it is parsed.
    static constexpr CSVColumn<Raw> kColumns[] = {
        MakeColumn<Raw, &Raw::AverageEraseCount, &Raw::SetAverageEraseCount>("Average Erase Count"),
        MakeColumn<Raw, &Raw::MaximumEraseCount, &Raw::SetMaximumEraseCount>("Maximum Erase Count"),
        MakeColumn<Raw, &Raw::MinimumEraseCount, &Raw::SetMinimumEraseCount>("Minimum Erase Count"),
        MakeColumn<Raw, &Raw::PowerCycleCount, &Raw::SetPowerCycleCount>("Power Cycle Count"),
        MakeColumn<Raw, &Raw::PowerOnHours, &Raw::SetPowerOnHours>("Power on Hours"),
        MakeColumn<Raw, &Raw::RawReadErrorRate, &Raw::SetRawReadErrorRate>("Raw Read Error Rate"),
        MakeColumn<Raw, &Raw::InitialBadBlockCount, &Raw::SetInitialBadBlockCount>("Initial Bad Block Count"),
        MakeColumn<Raw, &Raw::ProgramFailureBlockCount, &Raw::SetProgramFailureBlockCount>(
            "Program Failure Block Count"),
        MakeColumn<Raw, &Raw::EraseFailureBlockCount, &Raw::SetEraseFailureBlockCount>("Erase Failure Block Count"),
        MakeColumn<Raw, &Raw::ReadFailureBlockCount, &Raw::SetReadFailureBlockCount>("Read Failure Block Count"),
        MakeColumn<Raw, &Raw::TotalErrorBitsCount, &Raw::SetTotalErrorBitsCount>("Total Count of Error Bits from Flash"),
        MakeColumn<Raw, &Raw::CorrectableBitErrorSectors, &Raw::SetCorrectableBitErrorSectors>(
            "Total Count of Read Sectors with Correctable Bit Errors"),
        MakeColumn<Raw, &Raw::MaximumPECountSpecification, &Raw::SetMaximumPECountSpecification>(
            "Maximum PE Count Specification"),
        MakeColumn<Raw, &Raw::BadBlockFullFlag, &Raw::SetBadBlockFullFlag>("Bad Block Full Flag"),
        MakeColumn<Raw, &Raw::TotalSectorsRead, &Raw::SetTotalSectorsRead>("Total Count of Read Sectors"),
        MakeColumn<Raw, &Raw::TotalReadCommands, &Raw::SetTotalReadCommands>("Total Count of Read Commands"),
        MakeColumn<Raw, &Raw::TotalSectorsWritten, &Raw::SetTotalSectorsWritten>("Total Count of Write Sectors"),
        MakeColumn<Raw, &Raw::TotalWriteCommands, &Raw::SetTotalWriteCommands>("Total Count of Write Commands"),
    };
    // Names here are separate from the column titles and differ in places, such as "Read Error
    // Rate" against "Raw Read Error Rate". ChangeText selects values by name, so a renamed entry
    // no longer matches lists that hold the old name. Power on hours and the sector and command
    // totals are absent, so their growth alone does not count as a change.
    static constexpr WatchedField<Raw> kWatched[] = {
        {"Average Erase Count", ValueOf<Raw, &Raw::AverageEraseCount>},
        {"Maximum Erase Count", ValueOf<Raw, &Raw::MaximumEraseCount>},
        {"Minimum Erase Count", ValueOf<Raw, &Raw::MinimumEraseCount>},
        {"Read Error Rate", ValueOf<Raw, &Raw::RawReadErrorRate>},
        {"Program Failure Block Count", ValueOf<Raw, &Raw::ProgramFailureBlockCount>},
        {"Erase Failure Block Count", ValueOf<Raw, &Raw::EraseFailureBlockCount>},
        {"Read Failure Block Count", ValueOf<Raw, &Raw::ReadFailureBlockCount>},
        {"Total Error Bits Count", ValueOf<Raw, &Raw::TotalErrorBitsCount>},
        {"Read Sectors with CBE Count", ValueOf<Raw, &Raw::CorrectableBitErrorSectors>},
        {"Bad Block Full Flag", ValueOf<Raw, &Raw::BadBlockFullFlag>},
    };
};

// The header declares this instantiation extern, so other sources rely on the code generated here.
// BarefootFamily must be complete by this point.
template class FamilySnapshot<CIDXStatus, BarefootFamily>;
