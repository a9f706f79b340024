#pragma once
// The colours a display of a drive's health verdict takes: its own, which do not rest on red and
// green alone (a darker red, an amber and a blue-green differ in brightness too), or the
// system's in high-contrast mode, where the verdict's text must say what the colour no longer
// can.
#include "analysis/graph_operations.h"

enum class VerdictLevel { Good, Caution, Bad };

struct VerdictColours {
    GraphColour text;
    GraphColour background;
};

VerdictColours VerdictColoursFor(VerdictLevel level, bool highContrast);
