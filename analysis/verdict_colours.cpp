#include "analysis/verdict_colours.h"

// In high contrast a good drive reads as plain window text, a drive to watch in the link colour,
// a failing one highlighted and an unknown one in the grey of disabled text: four marks every
// scheme keeps apart from each other.
VerdictColours VerdictColoursFor(HealthLevel level, bool highContrast)
{
    using S = GraphSystemColour;
    if (highContrast) {
        switch (level) {
        case HealthLevel::Good:
            return {SystemColour(S::WindowText), SystemColour(S::Window)};
        case HealthLevel::Caution:
            return {SystemColour(S::HotLight), SystemColour(S::Window)};
        case HealthLevel::Bad:
            return {SystemColour(S::HighlightText), SystemColour(S::Highlight)};
        case HealthLevel::Unknown:
        default:
            return {SystemColour(S::GrayText), SystemColour(S::Window)};
        }
    }
    switch (level) {
    case HealthLevel::Good:
        return {Rgb(0, 110, 90), Rgb(255, 255, 255)};
    case HealthLevel::Caution:
        return {Rgb(150, 90, 0), Rgb(255, 255, 255)};
    case HealthLevel::Bad:
        return {Rgb(180, 0, 0), Rgb(255, 255, 255)};
    case HealthLevel::Unknown:
    default:
        return {Rgb(128, 128, 128), Rgb(255, 255, 255)};
    }
}
