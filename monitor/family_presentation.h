#pragma once
// How a controller family is shown: its table of report lines and page controls, and the one
// wiring that turns such a table into the drive's text report, the filling of its page of the
// drive window and the page's tooltips. Each family's table is in a file of its own
// (monitor/*_presentation.cpp).
#include "monitor/page_controls.h"
#include "status/snapshot_text.h"
#include "status/ssd_status.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <cstddef>
#include <cstdint>
#include <ios>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A value as the report and the page write it.
template <class Raw>
using ValueText = std::string (*)(const Raw& status);
// A value the page shows as a number grouped by the user's locale; none where the drive does not
// report it, which the page shows as kUnknownValue.
template <class Raw>
using ValueNumber = std::optional<std::uint64_t> (*)(const Raw& status);

// What the report and the page show for a value the drive does not report.
constexpr char kUnknownValue[] = "Unknown";

// The value of a report line or page control from the raw status's accessor: a number as the
// report writes it (unsigned decimal, a signed field as the unsigned number of its width), a
// signed number, a text, or the number the page groups.
template <class Raw, auto Getter>
std::string DecimalOf(const Raw& status)
{
    return std::to_string(AsUnsigned64((status.*Getter)()));
}
template <class Raw, auto Getter>
std::string SignedDecimalOf(const Raw& status)
{
    return std::to_string((status.*Getter)());
}
template <class Raw, auto Getter>
std::string TextOf(const Raw& status)
{
    return std::string((status.*Getter)());
}
template <class Raw, auto Getter>
std::optional<std::uint64_t> NumberOf(const Raw& status)
{
    return AsUnsigned64((status.*Getter)());
}

// One line of the report after the lines every family has: its label (padded to the report's
// value column) and its value; a line whose label depends on the drive has an empty label and
// its text is the whole line.
template <class Raw>
struct ReportLine {
    const char* label;
    ValueText<Raw> text;
};

// Where a page control's tooltip tool goes first: on the label or on the value.
enum class ToolOrder { kLabelFirst, kValueFirst };

// What a page control shows: a number grouped by the user's locale, a text, or the serial number
// (masked when the serial is hidden).
enum class PageValue { kNumber, kText, kSerialNumber };

// One value control of a page: the string table text that explains it and the label beside it,
// the control, and its value.
template <class Raw>
struct PageItem {
    int tooltip;
    int label;
    int control;
    PageValue kind;
    ValueNumber<Raw> number;  // kNumber
    ValueText<Raw> text;      // kText
    ToolOrder tools;
};

template <class Raw>
constexpr PageItem<Raw> NumberItem(int tooltip, int label, int control, ValueNumber<Raw> number,
                                   ToolOrder tools = ToolOrder::kLabelFirst)
{
    return {tooltip, label, control, PageValue::kNumber, number, nullptr, tools};
}
template <class Raw>
constexpr PageItem<Raw> TextItem(int tooltip, int label, int control, ValueText<Raw> text,
                                 ToolOrder tools = ToolOrder::kLabelFirst)
{
    return {tooltip, label, control, PageValue::kText, nullptr, text, tools};
}
template <class Raw>
constexpr PageItem<Raw> SerialItem(int tooltip, int label, int control)
{
    return {tooltip, label, control, PageValue::kSerialNumber, nullptr, nullptr, ToolOrder::kLabelFirst};
}

// One string and the controls of a page that show it.
struct PageTooltip {
    int text;  // string table number
    std::vector<int> controls;
};

// A family's presentation. Lines and items are arrays with their counts.
template <class Raw>
struct FamilyPresentation {
    const char* controller;  // the report's "Controller:" line
    // Set on the report's stream after the drive size line; 0 leaves what that line set.
    std::streamsize precisionAfterSize;
    const ReportLine<Raw>* lines;
    std::size_t lineCount;
    // Lines after those, as many as the drive has (nullptr: none).
    void (*moreLines)(const Raw& status, std::ostream& out);
    std::size_t page;             // the family's page in the drive window's page list
    bool hidesEveryPage;          // every page is hidden before the family's is shown
    const char* missingPageTrace;  // the trace line when the list has no such page
    const PageItem<Raw>* items;
    std::size_t itemCount;
};

// "Drive Size:                  " and the capacity in decimal gigabytes with one decimal, then
// "GB\r\n". Sets fixed notation and precision 1 on out and leaves them so.
void WriteDriveSizeLine(std::ostream& out, std::uint64_t capacity);

// What the pages show for a serial number.
std::wstring PageSerialText(const std::string& serialNumber, bool hideSerial);

// "Health Status:" and the verdict with its reasons in parentheses ("Bad (Critical Warning:
// reliability degraded; Life Used: 172%)"), ended by "\r\n"; nothing without a verdict.
void WriteHealthStatusLine(std::ostream& out, const std::string& verdict);

// The drive's text report, every line ended by "\r\n": the drive number, controller, model, drive
// size, serial number (left out when hideSerial is set) and firmware, the health status when
// there is one, then the family's lines.
template <class Raw>
void WriteFamilyReport(const FamilyPresentation<Raw>& family, const Raw& status, std::ostream& out, bool hideSerial,
                       const std::string& verdict = std::string())
{
    out << "<Drive #" << status.DriveNumber() << ">\r\n";
    out << "Controller:                  " << family.controller << "\r\n";
    out << "Model:                       " << status.Model() << "\r\n";
    if (!status.Attachment().empty()) {
        out << "Attached:                    " << status.Attachment() << "\r\n";
    }
    WriteDriveSizeLine(out, status.Capacity());
    if (!hideSerial) {
        out << "Serial Number:               " << status.SerialNumber() << "\r\n";
    }
    out << "Firmware Version:            " << status.FirmwareVersion() << "\r\n";
    WriteHealthStatusLine(out, verdict);
    if (family.precisionAfterSize != 0) {
        out.precision(family.precisionAfterSize);
    }
    for (std::size_t i = 0; i < family.lineCount; ++i) {
        out << family.lines[i].label << family.lines[i].text(status) << "\r\n";
    }
    if (family.moreLines != nullptr) {
        family.moreLines(status, out);
    }
}

// Shows the family's page of pages and fills its controls. A list without the family's page
// changes nothing.
template <class Raw>
void ShowFamilyPage(const FamilyPresentation<Raw>& family, const Raw& status, const PageList& pages, bool hideSerial)
{
    if (pages.size() <= family.page) {
        DebugLog() << family.missingPageTrace << std::endl;
        return;
    }
    if (family.hidesEveryPage) {
        for (const PageWindow page : pages) {
            HidePageWindow(page);
        }
    }
    const PageWindow page = pages[family.page];
    ShowPageWindow(page);
    for (std::size_t i = 0; i < family.itemCount; ++i) {
        const PageItem<Raw>& item = family.items[i];
        switch (item.kind) {
        case PageValue::kNumber:
            if (const std::optional<std::uint64_t> number = item.number(status)) {
                SetPageItemNumber(page, item.control, *number);
            } else {
                SetPageItemText(page, item.control, ToWide(kUnknownValue));
            }
            break;
        case PageValue::kText:
            SetPageItemText(page, item.control, ToWide(item.text(status)));
            break;
        case PageValue::kSerialNumber:
            SetPageItemText(page, item.control, PageSerialText(status.SerialNumber(), hideSerial));
            break;
        }
    }
}

// The tools of the family's page, in the order of its items.
template <class Raw>
std::vector<PageTooltip> FamilyTooltips(const FamilyPresentation<Raw>& family)
{
    std::vector<PageTooltip> tooltips;
    for (std::size_t i = 0; i < family.itemCount; ++i) {
        const PageItem<Raw>& item = family.items[i];
        if (item.tools == ToolOrder::kValueFirst) {
            tooltips.push_back({item.tooltip, {item.control, item.label}});
        } else {
            tooltips.push_back({item.tooltip, {item.label, item.control}});
        }
    }
    return tooltips;
}
