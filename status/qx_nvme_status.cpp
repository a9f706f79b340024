/*
 * Gives an NVMe drive's health status as a report, a dialog page, a history log row and a change
 * message, and takes it back from a log row. Counters go through tables of getters. Percentages,
 * temperature, data units and the warning byte go through small text helpers that the report and
 * the page share, so both show the same wording; the log holds the bare numbers instead.
 * WatchedNames gives out the names of the watched fields, which ChangeText matches against the
 * names it is passed.
 */
#include "status/qx_nvme_status.h"

#include "drive/standard_wear_decoding.h"
#include "resources/resource.h"
#include "status/snapshot_fields.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>

namespace {

using Raw = CNVMeStatus;
using Field = NamedField<Raw>;
using Column = CSVColumn<Raw>;

template <auto Getter>
constexpr FieldGetter<Raw> kValue = &FieldOf<Raw, Getter>;

const Field kCounterReportFields[] = {
    {"Power Cycles:                ", kValue<&Raw::PowerCycles>},
    {"Power On Hours:              ", kValue<&Raw::PowerOnHours>},
    {"Unsafe Shutdowns:            ", kValue<&Raw::UnsafeShutdowns>},
    {"Media Errors:                ", kValue<&Raw::MediaErrors>},
    {"Error Log Entries:           ", kValue<&Raw::ErrorLogEntries>},
};

// The controls of page 128.
constexpr int kSerialControl = IDC_NVME_SERIAL;
constexpr int kFirmwareControl = IDC_NVME_FIRMWARE;
constexpr int kWarningControl = IDC_NVME_WARNING;
constexpr int kTemperatureControl = IDC_NVME_TEMPERATURE;
constexpr int kSpareControl = IDC_NVME_SPARE;
constexpr int kPercentageUsedControl = IDC_NVME_PERCENTAGE_USED;
constexpr int kDataReadControl = IDC_NVME_DATA_READ;
constexpr int kDataWrittenControl = IDC_NVME_DATA_WRITTEN;
// These are the same five counters as in kCounterReportFields. They are set as numbers, so the
// page shows them with digit grouping, while the report streams them as they are.
const PageField<Raw> kPageFields[] = {
    {IDC_NVME_POWER_CYCLE, kValue<&Raw::PowerCycles>},
    {IDC_NVME_POWER_ON_HOURS, kValue<&Raw::PowerOnHours>},
    {IDC_NVME_UNSAFE, kValue<&Raw::UnsafeShutdowns>},
    {IDC_NVME_MEDIA_ERRORS, kValue<&Raw::MediaErrors>},
    {IDC_NVME_ERROR_LOG, kValue<&Raw::ErrorLogEntries>},
};

// The values whose change counts, under the names of the alert settings.
const Field kWatchedFields[] = {
    {"Critical Warning", kValue<&Raw::CriticalWarning>},
    {"Available Spare", kValue<&Raw::AvailableSpare>},
    {"Percentage Used", kValue<&Raw::PercentageUsed>},
    {"Media Errors", kValue<&Raw::MediaErrors>},
    {"Error Log Entries", kValue<&Raw::ErrorLogEntries>},
    {"Unsafe Shutdowns", kValue<&Raw::UnsafeShutdowns>},
};

constexpr char kLogTitle[] = "NVMe QXMonitor Log v1.0";
constexpr char kTimeColumn[] = "Date-Time";

template <auto Getter, auto Setter>
constexpr Column Numeric(const char* name)
{
    return MakeColumn<Raw, Getter, Setter>(name);
}
// The 128-bit counters are logged as their 64-bit value, saturating.
constexpr Column kCSVColumns[] = {
    Numeric<&Raw::CriticalWarning, &Raw::SetCriticalWarning>("Critical Warning"),
    Numeric<&Raw::CompositeTemperature, &Raw::SetCompositeTemperature>("Composite Temperature"),
    Numeric<&Raw::AvailableSpare, &Raw::SetAvailableSpare>("Available Spare"),
    Numeric<&Raw::AvailableSpareThreshold, &Raw::SetAvailableSpareThreshold>("Available Spare Threshold"),
    Numeric<&Raw::PercentageUsed, &Raw::SetPercentageUsed>("Percentage Used"),
    Numeric<&Raw::LifeUsedHundredths, &Raw::SetLifeUsedHundredths>("Life Used (0.01%)"),
    Numeric<&Raw::DataUnitsRead, &Raw::SetDataUnitsRead>("Data Units Read"),
    Numeric<&Raw::DataUnitsWritten, &Raw::SetDataUnitsWritten>("Data Units Written"),
    Numeric<&Raw::PowerCycles, &Raw::SetPowerCycles>("Power Cycles"),
    Numeric<&Raw::PowerOnHours, &Raw::SetPowerOnHours>("Power on Hours"),
    Numeric<&Raw::UnsafeShutdowns, &Raw::SetUnsafeShutdowns>("Unsafe Shutdowns"),
    Numeric<&Raw::MediaErrors, &Raw::SetMediaErrors>("Media Errors"),
    Numeric<&Raw::ErrorLogEntries, &Raw::SetErrorLogEntries>("Error Log Entries"),
};

std::string PercentText(std::uint32_t percent)
{
    // The number is not capped: 105 gives "105[%]". NVMe lets the percentage used go past 100, so
    // such a text is valid.
    return std::to_string(percent) + "[%]";
}

// "43C (316K)"
std::string TemperatureText(const Raw& status)
{
    // The Celsius part is worked out from the value cut to 16 bits, while the Kelvin part prints
    // the value as stored. For 316 K, taking off 273 gives the 43 of the example.
    return std::to_string(nvme::KelvinToCelsius(static_cast<std::uint16_t>(status.CompositeTemperature()))) + "C (" +
           std::to_string(status.CompositeTemperature()) + "K)";
}

// "1000000 (512GB)": the data units and what they stand for.
std::string DataUnitsText(std::uint64_t units)
{
    // The example shows the scale: 1,000,000 units for 512 GB makes 512,000 bytes a unit, with
    // 1,000,000,000 bytes to the gigabyte. Count and unit size are passed separately, so their
    // product, which could overflow 64 bits for a very large count, is not formed here.
    return std::to_string(units) + " (" + std::to_string(BytesInGigabytes(units, nvme::kDataUnitBytes)) + "GB)";
}

std::string WarningText(const Raw& status)
{
    // HexByteText reads bytes from memory, so the value is first put into a one-byte variable.
    // Pointing at a wider integer would make the byte it reads depend on byte order. Only the low
    // 8 bits reach the text.
    const std::uint8_t warning = static_cast<std::uint8_t>(status.CriticalWarning());
    return HexByteText(&warning, 1, false);
}

}  // namespace

AttributeNames CQXNVMeStatus::WatchedNames()
{
    // Built from the table that IsChanged and ChangeText use, so a field added there is listed
    // here too and the spellings cannot drift apart.
    AttributeNames names;
    for (const Field& field : kWatchedFields) {
        names.emplace_back(field.name);
    }
    return names;
}

CQXNVMeStatus::CQXNVMeStatus(const CNVMeStatus& status) : status_(status) {}

void CQXNVMeStatus::WriteReport(std::ostream& out, bool hideSerial) const
{
    out << "<Drive #" << status_.DriveNumber() << ">\r\n";
    out << "Controller:                  " << "NVMe" << "\r\n";
    out << "Model:                       " << status_.Model() << "\r\n";
    WriteDriveSizeLine(out, status_.Capacity());
    if (!hideSerial) {
        out << "Serial Number:               " << status_.SerialNumber() << "\r\n";
    }
    out << "Firmware Version:            " << status_.FirmwareVersion() << "\r\n";
    out << "Critical Warning:            " << WarningText(status_) << "\r\n";
    out << "Composite Temperature:       " << TemperatureText(status_) << "\r\n";
    out << "Available Spare:             " << PercentText(status_.AvailableSpare()) << "\r\n";
    out << "Available Spare Threshold:   " << PercentText(status_.AvailableSpareThreshold()) << "\r\n";
    out << "Percentage Used:             " << PercentText(status_.PercentageUsed()) << "\r\n";
    out << "Data Units Read:             " << DataUnitsText(status_.DataUnitsRead()) << "\r\n";
    out << "Data Units Written:          " << DataUnitsText(status_.DataUnitsWritten()) << "\r\n";
    for (const Field& field : kCounterReportFields) {
        out << field.name << field.value(status_) << "\r\n";
    }
}

void CQXNVMeStatus::ShowPage(const PageList& pages, bool hideSerial) const
{
    if (pages.size() <= kNVMePage) {
        DebugLog() << "CQXNVMeStatus::ShowPage: no NVMe page" << std::endl;
        return;
    }
    const PageWindow page = pages[kNVMePage];
    ShowPageWindow(page);
    SetPageItemText(page, kSerialControl, PageSerialText(status_.SerialNumber(), hideSerial));
    SetPageItemText(page, kFirmwareControl, ToWide(status_.FirmwareVersion()));
    SetPageItemText(page, kWarningControl, ToWide(WarningText(status_)));
    SetPageItemText(page, kTemperatureControl, ToWide(TemperatureText(status_)));
    // One control shows both spare values, for example "100[%] / 10[%]", so the available spare
    // can be judged against its threshold.
    SetPageItemText(page, kSpareControl,
                    ToWide(PercentText(status_.AvailableSpare()) + " / " + PercentText(status_.AvailableSpareThreshold())));
    SetPageItemText(page, kPercentageUsedControl, ToWide(PercentText(status_.PercentageUsed())));
    // Data units carry their size in GB, so they are set as text and get no digit grouping, unlike
    // the counters below.
    SetPageItemText(page, kDataReadControl, ToWide(DataUnitsText(status_.DataUnitsRead())));
    SetPageItemText(page, kDataWrittenControl, ToWide(DataUnitsText(status_.DataUnitsWritten())));
    for (const PageField<Raw>& field : kPageFields) {
        SetPageItemNumber(page, field.control, field.value(status_));
    }
}

bool CQXNVMeStatus::IsChanged(const CQXStatus& previous) const
{
    // A snapshot of another kind gives a null pointer here. Temperature, data units and power-on
    // hours are not in the table, so their normal movement does not count as a change.
    return WatchedFieldsChanged(status_, dynamic_cast<const CNVMeStatus*>(previous.GetSSDStatus()), kWatchedFields);
}

void CQXNVMeStatus::AppendCSV(std::string& row) const
{
    AppendCSVRow(row, status_, kCSVColumns, writtenRow_);
}

bool CQXNVMeStatus::ReadFromCSV(const std::string& row)
{
    return ReadCSVRowOrRefuse<kCSVColumns>("CQXNVMeStatus::ReadFromCSV", row, status_, writtenRow_);
}

std::string CQXNVMeStatus::CSVHeader() const
{
    return CSVHeaderLines(kLogTitle, kTimeColumn, kCSVColumns);
}

std::string CQXNVMeStatus::ChangeText(const CQXStatus& previous, const AttributeNames& names) const
{
    const auto* previousSnapshot = dynamic_cast<const CQXNVMeStatus*>(&previous);
    if (previousSnapshot == nullptr) {
        return {};
    }
    const std::string lines = WatchedChangeLines(status_, previousSnapshot->status_, kWatchedFields, names);
    // The heading appears only with at least one change line, so an empty result means that there
    // is nothing to tell.
    return lines.empty() ? std::string() : ChangeHeading(status_) + lines;
}

std::int32_t CQXNVMeStatus::RatedEraseCount() const
{
    // The rating is a constant that does not depend on status_, where the other two snapshot kinds
    // take theirs from the estimation settings. The cast fits it to the return type, so the
    // constant must stay within the range of a signed 32-bit number.
    return static_cast<std::int32_t>(kLifeUsedRating);
}

const CSSDStatus* CQXNVMeStatus::GetSSDStatus() const
{
    return &status_;
}

QXStatusPtr CQXNVMeStatus::Clone() const
{
    // The copy gets the status but not writtenRow_, so it does not remember a row read earlier.
    return boost::make_shared<CQXNVMeStatus>(status_);
}
