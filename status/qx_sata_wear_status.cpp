#include "status/qx_sata_wear_status.h"

#include "resources/resource.h"
#include "status/life_used_text.h"
#include "status/snapshot_fields.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>

#include <iomanip>
#include <optional>

namespace {

using Raw = CSATAWearStatus;
using Field = NamedField<Raw>;
using Column = CSVColumn<Raw>;

template <auto Getter>
constexpr FieldGetter<Raw> kValue = &FieldOf<Raw, Getter>;

// A value of the latest read; absent where the drive did not report its attribute.
using MaybeValue = std::optional<std::uint64_t> (*)(const Raw&);

template <auto Member>
std::optional<std::uint64_t> ReadValue(const Raw& status)
{
    const auto& value = status.Values().*Member;
    return value ? std::optional<std::uint64_t>(*value) : std::nullopt;
}

struct ReportField {
    const char* label;
    MaybeValue value;
};

struct PageValue {
    int control;
    MaybeValue value;
};

using Values = StandardWearValues;

// Report lines after the wear, labels padded to 29 characters.
const ReportField kReportFields[] = {
    {"Reallocated Sectors:         ", &ReadValue<&Values::reallocatedSectors>},
    {"Power On Hours:              ", &ReadValue<&Values::powerOnHours>},
    {"Power Cycle Count:           ", &ReadValue<&Values::powerCycles>},
    {"Temperature:                 ", &ReadValue<&Values::temperature>},
    {"Current Pending Sectors:     ", &ReadValue<&Values::pendingSectors>},
    {"Offline Uncorrectable:       ", &ReadValue<&Values::offlineUncorrectable>},
    {"UDMA CRC Error Count:        ", &ReadValue<&Values::crcErrors>},
};

constexpr char kUnknown[] = "Unknown";

// The controls of page 127 (the serial number, firmware and wear texts are set as texts).
constexpr int kSerialControl = IDC_WEAR_SERIAL;
constexpr int kFirmwareControl = IDC_WEAR_FIRMWARE;
constexpr int kWearControl = IDC_WEAR_ATTRIBUTE;
constexpr int kLifeUsedControl = IDC_WEAR_LIFE_USED;
constexpr int kHostWritesControl = IDC_WEAR_HOST_WRITES;
constexpr int kHostReadsControl = IDC_WEAR_HOST_READS;
const PageValue kPageFields[] = {
    {IDC_WEAR_POWER_CYCLE, &ReadValue<&Values::powerCycles>},
    {IDC_WEAR_POWER_ON_HOURS, &ReadValue<&Values::powerOnHours>},
    {IDC_WEAR_REALLOCATED, &ReadValue<&Values::reallocatedSectors>},
    {IDC_WEAR_TEMPERATURE, &ReadValue<&Values::temperature>},
    {IDC_WEAR_PENDING, &ReadValue<&Values::pendingSectors>},
    {IDC_WEAR_OFFLINE, &ReadValue<&Values::offlineUncorrectable>},
    {IDC_WEAR_CRC, &ReadValue<&Values::crcErrors>},
};

// The values whose change counts, under the names of the alert settings.
const Field kWatchedFields[] = {
    {"Life Used", kValue<&Raw::LifeUsedHundredths>},
    {"Wear Normalized", kValue<&Raw::WearNormalized>},
    {"Wear Raw", kValue<&Raw::WearRaw>},
    {"Reallocated Sectors", kValue<&Raw::ReallocatedSectors>},
    {"Current Pending Sectors", kValue<&Raw::PendingSectors>},
    {"Offline Uncorrectable", kValue<&Raw::OfflineUncorrectable>},
    {"UDMA CRC Error Count", kValue<&Raw::CrcErrors>},
};

constexpr char kLogTitle[] = "Standard Wear SATA QXMonitor Log v1.0";
constexpr char kTimeColumn[] = "Date-Time";

template <auto Getter, auto Setter>
constexpr Column Numeric(const char* name)
{
    return MakeColumn<Raw, Getter, Setter>(name);
}
// The wear reading comes before the life used it gives: reading a row back sets the reading
// first, then the life used of the row.
constexpr Column kCSVColumns[] = {
    Numeric<&Raw::WearId, &Raw::SetWearId>("Wear Attribute"),
    Numeric<&Raw::WearNormalized, &Raw::SetWearNormalized>("Wear Normalized"),
    Numeric<&Raw::WearRaw, &Raw::SetWearRaw>("Wear Raw"),
    Numeric<&Raw::LifeUsedColumn, &Raw::SetLifeUsedColumn>("Life Used (0.01%)"),
    Numeric<&Raw::ReallocatedSectors, &Raw::SetReallocatedSectors>("Reallocated Sectors"),
    Numeric<&Raw::PowerOnHours, &Raw::SetPowerOnHours>("Power on Hours"),
    Numeric<&Raw::PowerCycles, &Raw::SetPowerCycles>("Power Cycle Count"),
    Numeric<&Raw::Temperature, &Raw::SetTemperature>("Temperature"),
    Numeric<&Raw::PendingSectors, &Raw::SetPendingSectors>("Current Pending Sectors"),
    Numeric<&Raw::OfflineUncorrectable, &Raw::SetOfflineUncorrectable>("Offline Uncorrectable"),
    Numeric<&Raw::CrcErrors, &Raw::SetCrcErrors>("UDMA CRC Error Count"),
    Numeric<&Raw::HostWrites, &Raw::SetHostWrites>("Host Writes"),
    Numeric<&Raw::HostReads, &Raw::SetHostReads>("Host Reads"),
};

// "177 (Normalized 99, Raw 12)": the wear attribute as read.
std::string WearText(const Raw& status)
{
    if (status.WearId() == 0) {
        return "None";
    }
    return std::to_string(status.WearId()) + " (Normalized " + std::to_string(status.WearNormalized()) + ", Raw " +
           std::to_string(status.WearRaw()) + ")";
}

// "1.00[%]", "not reported" for a model that reports no wear figure, or "Invalid" when the
// reading is no wear figure.
std::string LifeUsedReportText(const Raw& status)
{
    if (status.WearNotReported()) {
        return "not reported";
    }
    return status.LifeUsedValid() ? LifeUsedText(status.Values().lifeUsed.hundredths) + "[%]" : "Invalid";
}

// "1000GB", or the raw count where the unit is not known; "Unknown" for a drive without the
// rule's counter.
std::string CounterText(std::uint64_t raw, bool known, std::uint64_t gigabytes)
{
    return known ? std::to_string(gigabytes) + "GB" : std::to_string(raw) + " (Raw)";
}

std::string HostWritesText(const Raw& status)
{
    std::uint64_t gigabytes = 0;
    const bool known = status.HostWritesGB(gigabytes);
    return status.Values().hasHostWrites ? CounterText(status.HostWrites(), known, gigabytes) : std::string(kUnknown);
}

std::string HostReadsText(const Raw& status)
{
    std::uint64_t gigabytes = 0;
    const bool known = status.HostReadsGB(gigabytes);
    return status.Values().hasHostReads ? CounterText(status.HostReads(), known, gigabytes) : std::string(kUnknown);
}

// "Attribute 235:" padded to the report's 29 columns.
std::string AttributeLabel(std::uint8_t id)
{
    std::string label = "Attribute " + std::to_string(id) + ":";
    label.resize(29, ' ');
    return label;
}

}  // namespace

AttributeNames CQXSATAWearStatus::WatchedNames()
{
    AttributeNames names;
    for (const Field& field : kWatchedFields) {
        names.emplace_back(field.name);
    }
    return names;
}

CQXSATAWearStatus::CQXSATAWearStatus(const CSATAWearStatus& status) : status_(status) {}

void CQXSATAWearStatus::WriteReport(std::ostream& out, bool hideSerial) const
{
    out << "<Drive #" << status_.DriveNumber() << ">\r\n";
    out << "Controller:                  " << "Standard Wear SATA" << "\r\n";
    out << "Model:                       " << status_.Model() << "\r\n";
    WriteDriveSizeLine(out, status_.Capacity());
    if (!hideSerial) {
        out << "Serial Number:               " << status_.SerialNumber() << "\r\n";
    }
    out << "Firmware Version:            " << status_.FirmwareVersion() << "\r\n";
    out << "Wear Attribute:              " << WearText(status_) << "\r\n";
    if (status_.WearNotReported()) {
        out << "Life: not reported" << "\r\n";
    } else {
        out << "Life Used:                   " << LifeUsedReportText(status_) << "\r\n";
    }
    for (const ReportField& field : kReportFields) {
        const std::optional<std::uint64_t> value = field.value(status_);
        out << field.label;
        if (value) {
            out << *value;
        } else {
            out << kUnknown;
        }
        out << "\r\n";
    }
    out << "Host Writes:                 " << HostWritesText(status_) << "\r\n";
    out << "Host Reads:                  " << HostReadsText(status_) << "\r\n";
    for (const auto& other : status_.Values().others) {
        out << AttributeLabel(other.first) << other.second << "\r\n";
    }
}

void CQXSATAWearStatus::ShowPage(const PageList& pages, bool hideSerial) const
{
    if (pages.size() <= kSATAWearPage) {
        DebugLog() << "CQXSATAWearStatus::ShowPage: no standard wear page" << std::endl;
        return;
    }
    const PageWindow page = pages[kSATAWearPage];
    ShowPageWindow(page);
    SetPageItemText(page, kSerialControl, PageSerialText(status_.SerialNumber(), hideSerial));
    SetPageItemText(page, kFirmwareControl, ToWide(status_.FirmwareVersion()));
    SetPageItemText(page, kWearControl, ToWide(WearText(status_)));
    SetPageItemText(page, kLifeUsedControl, ToWide(LifeUsedReportText(status_)));
    SetPageItemText(page, kHostWritesControl, ToWide(HostWritesText(status_)));
    SetPageItemText(page, kHostReadsControl, ToWide(HostReadsText(status_)));
    for (const PageValue& field : kPageFields) {
        if (const std::optional<std::uint64_t> value = field.value(status_)) {
            SetPageItemNumber(page, field.control, *value);
        } else {
            SetPageItemText(page, field.control, ToWide(kUnknown));
        }
    }
}

bool CQXSATAWearStatus::IsChanged(const CQXStatus& previous) const
{
    return WatchedFieldsChanged(status_, dynamic_cast<const CSATAWearStatus*>(previous.GetSSDStatus()), kWatchedFields);
}

void CQXSATAWearStatus::AppendCSV(std::string& row) const
{
    AppendCSVRow(row, status_, kCSVColumns, writtenRow_);
}

bool CQXSATAWearStatus::ReadFromCSV(const std::string& row)
{
    return ReadCSVRowOrRefuse<kCSVColumns>("CQXSATAWearStatus::ReadFromCSV", row, status_, writtenRow_);
}

std::string CQXSATAWearStatus::CSVHeader() const
{
    return CSVHeaderLines(kLogTitle, kTimeColumn, kCSVColumns);
}

std::string CQXSATAWearStatus::ChangeText(const CQXStatus& previous, const AttributeNames& names) const
{
    const auto* previousSnapshot = dynamic_cast<const CQXSATAWearStatus*>(&previous);
    if (previousSnapshot == nullptr) {
        return {};
    }
    const std::string lines = WatchedChangeLines(status_, previousSnapshot->status_, kWatchedFields, names);
    return lines.empty() ? std::string() : ChangeHeading(status_) + lines;
}

std::int32_t CQXSATAWearStatus::RatedEraseCount() const
{
    return static_cast<std::int32_t>(kLifeUsedRating);
}

const CSSDStatus* CQXSATAWearStatus::GetSSDStatus() const
{
    return &status_;
}

QXStatusPtr CQXSATAWearStatus::Clone() const
{
    return boost::make_shared<CQXSATAWearStatus>(status_);
}
