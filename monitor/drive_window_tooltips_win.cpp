/*
 * Gives each detail page a tooltip control that explains its labels and values. The texts and
 * control numbers come from the families' presentation tables, each built on first use and then
 * kept. CreatePageTooltips pairs pages with tables by position and registers one tool per control;
 * ActivateTooltips later switches the returned windows on or off.
 */
#include "monitor/drive_window_tooltips_win.h"

#include "monitor/family_presentation_tables.h"
#include "util/debug_log.h"
#include "util/localized_resource_win.h"
#include "util/window_dpi_win.h"

#include <commctrl.h>

#include <iterator>

namespace {

constexpr int kTooltipTextCapacity = 1000;
constexpr int kTooltipMaxWidth = 200;  // pixels at 96 DPI
// The tooltip control keeps only the low 16 bits of a delay: the second value is what stays.
constexpr LPARAM kFirstAutoPopDelay = 120000;
// 1200000 is 18 * 65536 + 20352, so the delay that stays is 20352 milliseconds, about 20 seconds.
constexpr LPARAM kAutoPopDelay = 1200000;

void AddTool(HWND tooltip, HWND page, UINT_PTR id, int control, wchar_t* text)
{
    const HWND item = GetDlgItem(page, control);
    // A control missing from the page costs only its own tooltip; the rest are still added.
    if (item == nullptr) {
        DebugLog() << "tooltip: no control " << control << std::endl;
        return;
    }
    RECT area{};
    GetWindowRect(item, &area);
    // The tool's rectangle must be in the page's client coordinates, and the RECT is converted as
    // its two corner points. It is measured once, so the controls must already be in their final
    // places.
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&area), 2);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    // Labels and values are static texts that take no mouse input: the tool watches their
    // rectangle on the page.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = page;
    info.uId = id;
    info.rect = area;
    info.lpszText = text;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

HWND CreatePageTooltip(HINSTANCE instance, HWND page, const std::vector<PageTooltip>& table, bool active)
{
    const HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page, nullptr,
                                         instance, nullptr);
    if (tooltip == nullptr) {
        DebugLog() << "tooltip window failed " << GetLastError() << std::endl;
        return nullptr;
    }
    // Setting a maximum width also lets long texts wrap onto several lines. It is scaled to the
    // page's DPI: 200 becomes 300 at 144 DPI.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, MulDiv(kTooltipMaxWidth, WindowDpi(page), kPixelsPerInchAt100));
    UINT_PTR id = 0;
    for (const PageTooltip& entry : table) {
        std::wstring text = LoadLocalizedString(instance, static_cast<UINT>(entry.text), kTooltipTextCapacity);
        for (const int control : entry.controls) {
            // The number runs on across all entries, so controls that share one text still get
            // distinct tools on the page.
            AddTool(tooltip, page, id++, control, text.data());  // the control copies the text
        }
    }
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kFirstAutoPopDelay);
    SendMessageW(tooltip, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kAutoPopDelay);
    return tooltip;
}

}  // namespace

const std::vector<PageTooltip>& JmfPageTooltips()
{
    static const std::vector<PageTooltip> table = FamilyTooltips(JMFPresentation());
    return table;
}

const std::vector<PageTooltip>& BarefootPageTooltips()
{
    static const std::vector<PageTooltip> table = FamilyTooltips(BarefootPresentation());
    return table;
}

const std::vector<PageTooltip>& WearPageTooltips()
{
    static const std::vector<PageTooltip> table = FamilyTooltips(SATAWearPresentation());
    return table;
}

const std::vector<PageTooltip>& NVMePageTooltips()
{
    static const std::vector<PageTooltip> table = FamilyTooltips(NVMePresentation());
    return table;
}

std::vector<HWND> CreatePageTooltips(HINSTANCE instance, const PageList& pages, bool active)
{
    // Must stay in the order of the page list, or a page would get another family's texts.
    const std::vector<PageTooltip>* tables[] = {&JmfPageTooltips(), &BarefootPageTooltips(), &WearPageTooltips(),
                                                &NVMePageTooltips()};
    std::vector<HWND> tooltips;
    for (std::size_t i = 0; i < pages.size() && i < std::size(tables); ++i) {
        // A failed tooltip is stored as nullptr too, which keeps each position in the result equal
        // to its page's.
        tooltips.push_back(CreatePageTooltip(instance, static_cast<HWND>(pages[i]), *tables[i], active));
    }
    return tooltips;
}

void ActivateTooltips(const std::vector<HWND>& tooltips, bool active)
{
    for (const HWND tooltip : tooltips) {
        // Pages whose tooltip could not be made are skipped here.
        if (tooltip != nullptr) {
            SendMessageW(tooltip, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
        }
    }
}
