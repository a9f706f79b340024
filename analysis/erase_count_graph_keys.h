#pragma once
// What the keyboard and the mouse wheel do to the erase count graph's view: the arrow keys pan,
// + and - (and the wheel) zoom, Home fits the view to the data again.
#include <optional>

enum class GraphKeyCommand { PanLeft, PanRight, PanUp, PanDown, ZoomIn, ZoomOut, Reset };

// A key pressed while the graph has the focus, as a Windows virtual-key code; none for a key the
// graph leaves to the window.
std::optional<GraphKeyCommand> GraphCommandOfKey(unsigned virtualKey);
// A character typed there: "+" and "=" (the plus key without Shift) zoom in, "-" out.
std::optional<GraphKeyCommand> GraphCommandOfCharacter(wchar_t character);

// One wheel notch, as Windows counts a wheel's turn.
constexpr int kGraphWheelNotch = 120;
// How much one step pans (a part of the view) and zooms (the spans' factor for zooming in).
constexpr double kGraphPanStep = 0.1;
constexpr double kGraphZoomStep = 0.8;
