#pragma once
// The colours a display of a drive's health verdict (analysis/health_verdict.h) takes: its own,
// which do not rest on red and green alone (a dark red, a blue-green, an amber and a grey differ
// in brightness too), or the system's in high-contrast mode, where the verdict's text must say
// what the colour no longer can.
#include "analysis/graph_operations.h"
#include "analysis/health_verdict.h"

struct VerdictColours {
    GraphColour text;
    GraphColour background;
};

VerdictColours VerdictColoursFor(HealthLevel level, bool highContrast);
