/*
 * Fills and colours the drive window's verdict line. Attach must come first, as Show does nothing
 * without the control. Show stores the verdict's level and asks for a repaint; the
 * WM_CTLCOLORSTATIC that follows reaches Colour, which picks the colours from that stored level.
 */
#include "monitor/drive_health_line_win.h"

#include "analysis/verdict_colours.h"
#include "monitor/health_line_text.h"
#include "monitor/high_contrast_win.h"
#include "monitor/system_colour_win.h"
#include "resources/resource.h"
#include "util/localized_resource_win.h"

namespace {

constexpr std::size_t kNameCapacity = 100;

}  // namespace

void DriveHealthLine::Attach(HWND dialog, HINSTANCE instance)
{
    line_ = GetDlgItem(dialog, IDC_DRIVE_HEALTH);
    instance_ = instance;
}

void DriveHealthLine::Show(const HealthVerdict& verdict, std::optional<std::int32_t> temperatureCelsius)
{
    if (line_ == nullptr) {
        return;
    }
    const VerdictNames names = {LoadLocalizedString(instance_, IDS_HEALTH_GOOD, kNameCapacity),
                                LoadLocalizedString(instance_, IDS_HEALTH_CAUTION, kNameCapacity),
                                LoadLocalizedString(instance_, IDS_HEALTH_BAD, kNameCapacity),
                                LoadLocalizedString(instance_, IDS_HEALTH_UNKNOWN, kNameCapacity)};
    level_ = verdict.level;
    const std::wstring text = HealthLineText(verdict, names, temperatureCelsius,
                                             LoadLocalizedString(instance_, IDS_HEALTH_TEMPERATURE, kNameCapacity));
    SetWindowTextW(line_, text.c_str());
    // The level can change while the text stays the same, so the repaint is asked for explicitly.
    InvalidateRect(line_, nullptr, TRUE);
}

HBRUSH DriveHealthLine::Colour(HDC dc, HWND control)
{
    // Before Attach line_ is null, and a null control would match it without the second test.
    if (control != line_ || line_ == nullptr) {
        return nullptr;
    }
    const VerdictColours colours = VerdictColoursFor(level_, IsHighContrastOn());
    SetTextColor(dc, ColourOf(colours.text));
    SetBkColor(dc, ColourOf(colours.background));
    // One brush, made again only when the verdict's (or the scheme's) colour changes.
    const COLORREF background = ColourOf(colours.background);
    if (!background_ || background != backgroundColour_) {
        background_ = ScopedGdiObject<HBRUSH>(CreateSolidBrush(background));
        backgroundColour_ = background;
    }
    // The object keeps ownership of the brush, so the caller must not delete it.
    return background_.Get();
}
