#include "monitor/family_presentation_tables.h"

#include "monitor/life_used_text.h"
#include "resources/resource.h"

#include <iterator>
#include <optional>

namespace {

// "177 (Normalized 99, Raw 12)": the wear attribute as read.
std::string WearText(const CSATAWearStatus& status)
{
    if (status.WearId() == 0) {
        return "None";
    }
    return std::to_string(status.WearId()) + " (Normalized " + std::to_string(status.WearNormalized()) + ", Raw " +
           std::to_string(status.WearRaw()) + ")";
}

// A value of the latest read; none where the drive did not report its attribute.
template <auto Member>
std::optional<std::uint64_t> ReadValue(const CSATAWearStatus& status)
{
    const auto& value = status.Values().*Member;
    return value ? std::optional<std::uint64_t>(*value) : std::nullopt;
}

// The same as the report writes it.
template <auto Member>
std::string ReadValueText(const CSATAWearStatus& status)
{
    const std::optional<std::uint64_t> value = ReadValue<Member>(status);
    return value ? std::to_string(*value) : std::string(kUnknownValue);
}

// "1.00[%]", "not reported" for a model that reports no wear figure, or "Invalid" when the
// reading is no wear figure.
std::string LifeUsedReportText(const CSATAWearStatus& status)
{
    if (status.WearNotReported()) {
        return "not reported";
    }
    return status.LifeUsedValid() ? LifeUsedText(status.Values().lifeUsed.hundredths) + "[%]" : "Invalid";
}

// The report's life line, whose label says when the model reports no wear figure.
std::string LifeLine(const CSATAWearStatus& status)
{
    if (status.WearNotReported()) {
        return "Life: not reported";
    }
    return "Life Used:                   " + LifeUsedReportText(status);
}

// "1000GB", or the raw count where the unit is not known; "Unknown" for a drive without the
// rule's counter.
std::string CounterText(bool present, std::uint64_t raw, bool known, std::uint64_t gigabytes)
{
    if (!present) {
        return kUnknownValue;
    }
    return known ? std::to_string(gigabytes) + "GB" : std::to_string(raw) + " (Raw)";
}

std::string HostWritesText(const CSATAWearStatus& status)
{
    std::uint64_t gigabytes = 0;
    const bool known = status.HostWritesGB(gigabytes);
    return CounterText(status.Values().hasHostWrites, status.HostWrites(), known, gigabytes);
}

std::string HostReadsText(const CSATAWearStatus& status)
{
    std::uint64_t gigabytes = 0;
    const bool known = status.HostReadsGB(gigabytes);
    return CounterText(status.Values().hasHostReads, status.HostReads(), known, gigabytes);
}

// Every other attribute raw by id: "Attribute 235:" padded to the report's 29 columns, then its
// value.
void WriteOtherAttributes(const CSATAWearStatus& status, std::ostream& out)
{
    for (const auto& other : status.Values().others) {
        std::string label = "Attribute " + std::to_string(other.first) + ":";
        label.resize(29, ' ');
        out << label << other.second << "\r\n";
    }
}

}  // namespace

const FamilyPresentation<CSATAWearStatus>& SATAWearPresentation()
{
    using Raw = CSATAWearStatus;
    using Values = StandardWearValues;
    static const ReportLine<Raw> lines[] = {
        {"Wear Attribute:              ", &WearText},
        {"", &LifeLine},
        {"Reallocated Sectors:         ", &ReadValueText<&Values::reallocatedSectors>},
        {"Power On Hours:              ", &ReadValueText<&Values::powerOnHours>},
        {"Power Cycle Count:           ", &ReadValueText<&Values::powerCycles>},
        {"Temperature:                 ", &ReadValueText<&Values::temperature>},
        {"Current Pending Sectors:     ", &ReadValueText<&Values::pendingSectors>},
        {"Offline Uncorrectable:       ", &ReadValueText<&Values::offlineUncorrectable>},
        {"UDMA CRC Error Count:        ", &ReadValueText<&Values::crcErrors>},
        {"Host Writes:                 ", &HostWritesText},
        {"Host Reads:                  ", &HostReadsText},
    };
    // In the order of the page's tooltip table.
    static const PageItem<Raw> items[] = {
        SerialItem<Raw>(IDS_TIP_SERIAL, IDC_WEAR_SERIAL_LABEL, IDC_WEAR_SERIAL),
        TextItem(IDS_TIP_FIRMWARE_VERSION, IDC_WEAR_FIRMWARE_LABEL, IDC_WEAR_FIRMWARE,
                 &TextOf<Raw, &Raw::FirmwareVersion>),
        TextItem(IDS_TIP_WEAR_ATTRIBUTE, IDC_WEAR_ATTRIBUTE_LABEL, IDC_WEAR_ATTRIBUTE, &WearText),
        TextItem(IDS_TIP_LIFE_USED, IDC_WEAR_LIFE_USED_LABEL, IDC_WEAR_LIFE_USED, &LifeUsedReportText),
        NumberItem(IDS_TIP_POWER_CYCLE, IDC_WEAR_POWER_CYCLE_LABEL, IDC_WEAR_POWER_CYCLE,
                   &ReadValue<&Values::powerCycles>),
        NumberItem(IDS_TIP_POWER_ON_HOURS, IDC_WEAR_POWER_ON_HOURS_LABEL, IDC_WEAR_POWER_ON_HOURS,
                   &ReadValue<&Values::powerOnHours>),
        NumberItem(IDS_TIP_REALLOCATED, IDC_WEAR_REALLOCATED_LABEL, IDC_WEAR_REALLOCATED,
                   &ReadValue<&Values::reallocatedSectors>),
        NumberItem(IDS_TIP_TEMPERATURE, IDC_WEAR_TEMPERATURE_LABEL, IDC_WEAR_TEMPERATURE,
                   &ReadValue<&Values::temperature>),
        NumberItem(IDS_TIP_PENDING, IDC_WEAR_PENDING_LABEL, IDC_WEAR_PENDING, &ReadValue<&Values::pendingSectors>),
        NumberItem(IDS_TIP_OFFLINE_UNCORRECTABLE, IDC_WEAR_OFFLINE_LABEL, IDC_WEAR_OFFLINE,
                   &ReadValue<&Values::offlineUncorrectable>),
        NumberItem(IDS_TIP_CRC_ERRORS, IDC_WEAR_CRC_LABEL, IDC_WEAR_CRC, &ReadValue<&Values::crcErrors>),
        TextItem(IDS_TIP_HOST_WRITES, IDC_WEAR_HOST_WRITES_LABEL, IDC_WEAR_HOST_WRITES, &HostWritesText),
        TextItem(IDS_TIP_HOST_READS, IDC_WEAR_HOST_READS_LABEL, IDC_WEAR_HOST_READS, &HostReadsText),
    };
    static const FamilyPresentation<Raw> presentation = {
        "Standard Wear SATA", 0, lines, std::size(lines), &WriteOtherAttributes, 2, false,
        "CQXSATAWearStatus::ShowPage: no standard wear page", items, std::size(items)};
    return presentation;
}
