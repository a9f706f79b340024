/*
 * Describes how a CIDXStatus is shown, as data instead of code. One table pairs the labels of the
 * text report with functions that format a value; the other ties tooltip ids and control ids of
 * the dialog page to functions that read a value. Most of these functions are templates
 * instantiated with a member pointer, so a row names the status field it shows. A single
 * presentation object joins both tables with the family's name and is what the caller receives.
 */
#include "monitor/family_presentation_tables.h"

#include "resources/resource.h"

#include <iterator>

// All tables are function-local statics: they are set up once, no later than the first call, and
// every call returns the same object. They must stay static, because the presentation refers to
// the arrays and would be left with dangling pointers if these were plain locals.
const FamilyPresentation<CIDXStatus>& BarefootPresentation()
{
    using Raw = CIDXStatus;
    // Each label is padded with blanks to 29 characters so that the values line up in one column;
    // "Power On Hours:" has 15 and gets 14 blanks. A new label should keep that width. The last
    // row needs a lambda because its value comes from calling RemainingLife() and carries a "[%]"
    // suffix, which DecimalOf on a field is not used for here. The rows are independent of the
    // page items below: firmware version and serial appear only there, so a new counter meant for
    // both needs a row in each table.
    static const ReportLine<Raw> lines[] = {
        {"Raw Read Error Rate:         ", &DecimalOf<Raw, &Raw::RawReadErrorRate>},
        {"Power On Hours:              ", &DecimalOf<Raw, &Raw::PowerOnHours>},
        {"Power Cycle Count:           ", &DecimalOf<Raw, &Raw::PowerCycleCount>},
        {"Average Erase Count:         ", &DecimalOf<Raw, &Raw::AverageEraseCount>},
        {"Maximum Erase Count:         ", &DecimalOf<Raw, &Raw::MaximumEraseCount>},
        {"Minimum Erase Count:         ", &DecimalOf<Raw, &Raw::MinimumEraseCount>},
        {"Initial Bad Block Count:     ", &DecimalOf<Raw, &Raw::InitialBadBlockCount>},
        {"Program Failure Block Count: ", &DecimalOf<Raw, &Raw::ProgramFailureBlockCount>},
        {"Erase Failure Block Count:   ", &DecimalOf<Raw, &Raw::EraseFailureBlockCount>},
        {"Read Failure Block Count:    ", &DecimalOf<Raw, &Raw::ReadFailureBlockCount>},
        {"Total Sectors Read:          ", &DecimalOf<Raw, &Raw::TotalSectorsRead>},
        {"Total Sectors Written:       ", &DecimalOf<Raw, &Raw::TotalSectorsWritten>},
        {"Total Read Commands:         ", &DecimalOf<Raw, &Raw::TotalReadCommands>},
        {"Total Write Commands:        ", &DecimalOf<Raw, &Raw::TotalWriteCommands>},
        {"Total Error Bits Count:      ", &DecimalOf<Raw, &Raw::TotalErrorBitsCount>},
        {"Total Sectors Read with CBE: ", &DecimalOf<Raw, &Raw::CorrectableBitErrorSectors>},
        {"Bad Block Full Flag:         ", &DecimalOf<Raw, &Raw::BadBlockFullFlag>},
        {"Maximum PE Count Spec:       ", &DecimalOf<Raw, &Raw::MaximumPECountSpecification>},
        {"Remaining Drive Life:        ", [](const Raw& status) { return std::to_string(status.RemainingLife()) + "[%]"; }},
    };
    // In the order of the page's tooltip table; the remaining life is not shown.
    static const PageItem<Raw> items[] = {
        TextItem(IDS_TIP_FIRMWARE_VERSION, IDC_BAREFOOT_FIRMWARE_LABEL, IDC_BAREFOOT_FIRMWARE,
                 &TextOf<Raw, &Raw::FirmwareVersion>),
        SerialItem<Raw>(IDS_TIP_SERIAL, IDC_BAREFOOT_SERIAL_LABEL, IDC_BAREFOOT_SERIAL),
        NumberItem(IDS_TIP_AVERAGE_ERASE, IDC_BAREFOOT_AVERAGE_ERASE_LABEL, IDC_BAREFOOT_AVERAGE_ERASE,
                   &NumberOf<Raw, &Raw::AverageEraseCount>),
        NumberItem(IDS_TIP_MAXIMUM_ERASE, IDC_BAREFOOT_MAXIMUM_ERASE_LABEL, IDC_BAREFOOT_MAXIMUM_ERASE,
                   &NumberOf<Raw, &Raw::MaximumEraseCount>),
        NumberItem(IDS_TIP_MINIMUM_ERASE, IDC_BAREFOOT_MINIMUM_ERASE_LABEL, IDC_BAREFOOT_MINIMUM_ERASE,
                   &NumberOf<Raw, &Raw::MinimumEraseCount>),
        NumberItem(IDS_TIP_POWER_ON_HOURS, IDC_BAREFOOT_POWER_ON_HOURS_LABEL, IDC_BAREFOOT_POWER_ON_HOURS,
                   &NumberOf<Raw, &Raw::PowerOnHours>),
        NumberItem(IDS_TIP_POWER_CYCLE, IDC_BAREFOOT_POWER_CYCLE_LABEL, IDC_BAREFOOT_POWER_CYCLE,
                   &NumberOf<Raw, &Raw::PowerCycleCount>),
        NumberItem(IDS_TIP_READ_ERROR_RATE, IDC_BAREFOOT_READ_ERROR_RATE_LABEL, IDC_BAREFOOT_READ_ERROR_RATE,
                   &NumberOf<Raw, &Raw::RawReadErrorRate>),
        NumberItem(IDS_TIP_INITIAL_BAD_BLOCK, IDC_BAREFOOT_INITIAL_BAD_BLOCK_LABEL, IDC_BAREFOOT_INITIAL_BAD_BLOCK,
                   &NumberOf<Raw, &Raw::InitialBadBlockCount>),
        NumberItem(IDS_TIP_PROGRAM_FAILURE, IDC_BAREFOOT_PROGRAM_FAILURE_LABEL, IDC_BAREFOOT_PROGRAM_FAILURE,
                   &NumberOf<Raw, &Raw::ProgramFailureBlockCount>),
        NumberItem(IDS_TIP_ERASE_FAILURE, IDC_BAREFOOT_ERASE_FAILURE_LABEL, IDC_BAREFOOT_ERASE_FAILURE,
                   &NumberOf<Raw, &Raw::EraseFailureBlockCount>, ToolOrder::kValueFirst),
        NumberItem(IDS_TIP_READ_FAILURE, IDC_BAREFOOT_READ_FAILURE_LABEL, IDC_BAREFOOT_READ_FAILURE,
                   &NumberOf<Raw, &Raw::ReadFailureBlockCount>, ToolOrder::kValueFirst),
        NumberItem(IDS_TIP_ERROR_BITS, IDC_BAREFOOT_ERROR_BITS_LABEL, IDC_BAREFOOT_ERROR_BITS,
                   &NumberOf<Raw, &Raw::TotalErrorBitsCount>),
        NumberItem(IDS_TIP_CBE_SECTORS, IDC_BAREFOOT_CBE_SECTORS_LABEL, IDC_BAREFOOT_CBE_SECTORS,
                   &NumberOf<Raw, &Raw::CorrectableBitErrorSectors>),
        NumberItem(IDS_TIP_MAX_PE_SPEC, IDC_BAREFOOT_MAX_PE_SPEC_LABEL, IDC_BAREFOOT_MAX_PE_SPEC,
                   &NumberOf<Raw, &Raw::MaximumPECountSpecification>),
        NumberItem(IDS_TIP_BAD_BLOCK_FULL, IDC_BAREFOOT_BAD_BLOCK_FULL_LABEL, IDC_BAREFOOT_BAD_BLOCK_FULL,
                   &NumberOf<Raw, &Raw::BadBlockFullFlag>),
        NumberItem(IDS_TIP_SECTORS_READ, IDC_BAREFOOT_SECTORS_READ_LABEL, IDC_BAREFOOT_SECTORS_READ,
                   &NumberOf<Raw, &Raw::TotalSectorsRead>),
        NumberItem(IDS_TIP_SECTORS_WRITTEN, IDC_BAREFOOT_SECTORS_WRITTEN_LABEL, IDC_BAREFOOT_SECTORS_WRITTEN,
                   &NumberOf<Raw, &Raw::TotalSectorsWritten>),
        NumberItem(IDS_TIP_READ_COMMANDS, IDC_BAREFOOT_READ_COMMANDS_LABEL, IDC_BAREFOOT_READ_COMMANDS,
                   &NumberOf<Raw, &Raw::TotalReadCommands>),
        NumberItem(IDS_TIP_WRITE_COMMANDS, IDC_BAREFOOT_WRITE_COMMANDS_LABEL, IDC_BAREFOOT_WRITE_COMMANDS,
                   &NumberOf<Raw, &Raw::TotalWriteCommands>),
    };
    // The values are given by position, so their order has to follow FamilyPresentation's
    // declaration. Each array is passed with std::size of itself, so adding or removing a row
    // needs no count changed here, but the pointer and its size must stay paired: the size of
    // lines given for items would make a reader stop early or run past the end.
    static const FamilyPresentation<Raw> presentation = {
        "Indilinx Barefoot", 0, lines, std::size(lines), nullptr, 1, false, "CQXIDXStatus::ShowPage: no Barefoot page",
        items, std::size(items)};
    // The caller gets a const reference to the shared object, not a copy, and may keep it as long
    // as the program runs normally; there is nothing to free.
    return presentation;
}
