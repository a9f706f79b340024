/*
 * Turns one Barefoot drive status into a text report, a filled dialog page, a history log row and
 * a change message. The work is driven by tables that pair a label, control number or column name
 * with a getter, and the methods hand these tables to shared helpers or loop over them.
 * ReadFromCSV goes the other way and fills status_ from a log row. IsChanged and ChangeText
 * compare two snapshots over the same watched fields, but IsChanged takes no list of names, so it
 * can be true where ChangeText returns an empty text.
 */
#include "status/qx_idx_status.h"

#include "resources/resource.h"
#include "status/estimation_settings.h"
#include "status/rated_erase_count.h"
#include "status/snapshot_fields.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>

#include <iterator>

namespace {

using Field = NamedField<CIDXStatus>;
using Column = CSVColumn<CIDXStatus>;

// Wraps a member getter in a plain function at compile time, so that different getters can sit
// side by side in a table as one pointer type. &CIDXStatus::PowerOnHours becomes a function that
// takes the status and returns its power-on hours.
template <auto Getter>
constexpr FieldGetter<CIDXStatus> kValue = &FieldOf<CIDXStatus, Getter>;

constexpr std::size_t kBarefootPage = 1;

// Report lines 7 to 24, labels padded to 29 characters.
const Field kReportFields[] = {
    {"Raw Read Error Rate:         ", kValue<&CIDXStatus::RawReadErrorRate>},
    {"Power On Hours:              ", kValue<&CIDXStatus::PowerOnHours>},
    {"Power Cycle Count:           ", kValue<&CIDXStatus::PowerCycleCount>},
    {"Average Erase Count:         ", kValue<&CIDXStatus::AverageEraseCount>},
    {"Maximum Erase Count:         ", kValue<&CIDXStatus::MaximumEraseCount>},
    {"Minimum Erase Count:         ", kValue<&CIDXStatus::MinimumEraseCount>},
    {"Initial Bad Block Count:     ", kValue<&CIDXStatus::InitialBadBlockCount>},
    {"Program Failure Block Count: ", kValue<&CIDXStatus::ProgramFailureBlockCount>},
    {"Erase Failure Block Count:   ", kValue<&CIDXStatus::EraseFailureBlockCount>},
    {"Read Failure Block Count:    ", kValue<&CIDXStatus::ReadFailureBlockCount>},
    {"Total Sectors Read:          ", kValue<&CIDXStatus::TotalSectorsRead>},
    {"Total Sectors Written:       ", kValue<&CIDXStatus::TotalSectorsWritten>},
    {"Total Read Commands:         ", kValue<&CIDXStatus::TotalReadCommands>},
    {"Total Write Commands:        ", kValue<&CIDXStatus::TotalWriteCommands>},
    {"Total Error Bits Count:      ", kValue<&CIDXStatus::TotalErrorBitsCount>},
    {"Total Sectors Read with CBE: ", kValue<&CIDXStatus::CorrectableBitErrorSectors>},
    {"Bad Block Full Flag:         ", kValue<&CIDXStatus::BadBlockFullFlag>},
    {"Maximum PE Count Spec:       ", kValue<&CIDXStatus::MaximumPECountSpecification>},
};

// The controls of IDD_BAREFOOT_PAGE (the serial number and firmware are texts).
constexpr int kSerialControl = IDC_BAREFOOT_SERIAL;
constexpr int kFirmwareControl = IDC_BAREFOOT_FIRMWARE;
const PageField<CIDXStatus> kPageFields[] = {
    {IDC_BAREFOOT_POWER_CYCLE, kValue<&CIDXStatus::PowerCycleCount>},
    {IDC_BAREFOOT_POWER_ON_HOURS, kValue<&CIDXStatus::PowerOnHours>},
    {IDC_BAREFOOT_AVERAGE_ERASE, kValue<&CIDXStatus::AverageEraseCount>},
    {IDC_BAREFOOT_MAXIMUM_ERASE, kValue<&CIDXStatus::MaximumEraseCount>},
    {IDC_BAREFOOT_MINIMUM_ERASE, kValue<&CIDXStatus::MinimumEraseCount>},
    {IDC_BAREFOOT_READ_ERROR_RATE, kValue<&CIDXStatus::RawReadErrorRate>},
    {IDC_BAREFOOT_INITIAL_BAD_BLOCK, kValue<&CIDXStatus::InitialBadBlockCount>},
    {IDC_BAREFOOT_PROGRAM_FAILURE, kValue<&CIDXStatus::ProgramFailureBlockCount>},
    {IDC_BAREFOOT_ERASE_FAILURE, kValue<&CIDXStatus::EraseFailureBlockCount>},
    {IDC_BAREFOOT_READ_FAILURE, kValue<&CIDXStatus::ReadFailureBlockCount>},
    {IDC_BAREFOOT_ERROR_BITS, kValue<&CIDXStatus::TotalErrorBitsCount>},
    {IDC_BAREFOOT_CBE_SECTORS, kValue<&CIDXStatus::CorrectableBitErrorSectors>},
    {IDC_BAREFOOT_MAX_PE_SPEC, kValue<&CIDXStatus::MaximumPECountSpecification>},
    {IDC_BAREFOOT_BAD_BLOCK_FULL, kValue<&CIDXStatus::BadBlockFullFlag>},
    {IDC_BAREFOOT_SECTORS_READ, kValue<&CIDXStatus::TotalSectorsRead>},
    {IDC_BAREFOOT_SECTORS_WRITTEN, kValue<&CIDXStatus::TotalSectorsWritten>},
    {IDC_BAREFOOT_READ_COMMANDS, kValue<&CIDXStatus::TotalReadCommands>},
    {IDC_BAREFOOT_WRITE_COMMANDS, kValue<&CIDXStatus::TotalWriteCommands>},
};

// The values whose change counts, under the names of the alert settings.
const Field kWatchedFields[] = {
    {"Average Erase Count", kValue<&CIDXStatus::AverageEraseCount>},
    {"Maximum Erase Count", kValue<&CIDXStatus::MaximumEraseCount>},
    {"Minimum Erase Count", kValue<&CIDXStatus::MinimumEraseCount>},
    {"Read Error Rate", kValue<&CIDXStatus::RawReadErrorRate>},
    {"Program Failure Block Count", kValue<&CIDXStatus::ProgramFailureBlockCount>},
    {"Erase Failure Block Count", kValue<&CIDXStatus::EraseFailureBlockCount>},
    {"Read Failure Block Count", kValue<&CIDXStatus::ReadFailureBlockCount>},
    {"Total Error Bits Count", kValue<&CIDXStatus::TotalErrorBitsCount>},
    {"Read Sectors with CBE Count", kValue<&CIDXStatus::CorrectableBitErrorSectors>},
    {"Bad Block Full Flag", kValue<&CIDXStatus::BadBlockFullFlag>},
};

constexpr char kLogTitle[] = "Barefoot QXMonitor Log v1.0";
constexpr char kTimeColumn[] = "Date-Time";

// The history log's columns after the date-time, in row order; each is stored as it is parsed.
template <auto Getter, auto Setter>
constexpr Column Numeric(const char* name)
{
    return MakeColumn<CIDXStatus, Getter, Setter>(name);
}
// ReadFromCSV is given a row without its heading, so position alone tells which value is which.
// Moving, adding or removing an entry changes the layout, and rows already in a log would no
// longer line up. The order is not that of kReportFields: the erase counts come first here.
constexpr Column kCSVColumns[] = {
    Numeric<&CIDXStatus::AverageEraseCount, &CIDXStatus::SetAverageEraseCount>("Average Erase Count"),
    Numeric<&CIDXStatus::MaximumEraseCount, &CIDXStatus::SetMaximumEraseCount>("Maximum Erase Count"),
    Numeric<&CIDXStatus::MinimumEraseCount, &CIDXStatus::SetMinimumEraseCount>("Minimum Erase Count"),
    Numeric<&CIDXStatus::PowerCycleCount, &CIDXStatus::SetPowerCycleCount>("Power Cycle Count"),
    Numeric<&CIDXStatus::PowerOnHours, &CIDXStatus::SetPowerOnHours>("Power on Hours"),
    Numeric<&CIDXStatus::RawReadErrorRate, &CIDXStatus::SetRawReadErrorRate>("Raw Read Error Rate"),
    Numeric<&CIDXStatus::InitialBadBlockCount, &CIDXStatus::SetInitialBadBlockCount>(
        "Initial Bad Block Count"),
    Numeric<&CIDXStatus::ProgramFailureBlockCount, &CIDXStatus::SetProgramFailureBlockCount>(
        "Program Failure Block Count"),
    Numeric<&CIDXStatus::EraseFailureBlockCount, &CIDXStatus::SetEraseFailureBlockCount>(
        "Erase Failure Block Count"),
    Numeric<&CIDXStatus::ReadFailureBlockCount, &CIDXStatus::SetReadFailureBlockCount>(
        "Read Failure Block Count"),
    Numeric<&CIDXStatus::TotalErrorBitsCount, &CIDXStatus::SetTotalErrorBitsCount>(
        "Total Count of Error Bits from Flash"),
    Numeric<&CIDXStatus::CorrectableBitErrorSectors, &CIDXStatus::SetCorrectableBitErrorSectors>(
        "Total Count of Read Sectors with Correctable Bit Errors"),
    Numeric<&CIDXStatus::MaximumPECountSpecification, &CIDXStatus::SetMaximumPECountSpecification>(
        "Maximum PE Count Specification"),
    Numeric<&CIDXStatus::BadBlockFullFlag, &CIDXStatus::SetBadBlockFullFlag>("Bad Block Full Flag"),
    Numeric<&CIDXStatus::TotalSectorsRead, &CIDXStatus::SetTotalSectorsRead>(
        "Total Count of Read Sectors"),
    Numeric<&CIDXStatus::TotalReadCommands, &CIDXStatus::SetTotalReadCommands>(
        "Total Count of Read Commands"),
    Numeric<&CIDXStatus::TotalSectorsWritten, &CIDXStatus::SetTotalSectorsWritten>(
        "Total Count of Write Sectors"),
    Numeric<&CIDXStatus::TotalWriteCommands, &CIDXStatus::SetTotalWriteCommands>(
        "Total Count of Write Commands"),
};

}  // namespace

CQXIDXStatus::CQXIDXStatus(const CIDXStatus& status) : status_(status) {}

void CQXIDXStatus::WriteReport(std::ostream& out, bool hideSerial) const
{
    out << "<Drive #" << status_.DriveNumber() << ">\r\n";
    out << "Controller:                  " << "Indilinx Barefoot" << "\r\n";
    out << "Model:                       " << status_.Model() << "\r\n";
    WriteDriveSizeLine(out, status_.Capacity());
    if (!hideSerial) {
        out << "Serial Number:               " << status_.SerialNumber() << "\r\n";
    }
    out << "Firmware Version:            " << status_.FirmwareVersion() << "\r\n";
    for (const Field& field : kReportFields) {
        out << field.name << field.value(status_) << "\r\n";
    }
    out << "Remaining Drive Life:        " << status_.RemainingLife() << "[%]\r\n";
}

void CQXIDXStatus::ShowPage(const PageList& pages, bool hideSerial) const
{
    if (pages.size() <= kBarefootPage) {
        DebugLog() << "CQXIDXStatus::ShowPage: no Barefoot page" << std::endl;
        return;
    }
    const PageWindow page = pages[kBarefootPage];
    // Only this page is shown and filled. The other pages keep their visibility, unlike in
    // CQXJMFStatus::ShowPage, which hides them all first.
    ShowPageWindow(page);
    SetPageItemText(page, kSerialControl, PageSerialText(status_.SerialNumber(), hideSerial));
    SetPageItemText(page, kFirmwareControl, ToWide(status_.FirmwareVersion()));
    for (const PageField<CIDXStatus>& field : kPageFields) {
        SetPageItemNumber(page, field.control, field.value(status_));
    }
}

bool CQXIDXStatus::IsChanged(const CQXStatus& previous) const
{
    // For a snapshot of another controller the cast gives null instead of a wrongly typed pointer,
    // and WatchedFieldsChanged receives that null. Values that grow in normal use, such as
    // power-on hours and sectors written, are not in the table, so they do not count as a change.
    return WatchedFieldsChanged(status_, dynamic_cast<const CIDXStatus*>(previous.GetSSDStatus()), kWatchedFields);
}

void CQXIDXStatus::AppendCSV(std::string& row) const
{
    // writtenRow_ may hold text only while that text equals what formatting status_ would give, so
    // new code that changes status_ must also clear or renew it.
    AppendCSVRow(row, status_, kCSVColumns, writtenRow_);
}

bool CQXIDXStatus::ReadFromCSV(const std::string& row)
{
    // The table is a template argument here and an ordinary one in AppendCSV and CSVHeader. It is
    // the same table in all three, so headings, writing and reading share one column order.
    return ReadCSVRowOrRefuse<kCSVColumns>("CQXIDXStatus::ReadFromCSV", row, status_, writtenRow_);
}

std::string CQXIDXStatus::CSVHeader() const
{
    return CSVHeaderLines(kLogTitle, kTimeColumn, kCSVColumns);
}

std::string CQXIDXStatus::ChangeText(const CQXStatus& previous, const AttributeNames& names) const
{
    const auto* previousSnapshot = dynamic_cast<const CQXIDXStatus*>(&previous);
    if (previousSnapshot == nullptr) {
        return {};
    }
    const CIDXStatus& old = previousSnapshot->status_;
    std::string lines = WatchedChangeLines(status_, old, kWatchedFields, names);
    // The heading is added only when some line follows it. If the average erase count went from 10
    // to 11 but names lists just "Bad Block Full Flag", lines stays empty and so does the result.
    return lines.empty() ? std::string() : ChangeHeading(status_) + lines;
}

std::int32_t CQXIDXStatus::RatedEraseCount() const
{
    // The multiplier is fetched on each call, not kept in the snapshot, so a changed setting also
    // affects existing snapshots. A specification of 5000 and a multiplier of 2 give 10000.
    return ScaledEraseCount(status_.MaximumPECountSpecification(),
                            EstimationSettings::Instance().BarefootMultiplier());
}

const CSSDStatus* CQXIDXStatus::GetSSDStatus() const
{
    // Points into this snapshot, so it must not be used after the snapshot is gone. IsChanged
    // relies on the real type behind this pointer.
    return &status_;
}

QXStatusPtr CQXIDXStatus::Clone() const
{
    // Only the status is handed over. The copy's writtenRow_ starts empty, even when this snapshot
    // was read from a log row.
    return boost::make_shared<CQXIDXStatus>(status_);
}
