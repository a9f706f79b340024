#pragma once
// What the erase count graph draws, as a list of operations in device pixels that a painter of
// any toolkit carries out in order. Text background is always transparent.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A colour the system holds for a part of the screen; the painter looks it up when it paints.
enum class GraphSystemColour : std::uint8_t {
    None,        // red, green and blue as given
    ButtonFace,  // the face of buttons and dialogs, behind the plot
    ButtonText,  // text on ButtonFace
    Window,      // the background of a window's content: the plot
    WindowText,  // text and lines on Window
    Highlight,   // selected items
    HighlightText,  // text on Highlight
    GrayText,    // text of disabled items
    HotLight,    // hyperlinks
};

struct GraphColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // The system's colour in place of red, green and blue.
    GraphSystemColour system = GraphSystemColour::None;

    bool IsSystem() const { return system != GraphSystemColour::None; }

    friend bool operator==(const GraphColour& a, const GraphColour& b)
    {
        return a.system == b.system &&
               (a.IsSystem() || (a.red == b.red && a.green == b.green && a.blue == b.blue));
    }
    friend bool operator!=(const GraphColour& a, const GraphColour& b) { return !(a == b); }
};

constexpr GraphColour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return GraphColour{red, green, blue, GraphSystemColour::None};
}

constexpr GraphColour SystemColour(GraphSystemColour system)
{
    return GraphColour{0, 0, 0, system};
}

struct GraphPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GraphPoint& a, const GraphPoint& b) { return a.x == b.x && a.y == b.y; }
};

// Right and bottom are outside the rectangle.
struct GraphRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const GraphRect& a, const GraphRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

struct GraphSize {
    int width = 0;
    int height = 0;
};

enum class GraphFont { Label, Date, TEC, Rate };

// How a font is made: the painter creates the four once.
struct GraphFontSpec {
    int height;
    int weight;
    int escapement;  // tenths of a degree, counter-clockwise
    bool underline;
    bool ansiCharacterSet;  // otherwise the default character set
    bool proofQuality;      // otherwise the default quality
    const char* face;
};

// The font at the given DPI (analysis/graph_scale.h): its height grows with it.
GraphFontSpec FontSpecOf(GraphFont font, int dpi = 96);

enum class GraphPenStyle { Solid, Dotted };

// Where the text's reference point lies on it.
enum class GraphTextAlign { LeftTop, RightTop, RightBaseline };

// A rectangle filled without outline.
struct FillOperation {
    GraphRect rect;
    GraphColour colour;
};

// A rectangle outlined with a solid pen (width pixels, inside the rectangle), filled or hollow.
struct RectangleOperation {
    GraphRect rect;
    GraphColour outline;
    bool filled = false;
    GraphColour fill;
    int width = 1;
};

// A line width pixels thick; the end point itself is not drawn.
struct LineOperation {
    GraphPoint from;
    GraphPoint to;
    GraphColour colour;
    GraphPenStyle style = GraphPenStyle::Solid;
    int width = 1;
};

// One line of text.
struct TextOperation {
    GraphPoint at;
    std::string text;
    GraphFont font = GraphFont::Label;
    GraphTextAlign align = GraphTextAlign::LeftTop;
    GraphColour colour;
};

using GraphOperation = std::variant<FillOperation, RectangleOperation, LineOperation, TextOperation>;
using GraphOperations = std::vector<GraphOperation>;

// The size a single line of text takes in one of the graph's fonts.
class GraphTextMeasure {
public:
    virtual ~GraphTextMeasure() = default;
    virtual GraphSize Measure(GraphFont font, const std::string& text) const = 0;
};
