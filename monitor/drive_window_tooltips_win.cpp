/*
 * Gives the controls on the drive window's pages balloon tips with texts from the string table.
 * Four tables pair a string with the controls it explains; CreatePageTooltips matches them to the
 * pages by position, and CreatePageTooltip makes one tooltip window per page and has AddTool
 * register a rectangle for each control. The handles go back to the caller, who passes them to
 * ActivateTooltips to switch the tips on or off later. The common controls must be initialised
 * before the first tooltip window is made.
 */
#include "monitor/drive_window_tooltips_win.h"

#include "resources/resource.h"
#include "util/debug_log.h"
#include "util/localized_resource_win.h"
#include "util/window_dpi_win.h"

#include <commctrl.h>

#include <iterator>

namespace {

constexpr int kTooltipTextCapacity = 1000;
// Scaled by the page's DPI: at 144 DPI the limit is 300 pixels.
constexpr int kTooltipMaxWidth = 200;  // pixels at 96 DPI
// The tooltip control keeps only the low 16 bits of a delay: the second value is what stays.
constexpr LPARAM kFirstAutoPopDelay = 120000;
// 1200000 is 18 * 65536 + 20352, so a tip stays for about 20 seconds.
constexpr LPARAM kAutoPopDelay = 1200000;

// Registers the area of one control as a tool of the tooltip window. A control missing from the
// page is logged and skipped, so the other tools still work.
void AddTool(HWND tooltip, HWND page, UINT_PTR id, int control, wchar_t* text)
{
    const HWND item = GetDlgItem(page, control);
    if (item == nullptr) {
        DebugLog() << "tooltip: no control " << control << std::endl;
        return;
    }
    RECT area{};
    GetWindowRect(item, &area);
    // A RECT is two POINTs in memory, so a count of 2 turns both corners from screen into page
    // client coordinates, which the tool's rectangle needs.
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&area), 2);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    // Labels and values are static texts that take no mouse input: the tool watches their
    // rectangle on the page.
    info.uFlags = TTF_SUBCLASS;
    // With TTF_SUBCLASS the tooltip listens to this window's mouse messages itself, so the page
    // need not relay them.
    info.hwnd = page;
    // Window and id together identify a tool, so the id must be unique within the page.
    info.uId = id;
    info.rect = area;
    info.lpszText = text;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Makes and fills the tooltip window of one page. On failure it returns null, which the caller
// keeps in its list so that positions still match the pages.
HWND CreatePageTooltip(HINSTANCE instance, HWND page, const std::vector<PageTooltip>& table, bool active)
{
    // TTS_ALWAYSTIP shows the tips even while the drive window is inactive.
    const HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page, nullptr,
                                         instance, nullptr);
    if (tooltip == nullptr) {
        DebugLog() << "tooltip window failed " << GetLastError() << std::endl;
        return nullptr;
    }
    // Setting a width also makes the control break long texts into lines; without it a tip would
    // be one long line.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, MulDiv(kTooltipMaxWidth, WindowDpi(page), kPixelsPerInchAt100));
    // Counts on across entries: a first entry with a label and a value takes ids 0 and 1, so the
    // second starts at 2.
    UINT_PTR id = 0;
    for (const PageTooltip& entry : table) {
        // Not const, because lpszText wants a writable pointer.
        std::wstring text = LoadLocalizedString(instance, static_cast<UINT>(entry.text), kTooltipTextCapacity);
        for (const int control : entry.controls) {
            AddTool(tooltip, page, id++, control, text.data());  // the control copies the text
        }
    }
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kFirstAutoPopDelay);
    // A new tooltip control starts out active, so it is the FALSE case that has an effect here:
    // the tools stay registered but silent.
    SendMessageW(tooltip, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kAutoPopDelay);
    return tooltip;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the reference stays
// valid. Its 18 entries name two controls each and give ids 0 to 35. Whether label or value comes
// first changes only the ids, as both show the same text.
const std::vector<PageTooltip>& JmfPageTooltips()
{
    static const std::vector<PageTooltip> table = {
        {IDS_TIP_AVERAGE_ERASE, {IDC_JMF_AVERAGE_ERASE_LABEL, IDC_JMF_AVERAGE_ERASE}},
        {IDS_TIP_MAXIMUM_ERASE, {IDC_JMF_MAXIMUM_ERASE_LABEL, IDC_JMF_MAXIMUM_ERASE}},
        {IDS_TIP_GOOD_BLOCK, {IDC_JMF_GOOD_BLOCK_LABEL, IDC_JMF_GOOD_BLOCK}},
        {IDS_TIP_SYSTEM_BLOCK, {IDC_JMF_SYSTEM_BLOCK_LABEL, IDC_JMF_SYSTEM_BLOCK}},
        {IDS_TIP_POWER_CYCLE, {IDC_JMF_POWER_CYCLE_LABEL, IDC_JMF_POWER_CYCLE}},
        {IDS_TIP_ECC_FAIL, {IDC_JMF_ECC_FAIL, IDC_JMF_ECC_FAIL_LABEL}},
        {IDS_TIP_SERIAL, {IDC_JMF_SERIAL_LABEL, IDC_JMF_SERIAL}},
        {IDS_TIP_FIRMWARE_DATE, {IDC_JMF_FIRMWARE_DATE_LABEL, IDC_JMF_FIRMWARE_DATE}},
        {IDS_TIP_FIRMWARE_VERSION, {IDC_JMF_FIRMWARE_LABEL, IDC_JMF_FIRMWARE}},
        {IDS_TIP_CHANNELS, {IDC_JMF_CHANNELS_LABEL, IDC_JMF_CHANNELS}},
        {IDS_TIP_BANKS, {IDC_JMF_BANKS_LABEL, IDC_JMF_BANKS}},
        {IDS_TIP_FLASH_TYPE, {IDC_JMF_FLASH_TYPE_LABEL, IDC_JMF_FLASH_TYPE}},
        {IDS_TIP_ECC_BANK, {IDC_JMF_ECC_BANK, IDC_JMF_ECC_BANK_LABEL}},
        {IDS_TIP_ECC_CHANNEL, {IDC_JMF_ECC_CHANNEL, IDC_JMF_ECC_CHANNEL_LABEL}},
        {IDS_TIP_ECC_ADDRESS, {IDC_JMF_ECC_ADDRESS, IDC_JMF_ECC_ADDRESS_LABEL}},
        {IDS_TIP_FLASH_ID, {IDC_JMF_FLASH_ID, IDC_JMF_FLASH_ID_LABEL}},
        {IDS_TIP_FLASH_VENDOR, {IDC_JMF_FLASH_VENDOR, IDC_JMF_FLASH_VENDOR_LABEL}},
        {IDS_TIP_FLASH_NAME, {IDC_JMF_FLASH_NAME, IDC_JMF_FLASH_NAME_LABEL}},
    };
    return table;
}

// 20 entries of two controls, ids 0 to 39. They may repeat the ids of another page, since each
// page has its own tooltip window.
const std::vector<PageTooltip>& BarefootPageTooltips()
{
    static const std::vector<PageTooltip> table = {
        {IDS_TIP_FIRMWARE_VERSION, {IDC_BAREFOOT_FIRMWARE_LABEL, IDC_BAREFOOT_FIRMWARE}},
        {IDS_TIP_SERIAL, {IDC_BAREFOOT_SERIAL_LABEL, IDC_BAREFOOT_SERIAL}},
        {IDS_TIP_AVERAGE_ERASE, {IDC_BAREFOOT_AVERAGE_ERASE_LABEL, IDC_BAREFOOT_AVERAGE_ERASE}},
        {IDS_TIP_MAXIMUM_ERASE, {IDC_BAREFOOT_MAXIMUM_ERASE_LABEL, IDC_BAREFOOT_MAXIMUM_ERASE}},
        {IDS_TIP_MINIMUM_ERASE, {IDC_BAREFOOT_MINIMUM_ERASE_LABEL, IDC_BAREFOOT_MINIMUM_ERASE}},
        {IDS_TIP_POWER_ON_HOURS, {IDC_BAREFOOT_POWER_ON_HOURS_LABEL, IDC_BAREFOOT_POWER_ON_HOURS}},
        {IDS_TIP_POWER_CYCLE, {IDC_BAREFOOT_POWER_CYCLE_LABEL, IDC_BAREFOOT_POWER_CYCLE}},
        {IDS_TIP_READ_ERROR_RATE, {IDC_BAREFOOT_READ_ERROR_RATE_LABEL, IDC_BAREFOOT_READ_ERROR_RATE}},
        {IDS_TIP_INITIAL_BAD_BLOCK, {IDC_BAREFOOT_INITIAL_BAD_BLOCK_LABEL, IDC_BAREFOOT_INITIAL_BAD_BLOCK}},
        {IDS_TIP_PROGRAM_FAILURE, {IDC_BAREFOOT_PROGRAM_FAILURE_LABEL, IDC_BAREFOOT_PROGRAM_FAILURE}},
        {IDS_TIP_ERASE_FAILURE, {IDC_BAREFOOT_ERASE_FAILURE, IDC_BAREFOOT_ERASE_FAILURE_LABEL}},
        {IDS_TIP_READ_FAILURE, {IDC_BAREFOOT_READ_FAILURE, IDC_BAREFOOT_READ_FAILURE_LABEL}},
        {IDS_TIP_ERROR_BITS, {IDC_BAREFOOT_ERROR_BITS_LABEL, IDC_BAREFOOT_ERROR_BITS}},
        {IDS_TIP_CBE_SECTORS, {IDC_BAREFOOT_CBE_SECTORS_LABEL, IDC_BAREFOOT_CBE_SECTORS}},
        {IDS_TIP_MAX_PE_SPEC, {IDC_BAREFOOT_MAX_PE_SPEC_LABEL, IDC_BAREFOOT_MAX_PE_SPEC}},
        {IDS_TIP_BAD_BLOCK_FULL, {IDC_BAREFOOT_BAD_BLOCK_FULL_LABEL, IDC_BAREFOOT_BAD_BLOCK_FULL}},
        {IDS_TIP_SECTORS_READ, {IDC_BAREFOOT_SECTORS_READ_LABEL, IDC_BAREFOOT_SECTORS_READ}},
        {IDS_TIP_SECTORS_WRITTEN, {IDC_BAREFOOT_SECTORS_WRITTEN_LABEL, IDC_BAREFOOT_SECTORS_WRITTEN}},
        {IDS_TIP_READ_COMMANDS, {IDC_BAREFOOT_READ_COMMANDS_LABEL, IDC_BAREFOOT_READ_COMMANDS}},
        {IDS_TIP_WRITE_COMMANDS, {IDC_BAREFOOT_WRITE_COMMANDS_LABEL, IDC_BAREFOOT_WRITE_COMMANDS}},
    };
    return table;
}

// A new row needs controls that exist on this page's dialog; one from another page would be logged
// by AddTool and get no tip.
const std::vector<PageTooltip>& WearPageTooltips()
{
    static const std::vector<PageTooltip> table = {
        {IDS_TIP_SERIAL, {IDC_WEAR_SERIAL_LABEL, IDC_WEAR_SERIAL}},
        {IDS_TIP_FIRMWARE_VERSION, {IDC_WEAR_FIRMWARE_LABEL, IDC_WEAR_FIRMWARE}},
        {IDS_TIP_WEAR_ATTRIBUTE, {IDC_WEAR_ATTRIBUTE_LABEL, IDC_WEAR_ATTRIBUTE}},
        {IDS_TIP_LIFE_USED, {IDC_WEAR_LIFE_USED_LABEL, IDC_WEAR_LIFE_USED}},
        {IDS_TIP_POWER_CYCLE, {IDC_WEAR_POWER_CYCLE_LABEL, IDC_WEAR_POWER_CYCLE}},
        {IDS_TIP_POWER_ON_HOURS, {IDC_WEAR_POWER_ON_HOURS_LABEL, IDC_WEAR_POWER_ON_HOURS}},
        {IDS_TIP_REALLOCATED, {IDC_WEAR_REALLOCATED_LABEL, IDC_WEAR_REALLOCATED}},
        {IDS_TIP_TEMPERATURE, {IDC_WEAR_TEMPERATURE_LABEL, IDC_WEAR_TEMPERATURE}},
        {IDS_TIP_PENDING, {IDC_WEAR_PENDING_LABEL, IDC_WEAR_PENDING}},
        {IDS_TIP_OFFLINE_UNCORRECTABLE, {IDC_WEAR_OFFLINE_LABEL, IDC_WEAR_OFFLINE}},
        {IDS_TIP_CRC_ERRORS, {IDC_WEAR_CRC_LABEL, IDC_WEAR_CRC}},
        {IDS_TIP_HOST_WRITES, {IDC_WEAR_HOST_WRITES_LABEL, IDC_WEAR_HOST_WRITES}},
        {IDS_TIP_HOST_READS, {IDC_WEAR_HOST_READS_LABEL, IDC_WEAR_HOST_READS}},
    };
    return table;
}

// Some strings, such as those for the serial number and the power cycles, appear in all four
// tables, so rewording one changes the tip on each page.
const std::vector<PageTooltip>& NVMePageTooltips()
{
    static const std::vector<PageTooltip> table = {
        {IDS_TIP_SERIAL, {IDC_NVME_SERIAL_LABEL, IDC_NVME_SERIAL}},
        {IDS_TIP_FIRMWARE_VERSION, {IDC_NVME_FIRMWARE_LABEL, IDC_NVME_FIRMWARE}},
        {IDS_TIP_CRITICAL_WARNING, {IDC_NVME_WARNING_LABEL, IDC_NVME_WARNING}},
        {IDS_TIP_COMPOSITE_TEMPERATURE, {IDC_NVME_TEMPERATURE_LABEL, IDC_NVME_TEMPERATURE}},
        {IDS_TIP_AVAILABLE_SPARE, {IDC_NVME_SPARE_LABEL, IDC_NVME_SPARE}},
        {IDS_TIP_PERCENTAGE_USED, {IDC_NVME_PERCENTAGE_USED_LABEL, IDC_NVME_PERCENTAGE_USED}},
        {IDS_TIP_DATA_READ, {IDC_NVME_DATA_READ_LABEL, IDC_NVME_DATA_READ}},
        {IDS_TIP_DATA_WRITTEN, {IDC_NVME_DATA_WRITTEN_LABEL, IDC_NVME_DATA_WRITTEN}},
        {IDS_TIP_POWER_CYCLE, {IDC_NVME_POWER_CYCLE_LABEL, IDC_NVME_POWER_CYCLE}},
        {IDS_TIP_POWER_ON_HOURS, {IDC_NVME_POWER_ON_HOURS_LABEL, IDC_NVME_POWER_ON_HOURS}},
        {IDS_TIP_UNSAFE_SHUTDOWNS, {IDC_NVME_UNSAFE_LABEL, IDC_NVME_UNSAFE}},
        {IDS_TIP_MEDIA_ERRORS, {IDC_NVME_MEDIA_ERRORS_LABEL, IDC_NVME_MEDIA_ERRORS}},
        {IDS_TIP_ERROR_LOG_ENTRIES, {IDC_NVME_ERROR_LOG_LABEL, IDC_NVME_ERROR_LOG}},
    };
    return table;
}

// Entry i of the result belongs to page i.
std::vector<HWND> CreatePageTooltips(HINSTANCE instance, const PageList& pages, bool active)
{
    // The order must be the one in which the drive window makes its pages, as only the index links
    // a page to its table. Keeping pointers is possible because the tables are static.
    const std::vector<PageTooltip>* tables[] = {&JmfPageTooltips(), &BarefootPageTooltips(), &WearPageTooltips(),
                                                &NVMePageTooltips()};
    std::vector<HWND> tooltips;
    // Two pages use just the first two tables; a fifth page would get no tooltip window until a
    // table is added.
    for (std::size_t i = 0; i < pages.size() && i < std::size(tables); ++i) {
        tooltips.push_back(CreatePageTooltip(instance, static_cast<HWND>(pages[i]), *tables[i], active));
    }
    return tooltips;
}

void ActivateTooltips(const std::vector<HWND>& tooltips, bool active)
{
    for (const HWND tooltip : tooltips) {
        // CreatePageTooltips leaves a null where a tooltip window could not be made.
        if (tooltip != nullptr) {
            SendMessageW(tooltip, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
        }
    }
}
