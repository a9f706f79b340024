#include "status/qx_nvme_status.h"

#include "status/family_status_definitions.h"

struct NVMeFamily : LifeUsedRated {
    using Raw = CNVMeStatus;
    static constexpr FamilyNames kNames = {"CQXNVMeStatus", "NVMe QXMonitor Log v1.0"};
    static const CSVColumn<Raw> kColumns[];
    static const WatchedField<Raw> kWatched[];

    template <nvme::HealthField Field>
    static std::uint64_t Value(const Raw& status)
    {
        return status.Value(Field);
    }

    // The narrow fields are written as unsigned 32-bit numbers, the counters as 64-bit ones.
    template <nvme::HealthField Field>
    using Written = std::conditional_t<(nvme::kHealthFields[Field].width <= 4), std::uint32_t, std::uint64_t>;

    template <nvme::HealthField Field>
    static bool Parse(Raw& status, CSVFieldReader& fields)
    {
        Written<Field> value = 0;
        if (!fields.NextUnsigned(value)) {
            return false;
        }
        status.SetValue(Field, value);
        return true;
    }

    template <nvme::HealthField Field>
    static bool Store(Raw& status, std::uint64_t value)
    {
        if (value > std::numeric_limits<Written<Field>>::max()) {
            return false;
        }
        status.SetValue(Field, value);
        return true;
    }

    // A health field's column, or its watched value.
    template <nvme::HealthField Field>
    static constexpr CSVColumn<Raw> Column(const char* name)
    {
        return {name, &Value<Field>, &Parse<Field>, &Store<Field>};
    }
    template <nvme::HealthField Field>
    static constexpr WatchedField<Raw> Watched(const char* name)
    {
        return {name, &Value<Field>};
    }
};

// The 128-bit counters are logged as their 64-bit value, saturating.
constexpr CSVColumn<CNVMeStatus> NVMeFamily::kColumns[] = {
    Column<nvme::kCriticalWarning>("Critical Warning"),
    Column<nvme::kCompositeTemperature>("Composite Temperature"),
    Column<nvme::kAvailableSpare>("Available Spare"),
    Column<nvme::kAvailableSpareThreshold>("Available Spare Threshold"),
    Column<nvme::kPercentageUsed>("Percentage Used"),
    MakeColumn<Raw, &Raw::LifeUsedHundredths, &Raw::SetLifeUsedHundredths>("Life Used (0.01%)"),
    Column<nvme::kDataUnitsRead>("Data Units Read"),
    Column<nvme::kDataUnitsWritten>("Data Units Written"),
    Column<nvme::kPowerCycles>("Power Cycles"),
    Column<nvme::kPowerOnHours>("Power on Hours"),
    Column<nvme::kUnsafeShutdowns>("Unsafe Shutdowns"),
    Column<nvme::kMediaErrors>("Media Errors"),
    Column<nvme::kErrorLogEntries>("Error Log Entries"),
};

constexpr WatchedField<CNVMeStatus> NVMeFamily::kWatched[] = {
    Watched<nvme::kCriticalWarning>("Critical Warning"),
    Watched<nvme::kAvailableSpare>("Available Spare"),
    Watched<nvme::kPercentageUsed>("Percentage Used"),
    Watched<nvme::kMediaErrors>("Media Errors"),
    Watched<nvme::kErrorLogEntries>("Error Log Entries"),
    Watched<nvme::kUnsafeShutdowns>("Unsafe Shutdowns"),
};

template class CQXFamilyStatus<CNVMeStatus, NVMeFamily>;
