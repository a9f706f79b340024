#include "monitor/system_colour_win.h"

int SystemColourIndex(GraphSystemColour colour)
{
    switch (colour) {
    case GraphSystemColour::ButtonText:
        return COLOR_BTNTEXT;
    case GraphSystemColour::Window:
        return COLOR_WINDOW;
    case GraphSystemColour::WindowText:
        return COLOR_WINDOWTEXT;
    case GraphSystemColour::Highlight:
        return COLOR_HIGHLIGHT;
    case GraphSystemColour::HighlightText:
        return COLOR_HIGHLIGHTTEXT;
    case GraphSystemColour::GrayText:
        return COLOR_GRAYTEXT;
    case GraphSystemColour::HotLight:
        return COLOR_HOTLIGHT;
    case GraphSystemColour::ButtonFace:
    default:
        return COLOR_BTNFACE;
    }
}

COLORREF ColourOf(const GraphColour& colour)
{
    return colour.IsSystem() ? GetSysColor(SystemColourIndex(colour.system)) : RGB(colour.red, colour.green, colour.blue);
}
