#pragma once
// The erase count graph's colours: its own on a normal screen, the system's in Windows'
// high-contrast mode, where the user has chosen every colour and the graph must not keep red,
// green and white of its own.
#include "analysis/graph_operations.h"

struct GraphPalette {
    GraphColour background;    // the control around the plot
    GraphColour plot;          // the plot, the legend's box and the present time's box
    GraphColour grid;          // dotted grid lines
    GraphColour label;         // value and date labels and the TEC text, on the background
    GraphColour legendText;    // on the plot's colour
    GraphColour legendOutline;
    GraphColour tecFrame;      // around the TEC text, on the background
    GraphColour averageUsed;   // average points used by the estimate
    GraphColour averageOther;  // the other average points
    GraphColour maximumUsed;
    GraphColour maximumOther;
    GraphColour averageLine;  // the fitted lines
    GraphColour maximumLine;
    GraphColour present;      // the present time's line, arrow and box
    GraphColour presentText;  // "now"
};

// The colours of a normal screen, or of the system's high-contrast scheme.
const GraphPalette& GraphPaletteFor(bool highContrast);
