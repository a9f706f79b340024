#include "monitor/family_presentation_tables.h"

#include "analysis/health_verdict.h"

#include "resources/resource.h"

#include <iterator>

namespace {

// A health log field as the report writes it and as the page groups it.
template <nvme::HealthField Field>
std::string HealthDecimal(const CNVMeStatus& status)
{
    return std::to_string(status.Value(Field));
}
template <nvme::HealthField Field>
std::optional<std::uint64_t> HealthNumber(const CNVMeStatus& status)
{
    return status.Value(Field);
}

// "96[%]"
template <nvme::HealthField Field>
std::string HealthPercent(const CNVMeStatus& status)
{
    return std::to_string(status.Value(Field)) + "[%]";
}

// "1000000 (512GB)": the data units and what they stand for.
template <nvme::HealthField Field>
std::string HealthDataUnits(const CNVMeStatus& status)
{
    const std::uint64_t units = status.Value(Field);
    return std::to_string(units) + " (" + std::to_string(BytesInGigabytes(units, nvme::kDataUnitBytes)) + "GB)";
}

// "0x01"
std::string CriticalWarningText(const CNVMeStatus& status)
{
    const std::uint8_t warning = static_cast<std::uint8_t>(status.CriticalWarning());
    return HexByteText(&warning, 1, false);
}

// The page says what each set bit means: "0x04 (reliability degraded)".
std::string CriticalWarningMeaningText(const CNVMeStatus& status)
{
    return ::CriticalWarningText(static_cast<std::uint8_t>(status.CriticalWarning()));
}

// "43C (316K)"
std::string CompositeTemperatureText(const CNVMeStatus& status)
{
    return std::to_string(nvme::KelvinToCelsius(static_cast<std::uint16_t>(status.CompositeTemperature()))) + "C (" +
           std::to_string(status.CompositeTemperature()) + "K)";
}

// "96[%] / 10[%]": the spare and its threshold.
std::string SpareText(const CNVMeStatus& status)
{
    return HealthPercent<nvme::kAvailableSpare>(status) + " / " + HealthPercent<nvme::kAvailableSpareThreshold>(status);
}

}  // namespace

const FamilyPresentation<CNVMeStatus>& NVMePresentation()
{
    using Raw = CNVMeStatus;
    static const ReportLine<Raw> lines[] = {
        {"Critical Warning:            ", &CriticalWarningText},
        {"Composite Temperature:       ", &CompositeTemperatureText},
        {"Available Spare:             ", &HealthPercent<nvme::kAvailableSpare>},
        {"Available Spare Threshold:   ", &HealthPercent<nvme::kAvailableSpareThreshold>},
        {"Percentage Used:             ", &HealthPercent<nvme::kPercentageUsed>},
        {"Data Units Read:             ", &HealthDataUnits<nvme::kDataUnitsRead>},
        {"Data Units Written:          ", &HealthDataUnits<nvme::kDataUnitsWritten>},
        {"Power Cycles:                ", &HealthDecimal<nvme::kPowerCycles>},
        {"Power On Hours:              ", &HealthDecimal<nvme::kPowerOnHours>},
        {"Unsafe Shutdowns:            ", &HealthDecimal<nvme::kUnsafeShutdowns>},
        {"Media Errors:                ", &HealthDecimal<nvme::kMediaErrors>},
        {"Error Log Entries:           ", &HealthDecimal<nvme::kErrorLogEntries>},
    };
    // In the order of the page's tooltip table.
    static const PageItem<Raw> items[] = {
        SerialItem<Raw>(IDS_TIP_SERIAL, IDC_NVME_SERIAL_LABEL, IDC_NVME_SERIAL),
        TextItem(IDS_TIP_FIRMWARE_VERSION, IDC_NVME_FIRMWARE_LABEL, IDC_NVME_FIRMWARE,
                 &TextOf<Raw, &Raw::FirmwareVersion>),
        TextItem(IDS_TIP_CRITICAL_WARNING, IDC_NVME_WARNING_LABEL, IDC_NVME_WARNING, &CriticalWarningMeaningText),
        TextItem(IDS_TIP_COMPOSITE_TEMPERATURE, IDC_NVME_TEMPERATURE_LABEL, IDC_NVME_TEMPERATURE,
                 &CompositeTemperatureText),
        TextItem(IDS_TIP_AVAILABLE_SPARE, IDC_NVME_SPARE_LABEL, IDC_NVME_SPARE, &SpareText),
        TextItem(IDS_TIP_PERCENTAGE_USED, IDC_NVME_PERCENTAGE_USED_LABEL, IDC_NVME_PERCENTAGE_USED,
                 &HealthPercent<nvme::kPercentageUsed>),
        TextItem(IDS_TIP_DATA_READ, IDC_NVME_DATA_READ_LABEL, IDC_NVME_DATA_READ, &HealthDataUnits<nvme::kDataUnitsRead>),
        TextItem(IDS_TIP_DATA_WRITTEN, IDC_NVME_DATA_WRITTEN_LABEL, IDC_NVME_DATA_WRITTEN,
                 &HealthDataUnits<nvme::kDataUnitsWritten>),
        NumberItem(IDS_TIP_POWER_CYCLE, IDC_NVME_POWER_CYCLE_LABEL, IDC_NVME_POWER_CYCLE,
                   &HealthNumber<nvme::kPowerCycles>),
        NumberItem(IDS_TIP_POWER_ON_HOURS, IDC_NVME_POWER_ON_HOURS_LABEL, IDC_NVME_POWER_ON_HOURS,
                   &HealthNumber<nvme::kPowerOnHours>),
        NumberItem(IDS_TIP_UNSAFE_SHUTDOWNS, IDC_NVME_UNSAFE_LABEL, IDC_NVME_UNSAFE,
                   &HealthNumber<nvme::kUnsafeShutdowns>),
        NumberItem(IDS_TIP_MEDIA_ERRORS, IDC_NVME_MEDIA_ERRORS_LABEL, IDC_NVME_MEDIA_ERRORS,
                   &HealthNumber<nvme::kMediaErrors>),
        NumberItem(IDS_TIP_ERROR_LOG_ENTRIES, IDC_NVME_ERROR_LOG_LABEL, IDC_NVME_ERROR_LOG,
                   &HealthNumber<nvme::kErrorLogEntries>),
    };
    static const FamilyPresentation<Raw> presentation = {
        "NVMe", 0, lines, std::size(lines), nullptr, 3, false, "CQXNVMeStatus::ShowPage: no NVMe page",
        items, std::size(items)};
    return presentation;
}
