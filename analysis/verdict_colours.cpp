#include "analysis/verdict_colours.h"

// In high contrast a good drive reads as plain window text, a drive to watch in the link colour
// and a failing one highlighted: three marks every scheme keeps apart from each other.
VerdictColours VerdictColoursFor(VerdictLevel level, bool highContrast)
{
    using S = GraphSystemColour;
    if (highContrast) {
        switch (level) {
        case VerdictLevel::Good:
            return {SystemColour(S::WindowText), SystemColour(S::Window)};
        case VerdictLevel::Caution:
            return {SystemColour(S::HotLight), SystemColour(S::Window)};
        case VerdictLevel::Bad:
        default:
            return {SystemColour(S::HighlightText), SystemColour(S::Highlight)};
        }
    }
    switch (level) {
    case VerdictLevel::Good:
        return {Rgb(0, 110, 90), Rgb(255, 255, 255)};
    case VerdictLevel::Caution:
        return {Rgb(150, 90, 0), Rgb(255, 255, 255)};
    case VerdictLevel::Bad:
    default:
        return {Rgb(180, 0, 0), Rgb(255, 255, 255)};
    }
}
