#include "monitor/family_presentations.h"

#include "monitor/life_used_text.h"
#include "resources/resource.h"

#include <iterator>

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

// "1.00[%]", or "Invalid" when the reading is no wear figure.
std::string LifeUsedReportText(const CSATAWearStatus& status)
{
    return status.LifeUsedValid() ? LifeUsedText(status.Values().lifeUsed.hundredths) + "[%]" : "Invalid";
}

// "1000GB", or the raw count where the unit is not known; "Unknown" for a drive without the
// rule's counter.
std::string CounterText(bool present, std::uint64_t raw, bool known, std::uint64_t gigabytes)
{
    if (!present) {
        return "Unknown";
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
    static const ReportLine<Raw> lines[] = {
        {"Wear Attribute:              ", &WearText},
        {"Life Used:                   ", &LifeUsedReportText},
        {"Reallocated Sectors:         ", &DecimalOf<Raw, &Raw::ReallocatedSectors>},
        {"Power On Hours:              ", &DecimalOf<Raw, &Raw::PowerOnHours>},
        {"Power Cycle Count:           ", &DecimalOf<Raw, &Raw::PowerCycles>},
        {"Temperature:                 ", &DecimalOf<Raw, &Raw::Temperature>},
        {"Current Pending Sectors:     ", &DecimalOf<Raw, &Raw::PendingSectors>},
        {"Offline Uncorrectable:       ", &DecimalOf<Raw, &Raw::OfflineUncorrectable>},
        {"UDMA CRC Error Count:        ", &DecimalOf<Raw, &Raw::CrcErrors>},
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
                   &NumberOf<Raw, &Raw::PowerCycles>),
        NumberItem(IDS_TIP_POWER_ON_HOURS, IDC_WEAR_POWER_ON_HOURS_LABEL, IDC_WEAR_POWER_ON_HOURS,
                   &NumberOf<Raw, &Raw::PowerOnHours>),
        NumberItem(IDS_TIP_REALLOCATED, IDC_WEAR_REALLOCATED_LABEL, IDC_WEAR_REALLOCATED,
                   &NumberOf<Raw, &Raw::ReallocatedSectors>),
        NumberItem(IDS_TIP_TEMPERATURE, IDC_WEAR_TEMPERATURE_LABEL, IDC_WEAR_TEMPERATURE,
                   &NumberOf<Raw, &Raw::Temperature>),
        NumberItem(IDS_TIP_PENDING, IDC_WEAR_PENDING_LABEL, IDC_WEAR_PENDING, &NumberOf<Raw, &Raw::PendingSectors>),
        NumberItem(IDS_TIP_OFFLINE_UNCORRECTABLE, IDC_WEAR_OFFLINE_LABEL, IDC_WEAR_OFFLINE,
                   &NumberOf<Raw, &Raw::OfflineUncorrectable>),
        NumberItem(IDS_TIP_CRC_ERRORS, IDC_WEAR_CRC_LABEL, IDC_WEAR_CRC, &NumberOf<Raw, &Raw::CrcErrors>),
        TextItem(IDS_TIP_HOST_WRITES, IDC_WEAR_HOST_WRITES_LABEL, IDC_WEAR_HOST_WRITES, &HostWritesText),
        TextItem(IDS_TIP_HOST_READS, IDC_WEAR_HOST_READS_LABEL, IDC_WEAR_HOST_READS, &HostReadsText),
    };
    static const FamilyPresentation<Raw> presentation = {
        "Standard Wear SATA", 0, lines, std::size(lines), &WriteOtherAttributes, 2, false,
        "CQXSATAWearStatus::ShowPage: no standard wear page", items, std::size(items)};
    return presentation;
}
