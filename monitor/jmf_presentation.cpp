/*
 * Describes how a CJMFStatus is shown, as two constant tables: labelled lines for the text report
 * and control-bound items for the page. Each row pairs its label or control IDs with a function
 * that takes a value from the status, so the tables hold no drive data and one record serves every
 * drive of the family. Most values go through the shared accessor templates; small lambdas cover
 * those needing their own formatting. The two tables differ in content: the serial number and
 * firmware version are page items only, the block size a report line only.
 */
#include "monitor/family_presentation_tables.h"

#include "resources/resource.h"
#include "status/qx_jmf_status.h"

#include <iterator>

// The first call builds the tables and the record, and later calls return the same object.
// Function-local statics are initialised once even when two threads make the first call together.
const FamilyPresentation<CJMFStatus>& JMFPresentation()
{
    using Raw = CJMFStatus;
    // The report's form of the flash ID and the address: a blank after every byte.
    const auto flashIdLine = [](const Raw& status) {
        return HexByteText(status.FlashId().data(), status.FlashId().size(), true);
    };
    const auto addressLine = [](const Raw& status) {
        return HexByteText(status.LastEccFailAddress().data(), status.LastEccFailAddress().size(), true);
    };
    // Shared by both tables, so the report and the page name the flash type alike. The page's
    // table applies unary plus, which turns a lambda without captures into a plain function
    // pointer.
    const auto flashType = [](const Raw& status) { return std::string(FlashTypeName(status.FlashType())); };
    // Each label is padded with blanks to 29 characters so that the values line up in one column:
    // "Banks:" takes 23 blanks, "Error Correction Count:" takes 6. A new label has to keep that
    // width. The table is static because the record returned at the end refers to it after this
    // function has left.
    static const ReportLine<Raw> lines[] = {
        {"Firmware Date:               ", &TextOf<Raw, &Raw::FirmwareDate>},
        {"Flash Vendor:                ", &TextOf<Raw, &Raw::FlashVendor>},
        {"Flash Type:                  ", flashType},
        {"Flash Name:                  ", &TextOf<Raw, &Raw::FlashName>},
        {"Block Size:                  ", [](const Raw& status) { return std::to_string(status.BlockSize()) + "MB"; }},
        {"Flash ID:                    ", flashIdLine},
        {"Channels:                    ", &SignedDecimalOf<Raw, &Raw::Channels>},
        {"Banks:                       ", &SignedDecimalOf<Raw, &Raw::Banks>},
        {"Power Cycle Count:           ", &DecimalOf<Raw, &Raw::PowerCycleCount>},
        {"Average Erase Count:         ", &DecimalOf<Raw, &Raw::AverageEraseCount>},
        {"Maximum Erase Count:         ", &DecimalOf<Raw, &Raw::MaximumEraseCount>},
        {"Good Block Count:            ", &DecimalOf<Raw, &Raw::GoodBlockCount>},
        {"System Block Count:          ", &DecimalOf<Raw, &Raw::SystemBlockCount>},
        {"Error Correction Count:      ", &DecimalOf<Raw, &Raw::EccFailCount>},
        {"Last EC Channel:             ", &DecimalOf<Raw, &Raw::LastEccFailChannel>},
        {"Last EC Bank:                ", &DecimalOf<Raw, &Raw::LastEccFailBank>},
        {"Last EC Address:             ", addressLine},
    };
    // The page's form: one blank between bytes.
    const auto flashIdText = [](const Raw& status) {
        // The last argument is the only difference from the report's form: for three bytes the
        // page has two blanks, the report three, the last one trailing.
        return HexByteText(status.FlashId().data(), status.FlashId().size(), false);
    };
    // Must stay without captures, like the flash ID's lambda above: a lambda that captures has no
    // conversion to a function pointer, and the unary plus in the table below would not compile.
    const auto addressText = [](const Raw& status) {
        return HexByteText(status.LastEccFailAddress().data(), status.LastEccFailAddress().size(), false);
    };
    // In the order of the page's tooltip table.
    static const PageItem<Raw> items[] = {
        NumberItem(IDS_TIP_AVERAGE_ERASE, IDC_JMF_AVERAGE_ERASE_LABEL, IDC_JMF_AVERAGE_ERASE,
                   &NumberOf<Raw, &Raw::AverageEraseCount>),
        NumberItem(IDS_TIP_MAXIMUM_ERASE, IDC_JMF_MAXIMUM_ERASE_LABEL, IDC_JMF_MAXIMUM_ERASE,
                   &NumberOf<Raw, &Raw::MaximumEraseCount>),
        NumberItem(IDS_TIP_GOOD_BLOCK, IDC_JMF_GOOD_BLOCK_LABEL, IDC_JMF_GOOD_BLOCK,
                   &NumberOf<Raw, &Raw::GoodBlockCount>),
        NumberItem(IDS_TIP_SYSTEM_BLOCK, IDC_JMF_SYSTEM_BLOCK_LABEL, IDC_JMF_SYSTEM_BLOCK,
                   &NumberOf<Raw, &Raw::SystemBlockCount>),
        NumberItem(IDS_TIP_POWER_CYCLE, IDC_JMF_POWER_CYCLE_LABEL, IDC_JMF_POWER_CYCLE,
                   &NumberOf<Raw, &Raw::PowerCycleCount>),
        NumberItem(IDS_TIP_ECC_FAIL, IDC_JMF_ECC_FAIL_LABEL, IDC_JMF_ECC_FAIL, &NumberOf<Raw, &Raw::EccFailCount>,
                   ToolOrder::kValueFirst),
        SerialItem<Raw>(IDS_TIP_SERIAL, IDC_JMF_SERIAL_LABEL, IDC_JMF_SERIAL),
        TextItem(IDS_TIP_FIRMWARE_DATE, IDC_JMF_FIRMWARE_DATE_LABEL, IDC_JMF_FIRMWARE_DATE,
                 &TextOf<Raw, &Raw::FirmwareDate>),
        TextItem(IDS_TIP_FIRMWARE_VERSION, IDC_JMF_FIRMWARE_LABEL, IDC_JMF_FIRMWARE,
                 &TextOf<Raw, &Raw::FirmwareVersion>),
        TextItem(IDS_TIP_CHANNELS, IDC_JMF_CHANNELS_LABEL, IDC_JMF_CHANNELS, &SignedDecimalOf<Raw, &Raw::Channels>),
        TextItem(IDS_TIP_BANKS, IDC_JMF_BANKS_LABEL, IDC_JMF_BANKS, &SignedDecimalOf<Raw, &Raw::Banks>),
        TextItem(IDS_TIP_FLASH_TYPE, IDC_JMF_FLASH_TYPE_LABEL, IDC_JMF_FLASH_TYPE, +flashType),
        NumberItem(IDS_TIP_ECC_BANK, IDC_JMF_ECC_BANK_LABEL, IDC_JMF_ECC_BANK, &NumberOf<Raw, &Raw::LastEccFailBank>,
                   ToolOrder::kValueFirst),
        NumberItem(IDS_TIP_ECC_CHANNEL, IDC_JMF_ECC_CHANNEL_LABEL, IDC_JMF_ECC_CHANNEL,
                   &NumberOf<Raw, &Raw::LastEccFailChannel>, ToolOrder::kValueFirst),
        TextItem(IDS_TIP_ECC_ADDRESS, IDC_JMF_ECC_ADDRESS_LABEL, IDC_JMF_ECC_ADDRESS, +addressText,
                 ToolOrder::kValueFirst),
        TextItem(IDS_TIP_FLASH_ID, IDC_JMF_FLASH_ID_LABEL, IDC_JMF_FLASH_ID, +flashIdText, ToolOrder::kValueFirst),
        TextItem(IDS_TIP_FLASH_VENDOR, IDC_JMF_FLASH_VENDOR_LABEL, IDC_JMF_FLASH_VENDOR,
                 &TextOf<Raw, &Raw::FlashVendor>, ToolOrder::kValueFirst),
        TextItem(IDS_TIP_FLASH_NAME, IDC_JMF_FLASH_NAME_LABEL, IDC_JMF_FLASH_NAME, &TextOf<Raw, &Raw::FlashName>,
                 ToolOrder::kValueFirst),
    };
    // The report sets the stream back to precision 6 after the drive size; fixed notation stays.
    static const FamilyPresentation<Raw> presentation = {
        "JMicron JMF601/602 Family", 6, lines, std::size(lines), nullptr, 0, true, "CQXJMFStatus::ShowPage: no JMF601/602 page",
        items, std::size(items)};
    // The reference stays valid until the program ends, as the record and both tables are static.
    // The record takes each table's length from std::size, so a row can be added without changing
    // a count, but its initialisers are positional and must keep the order of the struct's fields.
    return presentation;
}
