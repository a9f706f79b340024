/*
 * Makes graph tests repeatable and their failures readable. FixedTextMeasure stands in for real
 * fonts when the graph is painted, OfKind picks one type out of the resulting operations, and the
 * comparison and stream operators let gtest compare those and print them. The free functions are
 * inline or templates, so several test programs' sources can include them.
 */
#pragma once
// Helpers of the erase count graph tests: a text measure with fixed character widths, picking
// operations of one kind, and readable failure output.
#include "analysis/erase_count_graph.h"

#include <ostream>
#include <string>
#include <vector>

// Every character of a font is as wide as this (at 96 DPI, and in proportion at others); a line
// is as high as the font.
class FixedTextMeasure : public GraphTextMeasure {
public:
    explicit FixedTextMeasure(int dpi = kBaseDpi) : dpi_(dpi) {}

    static int CharacterWidth(GraphFont font)
    {
        switch (font) {
        case GraphFont::Label:
            return 7;
        case GraphFont::Date:
            return 6;
        case GraphFont::TEC:
            return 12;
        case GraphFont::Rate:
        default:
            return 10;
        }
    }
    // One character's width is scaled first and then multiplied by the length, so the total stays
    // an exact multiple whatever the DPI. At 96 DPI the label "100" measures 3 * 7 = 21 pixels
    // wide.
    GraphSize Measure(GraphFont font, const std::string& text) const override
    {
        return GraphSize{GraphScale(dpi_).Of(CharacterWidth(font)) * static_cast<int>(text.size()),
                         FontSpecOf(font, dpi_).height};
    }

private:
    int dpi_;
};

// Copies the matching operations in their drawing order; get_if gives null for the other
// alternatives, which are skipped. The result is empty when none match.
template <class Operation>
std::vector<Operation> OfKind(const GraphOperations& operations)
{
    std::vector<Operation> found;
    for (const GraphOperation& operation : operations) {
        if (const auto* one = std::get_if<Operation>(&operation)) {
            found.push_back(*one);
        }
    }
    return found;
}

inline std::ostream& operator<<(std::ostream& out, const GraphPoint& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

// The closing parenthesis marks right and bottom as lying just outside the rectangle.
inline std::ostream& operator<<(std::ostream& out, const GraphRect& r)
{
    return out << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline std::ostream& operator<<(std::ostream& out, const GraphColour& c)
{
    // A system colour is printed by its index alone, as its red, green and blue do not describe
    // it.
    if (c.IsSystem()) {
        return out << "system colour " << int(c.system);
    }
    return out << "rgb(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

inline std::ostream& operator<<(std::ostream& out, const FillOperation& f)
{
    return out << "fill " << f.rect << " " << f.colour;
}

// Direction counts: the same line with from and to exchanged is not equal.
inline bool operator==(const LineOperation& a, const LineOperation& b)
{
    return a.from == b.from && a.to == b.to && a.colour == b.colour && a.style == b.style && a.width == b.width;
}

inline std::ostream& operator<<(std::ostream& out, const LineOperation& l)
{
    return out << "line " << l.from << "-" << l.to << " " << l.colour
               << (l.style == GraphPenStyle::Dotted ? " dotted" : " solid") << " width " << l.width;
}

inline bool operator==(const TextOperation& a, const TextOperation& b)
{
    return a.at == b.at && a.text == b.text && a.font == b.font && a.align == b.align && a.colour == b.colour;
}

inline std::ostream& operator<<(std::ostream& out, const TextOperation& t)
{
    return out << "text \"" << t.text << "\" at " << t.at << " font " << static_cast<int>(t.font) << " align "
               << static_cast<int>(t.align) << " " << t.colour;
}

// The fill colour is compared only for filled rectangles, so two unfilled ones are equal whatever
// their fill holds.
inline bool operator==(const RectangleOperation& a, const RectangleOperation& b)
{
    return a.rect == b.rect && a.outline == b.outline && a.filled == b.filled && (!a.filled || a.fill == b.fill) &&
           a.width == b.width;
}

inline std::ostream& operator<<(std::ostream& out, const RectangleOperation& r)
{
    out << "rectangle " << r.rect << " outline " << r.outline << " width " << r.width;
    if (r.filled) {
        out << " fill " << r.fill;
    }
    return out;
}

// A client of 440 x 362 pixels gives a plot of 400 x 300 at (36, 27).
inline GraphRect StandardClient()
{
    // The plot then ends at (436, 327), leaving margins of 4 pixels on the right and 35 below.
    return GraphRect{0, 0, 440, 362};
}
