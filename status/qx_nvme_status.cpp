/*
 * Gives FamilySnapshot the history columns and watched values of an NVMe drive. NVMeHealthColumns
 * makes the functions for a health field from its enumerator, so a column or watched entry needs
 * just the field and a name. Parsing and storing both end in CNVMeStatus::SetValue, which trims
 * the number to the field's width.
 */
#include "status/qx_nvme_status.h"

#include "status/family_snapshot_definitions.h"

// A field of the health log as a column or a watched value.
struct NVMeHealthColumns {
    template <nvme::HealthField Field>
    static std::uint64_t Value(const CNVMeStatus& status)
    {
        return status.Value(Field);
    }

    // The narrow fields are written as unsigned 32-bit numbers, the counters as 64-bit ones.
    template <nvme::HealthField Field>
    using Written = std::conditional_t<(nvme::kHealthFields[Field].width <= 4), std::uint32_t, std::uint64_t>;

    template <nvme::HealthField Field>
    static bool Parse(CNVMeStatus& status, CSVFieldReader& fields)
    {
        // The type sets the range that NextUnsigned can deliver: 32 bits for a field of up to 4
        // bytes, 64 bits for a wider one.
        Written<Field> value = 0;
        if (!fields.NextUnsigned(value)) {
            return false;
        }
        status.SetValue(Field, value);
        return true;
    }

    template <nvme::HealthField Field>
    static bool Store(CNVMeStatus& status, std::uint64_t value)
    {
        // Tested before anything is stored: a narrow field refuses 4294967296 and keeps its old
        // value. For a 64-bit counter the condition cannot be true.
        if (value > std::numeric_limits<Written<Field>>::max()) {
            return false;
        }
        status.SetValue(Field, value);
        return true;
    }

    // Used in constant expressions, so the column table can be built at compile time from function
    // addresses.
    template <nvme::HealthField Field>
    static constexpr CSVColumn<CNVMeStatus> Column(const char* name)
    {
        return {name, &Value<Field>, &Parse<Field>, &Store<Field>};
    }
    template <nvme::HealthField Field>
    static constexpr WatchedField<CNVMeStatus> Watched(const char* name)
    {
        return {name, &Value<Field>};
    }
};

// The rated erase count is left to LifeUsedRated, since wear is kept here in hundredths of a
// percent. Life used has a column beside the percentage used because setting the percentage
// through SetValue does not update the inherited erase counts; on reading a row, the life used
// column restores them.
struct NVMeFamily : LifeUsedRated {
    using Raw = CNVMeStatus;
    using Health = NVMeHealthColumns;
    static constexpr FamilyNames kNames = {"CQXNVMeStatus", "NVMe QXMonitor Log v1.0"};
    // The 128-bit counters are logged as their 64-bit value, saturating.
    static constexpr CSVColumn<Raw> kColumns[] = {
        Health::Column<nvme::kCriticalWarning>("Critical Warning"),
        Health::Column<nvme::kCompositeTemperature>("Composite Temperature"),
        Health::Column<nvme::kAvailableSpare>("Available Spare"),
        Health::Column<nvme::kAvailableSpareThreshold>("Available Spare Threshold"),
        Health::Column<nvme::kPercentageUsed>("Percentage Used"),
        MakeColumn<Raw, &Raw::LifeUsedHundredths, &Raw::SetLifeUsedHundredths>("Life Used (0.01%)"),
        Health::Column<nvme::kDataUnitsRead>("Data Units Read"),
        Health::Column<nvme::kDataUnitsWritten>("Data Units Written"),
        Health::Column<nvme::kPowerCycles>("Power Cycles"),
        Health::Column<nvme::kPowerOnHours>("Power on Hours"),
        Health::Column<nvme::kUnsafeShutdowns>("Unsafe Shutdowns"),
        Health::Column<nvme::kMediaErrors>("Media Errors"),
        Health::Column<nvme::kErrorLogEntries>("Error Log Entries"),
    };
    // Comparison uses the saturated 64-bit value, so a counter that has reached the 64-bit maximum
    // shows no further change. Temperature and data units are not listed, so they do not make a
    // snapshot count as changed.
    static constexpr WatchedField<Raw> kWatched[] = {
        Health::Watched<nvme::kCriticalWarning>("Critical Warning"),
        Health::Watched<nvme::kAvailableSpare>("Available Spare"),
        Health::Watched<nvme::kPercentageUsed>("Percentage Used"),
        Health::Watched<nvme::kMediaErrors>("Media Errors"),
        Health::Watched<nvme::kErrorLogEntries>("Error Log Entries"),
        Health::Watched<nvme::kUnsafeShutdowns>("Unsafe Shutdowns"),
    };
};

template class FamilySnapshot<CNVMeStatus, NVMeFamily>;
