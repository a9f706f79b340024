#pragma once
// The portable colours (analysis/graph_operations.h) as GDI takes them: a colour of its own, or
// the system's of the current scheme.
#include "analysis/graph_operations.h"

#include <windows.h>

// The GetSysColor index of a system colour.
int SystemColourIndex(GraphSystemColour colour);
COLORREF ColourOf(const GraphColour& colour);
