#include "analysis/graph_palette.h"

namespace {

using S = GraphSystemColour;

const GraphPalette kNormal = {
    SystemColour(S::ButtonFace),  // background
    Rgb(255, 255, 255),           // plot
    Rgb(64, 64, 64),              // grid
    Rgb(0, 0, 0),                 // label
    Rgb(0, 0, 0),                 // legend text
    Rgb(128, 128, 128),           // legend outline
    Rgb(128, 128, 128),           // TEC frame
    Rgb(0, 255, 0),               // average used
    Rgb(150, 255, 150),           // average other
    Rgb(255, 0, 0),               // maximum used
    Rgb(255, 150, 150),           // maximum other
    Rgb(128, 255, 128),           // average line
    Rgb(255, 128, 128),           // maximum line
    Rgb(103, 186, 195),           // present
    Rgb(0, 129, 184),             // present text
};

// Text and lines take the text colour of what they lie on; the maximum series the highlight, so
// that the two series still differ by colour as well as by marker; points the estimate left out
// and the grid the grey of disabled text, which every scheme keeps readable on its window colour.
const GraphPalette kHighContrast = {
    SystemColour(S::ButtonFace),  // background
    SystemColour(S::Window),      // plot
    SystemColour(S::GrayText),    // grid
    SystemColour(S::ButtonText),  // label
    SystemColour(S::WindowText),  // legend text
    SystemColour(S::WindowText),  // legend outline
    SystemColour(S::ButtonText),  // TEC frame
    SystemColour(S::WindowText),  // average used
    SystemColour(S::GrayText),    // average other
    SystemColour(S::Highlight),   // maximum used
    SystemColour(S::GrayText),    // maximum other
    SystemColour(S::WindowText),  // average line
    SystemColour(S::Highlight),   // maximum line
    SystemColour(S::HotLight),    // present
    SystemColour(S::HotLight),    // present text
};

}  // namespace

const GraphPalette& GraphPaletteFor(bool highContrast)
{
    return highContrast ? kHighContrast : kNormal;
}
