/*
 * Presents a JMF601/602 drive status as a report, a dialog page, a history log row and a change
 * message, and reads such a row back into status_. Tables of getters cover the plain counts, while
 * values made of several bytes, the flash ID and the ECC fail address, have their own helpers. The
 * address is one hex text in the report and on the page but three number columns in the log. The
 * ECC fail count is watched apart from the table, because its change message also gives the place
 * of the failure.
 */
#include "status/qx_jmf_status.h"

#include "resources/resource.h"
#include "status/estimation_settings.h"
#include "status/snapshot_fields.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>

#include <iterator>

namespace {

using Field = NamedField<CJMFStatus>;
using Column = CSVColumn<CJMFStatus>;

template <auto Getter>
constexpr FieldGetter<CJMFStatus> kValue = &FieldOf<CJMFStatus, Getter>;

constexpr std::size_t kJMFPage = 0;
constexpr int kDefaultReportPrecision = 6;

// Report lines 15 to 22, labels padded to 29 characters.
const Field kCounterReportFields[] = {
    {"Power Cycle Count:           ", kValue<&CJMFStatus::PowerCycleCount>},
    {"Average Erase Count:         ", kValue<&CJMFStatus::AverageEraseCount>},
    {"Maximum Erase Count:         ", kValue<&CJMFStatus::MaximumEraseCount>},
    {"Good Block Count:            ", kValue<&CJMFStatus::GoodBlockCount>},
    {"System Block Count:          ", kValue<&CJMFStatus::SystemBlockCount>},
    {"Error Correction Count:      ", kValue<&CJMFStatus::EccFailCount>},
    {"Last EC Channel:             ", kValue<&CJMFStatus::LastEccFailChannel>},
    {"Last EC Bank:                ", kValue<&CJMFStatus::LastEccFailBank>},
};

// The controls of IDD_JMF_PAGE.
const PageField<CJMFStatus> kPageNumbers[] = {
    {IDC_JMF_AVERAGE_ERASE, kValue<&CJMFStatus::AverageEraseCount>},
    {IDC_JMF_MAXIMUM_ERASE, kValue<&CJMFStatus::MaximumEraseCount>},
    {IDC_JMF_GOOD_BLOCK, kValue<&CJMFStatus::GoodBlockCount>},
    {IDC_JMF_SYSTEM_BLOCK, kValue<&CJMFStatus::SystemBlockCount>},
    {IDC_JMF_POWER_CYCLE, kValue<&CJMFStatus::PowerCycleCount>},
    {IDC_JMF_ECC_FAIL, kValue<&CJMFStatus::EccFailCount>},
    {IDC_JMF_ECC_BANK, kValue<&CJMFStatus::LastEccFailBank>},
    {IDC_JMF_ECC_CHANNEL, kValue<&CJMFStatus::LastEccFailChannel>},
};
constexpr int kAddressControl = IDC_JMF_ECC_ADDRESS;
constexpr int kFirmwareControl = IDC_JMF_FIRMWARE;
constexpr int kFirmwareDateControl = IDC_JMF_FIRMWARE_DATE;
constexpr int kFlashVendorControl = IDC_JMF_FLASH_VENDOR;
constexpr int kFlashNameControl = IDC_JMF_FLASH_NAME;
constexpr int kBanksControl = IDC_JMF_BANKS;
constexpr int kChannelsControl = IDC_JMF_CHANNELS;
constexpr int kFlashIdControl = IDC_JMF_FLASH_ID;
constexpr int kSerialControl = IDC_JMF_SERIAL;
constexpr int kFlashTypeControl = IDC_JMF_FLASH_TYPE;

// The values whose change counts that take one line each, under the names of the alert
// settings; the ECC fail count, which tells more, follows them.
const Field kWatchedFields[] = {
    {"Average Erase Count", kValue<&CJMFStatus::AverageEraseCount>},
    {"Maximum Erase Count", kValue<&CJMFStatus::MaximumEraseCount>},
    {"Good Block Count", kValue<&CJMFStatus::GoodBlockCount>},
    {"System Block Count", kValue<&CJMFStatus::SystemBlockCount>},
};
// Serves both as the name looked up among the alert names and as the label of the change line, so
// its spelling has to match the settings.
constexpr char kEccFailName[] = "ECC Fail Count";

constexpr char kLogTitle[] = "JMF601/602 QXMonitor Log v1.0";
constexpr char kTimeColumn[] = "Date-Time";

// The index is a template argument so that each address byte gets its own plain function, which is
// what a column entry points to. It must lie within the address array; the column table uses 0 to
// 2.
template <std::size_t Index>
std::uint64_t AddressByte(const CJMFStatus& status)
{
    return status.LastEccFailAddress()[Index];
}

// The row holds a 32-bit number of which the byte is the low 8 bits.
template <std::size_t Index>
bool ParseAddressByte(CJMFStatus& status, CSVFieldReader& fields)
{
    std::uint32_t value = 0;
    if (!fields.NextUnsigned(value)) {
        return false;
    }
    // 300 is kept as 44, its low 8 bits, and would be written back as 44. NotAsWritten marks that
    // the row's text differs from what AppendCSV would produce, so it does not meet the condition
    // for staying in writtenRow_.
    if (value > 0xFF) {
        fields.NotAsWritten();
    }
    // The setter takes the whole address, so the bytes are copied out, one is replaced and all are
    // set again. This keeps the bytes that the other address columns have stored.
    CJMFStatus::EccFailAddressBytes address = status.LastEccFailAddress();
    address[Index] = static_cast<std::uint8_t>(value & 0xFF);
    status.SetLastEccFailAddress(address);
    return true;
}

// A written number is the byte itself.
template <std::size_t Index>
bool StoreAddressByte(CJMFStatus& status, std::uint64_t value)
{
    // Stricter than ParseAddressByte: 255 is stored, while 256 is refused and leaves the status
    // untouched, where the parser would cut it to 0.
    if (value > 0xFF) {
        return false;
    }
    CJMFStatus::EccFailAddressBytes address = status.LastEccFailAddress();
    address[Index] = static_cast<std::uint8_t>(value);
    status.SetLastEccFailAddress(address);
    return true;
}

template <auto Getter, auto Setter>
constexpr Column Numeric(const char* name)
{
    return MakeColumn<CJMFStatus, Getter, Setter>(name);
}

// The history log's columns after the date-time, in row order; each is stored as it is parsed.
constexpr Column kCSVColumns[] = {
    Numeric<&CJMFStatus::PowerCycleCount, &CJMFStatus::SetPowerCycleCount>("Power Cycle Count"),
    Numeric<&CJMFStatus::AverageEraseCount, &CJMFStatus::SetAverageEraseCount>("Average Erase Count"),
    Numeric<&CJMFStatus::MaximumEraseCount, &CJMFStatus::SetMaximumEraseCount>("Maximum Erase Count"),
    Numeric<&CJMFStatus::GoodBlockCount, &CJMFStatus::SetGoodBlockCount>("Good Block Count"),
    Numeric<&CJMFStatus::SystemBlockCount, &CJMFStatus::SetSystemBlockCount>("System Block Count"),
    Numeric<&CJMFStatus::EccFailCount, &CJMFStatus::SetEccFailCount>("ECC Fail Count"),
    Numeric<&CJMFStatus::LastEccFailChannel, &CJMFStatus::SetLastEccFailChannel>("ECC Fail Channel"),
    Numeric<&CJMFStatus::LastEccFailBank, &CJMFStatus::SetLastEccFailBank>("ECC Fail Bank"),
    {"ECC Fail Address1", &AddressByte<0>, &ParseAddressByte<0>, &StoreAddressByte<0>},
    {"ECC Fail Address2", &AddressByte<1>, &ParseAddressByte<1>, &StoreAddressByte<1>},
    {"ECC Fail Address3", &AddressByte<2>, &ParseAddressByte<2>, &StoreAddressByte<2>},
};

std::string FlashIdText(const CJMFStatus& status, bool trailingBlank)
{
    return HexByteText(status.FlashId().data(), status.FlashId().size(), trailingBlank);
}

std::string AddressText(const CJMFStatus& status, bool trailingBlank)
{
    const auto& address = status.LastEccFailAddress();
    return HexByteText(address.data(), address.size(), trailingBlank);
}

// "Channel: " c " Bank: " b " Address: " and " 0x" before each address byte; no line end.
std::string EccFailPlace(const CJMFStatus& status)
{
    // The label ends in a blank and the loop adds one before each byte, so two blanks stand before
    // the first byte and one before each later byte.
    std::string text = "Channel: " + std::to_string(status.LastEccFailChannel()) +
                       " Bank: " + std::to_string(status.LastEccFailBank()) + " Address: ";
    for (const std::uint8_t byte : status.LastEccFailAddress()) {
        text += ' ';
        text += HexByteText(&byte, 1, false);
    }
    return text;
}

}  // namespace

// The result is a string literal, so callers must not free it. Any number that is neither of the
// two known types, negative ones included, gives "Unknown".
const char* FlashTypeName(std::int32_t flashType)
{
    switch (flashType) {
    case kFlashTypeMLC:
        return "MLC";
    case kFlashTypeSLC:
        return "SLC";
    default:
        return "Unknown";
    }
}

CQXJMFStatus::CQXJMFStatus(const CJMFStatus& status) : status_(status) {}

void CQXJMFStatus::WriteReport(std::ostream& out, bool hideSerial) const
{
    out << "<Drive #" << status_.DriveNumber() << ">\r\n";
    out << "Controller:                  " << "JMicron JMF601/602 Family" << "\r\n";
    out << "Model:                       " << status_.Model() << "\r\n";
    WriteDriveSizeLine(out, status_.Capacity());
    if (!hideSerial) {
        out << "Serial Number:               " << status_.SerialNumber() << "\r\n";
    }
    out << "Firmware Version:            " << status_.FirmwareVersion() << "\r\n";
    // Stream precision stays set until it is changed, so without this line the digits chosen for
    // the drive size would carry over to later floating-point output, the caller's included.
    out.precision(kDefaultReportPrecision);
    out << "Firmware Date:               " << status_.FirmwareDate() << "\r\n";
    out << "Flash Vendor:                " << status_.FlashVendor() << "\r\n";
    out << "Flash Type:                  " << FlashTypeName(status_.FlashType()) << "\r\n";
    out << "Flash Name:                  " << status_.FlashName() << "\r\n";
    out << "Block Size:                  " << status_.BlockSize() << "MB\r\n";
    // FlashIdText returns finished hex text, so it does not touch the number base of the stream.
    // std::dec makes sure that the counts after it print in decimal, whatever base was set before.
    out << "Flash ID:                    " << FlashIdText(status_, true) << "\r\n" << std::dec;
    out << "Channels:                    " << status_.Channels() << "\r\n";
    out << "Banks:                       " << status_.Banks() << "\r\n";
    for (const Field& field : kCounterReportFields) {
        out << field.name << field.value(status_) << "\r\n";
    }
    out << "Last EC Address:             " << AddressText(status_, true) << "\r\n" << std::dec;
}

void CQXJMFStatus::ShowPage(const PageList& pages, bool hideSerial) const
{
    if (pages.size() <= kJMFPage) {
        DebugLog() << "CQXJMFStatus::ShowPage: no JMF601/602 page" << std::endl;
        return;
    }
    // Hiding goes first because the loop includes the JMF601/602 page itself. Run after
    // ShowPageWindow, it would hide that page again.
    for (const PageWindow page : pages) {
        HidePageWindow(page);
    }
    const PageWindow page = pages[kJMFPage];
    ShowPageWindow(page);
    for (const PageField<CJMFStatus>& field : kPageNumbers) {
        SetPageItemNumber(page, field.control, field.value(status_));
    }
    SetPageItemText(page, kAddressControl, ToWide(AddressText(status_, false)));
    SetPageItemText(page, kFirmwareControl, ToWide(status_.FirmwareVersion()));
    SetPageItemText(page, kFirmwareDateControl, ToWide(status_.FirmwareDate()));
    SetPageItemText(page, kFlashVendorControl, ToWide(status_.FlashVendor()));
    SetPageItemText(page, kFlashNameControl, ToWide(status_.FlashName()));
    // Set as plain text, so banks and channels get no digit grouping, unlike the values in
    // kPageNumbers.
    SetPageItemText(page, kBanksControl, std::to_wstring(status_.Banks()));
    SetPageItemText(page, kChannelsControl, std::to_wstring(status_.Channels()));
    SetPageItemText(page, kFlashIdControl, ToWide(FlashIdText(status_, false)));
    SetPageItemText(page, kSerialControl, PageSerialText(status_.SerialNumber(), hideSerial));
    SetPageItemText(page, kFlashTypeControl, ToWide(FlashTypeName(status_.FlashType())));
}

bool CQXJMFStatus::IsChanged(const CQXStatus& previous) const
{
    const auto* old = dynamic_cast<const CJMFStatus*>(previous.GetSSDStatus());
    // The ECC fail count is compared here because it is not in kWatchedFields. A new channel, bank
    // or address alone does not count as a change.
    return WatchedFieldsChanged(status_, old, kWatchedFields) || status_.EccFailCount() != old->EccFailCount();
}

void CQXJMFStatus::AppendCSV(std::string& row) const
{
    AppendCSVRow(row, status_, kCSVColumns, writtenRow_);
}

bool CQXJMFStatus::ReadFromCSV(const std::string& row)
{
    return ReadCSVRowOrRefuse<kCSVColumns>("CQXJMFStatus::ReadFromCSV", row, status_, writtenRow_);
}

std::string CQXJMFStatus::CSVHeader() const
{
    return CSVHeaderLines(kLogTitle, kTimeColumn, kCSVColumns);
}

std::string CQXJMFStatus::ChangeText(const CQXStatus& previous, const AttributeNames& names) const
{
    const auto* previousSnapshot = dynamic_cast<const CQXJMFStatus*>(&previous);
    if (previousSnapshot == nullptr) {
        return {};
    }
    const CJMFStatus& old = previousSnapshot->status_;
    std::string lines = WatchedChangeLines(status_, old, kWatchedFields, names);
    // The name test keeps an ECC change out of the text when the caller's names do not list it.
    if (HasAttributeName(names, kEccFailName) && old.EccFailCount() != status_.EccFailCount()) {
        lines += ChangeLine(kEccFailName, old.EccFailCount(), status_.EccFailCount());
        // The place has no line end, so it must stay the last piece; a line added after it would
        // run on from the address. It comes from the new status, not the old one.
        lines += EccFailPlace(status_);
    }
    return lines.empty() ? std::string() : ChangeHeading(status_) + lines;
}

std::int32_t CQXJMFStatus::RatedEraseCount() const
{
    const EstimationSettings& settings = EstimationSettings::Instance();
    // Any type other than SLC gets the MLC limit, including those that FlashTypeName calls
    // "Unknown". The limits are read on each call, not stored in the snapshot.
    return status_.FlashType() == kFlashTypeSLC ? settings.SLCLimit() : settings.MLCLimit();
}

const CSSDStatus* CQXJMFStatus::GetSSDStatus() const
{
    return &status_;
}

QXStatusPtr CQXJMFStatus::Clone() const
{
    // Built from the status alone, so the copy starts with an empty writtenRow_ and formats its
    // own row.
    return boost::make_shared<CQXJMFStatus>(status_);
}
