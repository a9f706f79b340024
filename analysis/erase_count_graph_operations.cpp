// The erase count graph as drawing operations: what goes where, in which colour and font. The
// painting itself (GDI) is the drive window's.
#include "analysis/erase_count_graph.h"
#include "analysis/erase_count_graph_markers.h"
#include "analysis/graph_palette.h"
#include "analysis/graph_label_layout.h"
#include "analysis/tec_date_text.h"
#include "util/day_number.h"
#include "util/double_precision.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

namespace {


// Lengths in pixels at 96 DPI, scaled to the control's DPI where they are used.
constexpr int kUsedMarkerSize = 7;
constexpr int kOtherMarkerSize = 5;
constexpr int kLegendMarkerSize = 5;
constexpr int kLegendOffset = 5;
constexpr int kLegendWidth = 124;
constexpr int kLegendHeight = 28;
constexpr int kLegendMarkerInset = 6;
constexpr int kLegendTextOffset = 10;
constexpr int kLegendRow = 12;
constexpr int kPresentArrow = 10;
constexpr int kPresentLabelRise = 15;
constexpr int kPresentBoxPadding = 2;
constexpr int kValueLabelDrop = 6;
constexpr int kValueLabelGap = 2;
constexpr int kDateLabelShift = 4;
constexpr int kTecFrameMargin = 10;
constexpr int kRateRise = 2;

std::string DateLabel(double day)
{
    const boost::posix_time::ptime time = DateTimeOfDayNumber(std::floor(day));
    return time.is_special() ? std::string() : boost::gregorian::to_iso_extended_string(time.date());
}

// "12%" for a life used of 1200 hundredths.
std::string ValueLabel(double value, bool lifeUsed)
{
    return lifeUsed ? std::to_string(std::llround(value / 100)) + "%" : std::to_string(std::llround(value));
}

// " (0.25%/day)": how fast the life is used.
std::string LifeUsedRateText(const GraphSeries& series)
{
    double perDay = series.estimation.slope / 100;
    if (!std::isfinite(perDay) || std::fabs(perDay) < 0.005) {
        perDay = 0;
    }
    std::ostringstream text;
    text << " (" << std::fixed << std::setprecision(2) << perDay << "%/day)";
    return text.str();
}

std::string RateText(const EraseCountGraphInput& input, const GraphSeries& series)
{
    if (input.lifeUsed) {
        return LifeUsedRateText(series);
    }
    const double gigabytes = static_cast<double>(input.capacity) / 1000 / 1000 / 1000;
    double perDay = series.estimation.slope * gigabytes;
    if (!std::isfinite(perDay) || std::fabs(perDay) < 0.05) {
        perDay = 0;  // no "-0.0"
    }
    std::ostringstream text;
    text << " (" << std::fixed << std::setprecision(1) << perDay << "GB/day";
    if (input.hasRemainingLife) {
        text << ", " << input.remainingLife << "%";
    }
    text << ")";
    return text.str();
}

// The TEC text's two parts: "TEC: " and the date, then the write volume (or the life used per
// day) of the series the estimate follows.
std::pair<std::string, std::string> TecTexts(const EraseCountGraphInput& input)
{
    const GraphSeries& series = input.useMax ? input.maximum : input.average;
    return {"TEC: " + TecDateText(series.estimation), RateText(input, series)};
}

// A horizontal grid line and its value's label.
struct ValueRow {
    int row;
    std::string label;
};

// One paint's operations over the plot and view of the graph.
class GraphDrawing {
public:
    GraphDrawing(GraphOperations& operations, const GraphRect& plot, const GraphView& view,
                 const GraphTextMeasure& measure, const GraphScale& scale, const GraphPalette& palette)
        : ops_(operations), plot_(plot), view_(view), measure_(measure), scale_(scale), palette_(palette)
    {
    }

    void Background(const GraphRect& client)
    {
        ops_.push_back(FillOperation{client, palette_.background});
        ops_.push_back(RectangleOperation{plot_, palette_.plot, true, palette_.plot, scale_.LineWidth()});
    }

    // lifeUsed: the values are hundredths of a percent, labelled in percent.
    std::vector<ValueRow> ValueRows(bool lifeUsed) const;
    // The room the widest value label needs left of the plot.
    int ValueLabelRoom(const std::vector<ValueRow>& rows) const;
    void HorizontalGrid(const std::vector<ValueRow>& rows);
    void VerticalGrid();
    void PresentTime(double now);
    void DateLabels(const GraphRect& client);
    void EstimateLine(const EstimationResult& estimation, GraphColour colour);
    // The maximum's line, then the average's; a family with one series draws the average's.
    void EstimateLines(const EraseCountGraphInput& input)
    {
        if (!input.lifeUsed) {
            EstimateLine(input.maximum.estimation, palette_.maximumLine);
        }
        EstimateLine(input.average.estimation, palette_.averageLine);
    }
    // The likely range's two lines, in the colour of the fitted line the TEC text follows.
    void RangeLines(const EraseCountGraphInput& input)
    {
        if (input.useMax && !input.lifeUsed) {
            RangeLines(input.maximum, palette_.maximumLine);
        } else {
            RangeLines(input.average, palette_.averageLine);
        }
    }
    void RangeLines(const GraphSeries& series, GraphColour colour);
    void Points(const EraseCountGraphInput& input);
    void Legend(bool lifeUsed);
    void TecText(const EraseCountGraphInput& input, const GraphRect& client);

private:
    // The plot as it is now: its left edge moves once the value labels are measured.
    GraphPixelMap Map() const { return GraphPixelMap{plot_, view_}; }
    int X(double day) const { return Map().X(day); }
    int Y(double value) const { return Map().Y(value); }
    GraphPoint At(double day, double value) const { return GraphPoint{X(day), Y(value)}; }

    void Line(GraphPoint from, GraphPoint to, GraphColour colour, GraphPenStyle style = GraphPenStyle::Solid)
    {
        ops_.push_back(LineOperation{from, to, colour, style, scale_.LineWidth()});
    }
    // Filled boxes take the plot's colour.
    void Box(const GraphRect& rect, GraphColour outline, bool filled)
    {
        ops_.push_back(RectangleOperation{rect, outline, filled, filled ? palette_.plot : GraphColour{},
                                          scale_.LineWidth()});
    }
    void Text(GraphPoint at, std::string text, GraphFont font, GraphTextAlign align)
    {
        Text(at, std::move(text), font, align, palette_.label);
    }
    void Text(GraphPoint at, std::string text, GraphFont font, GraphTextAlign align, GraphColour colour)
    {
        ops_.push_back(TextOperation{at, std::move(text), font, align, colour});
    }
    void Marker(GraphPoint at, int size, GraphColour colour, GraphMarkerShape shape);
    void PointMarker(const VisibleMarker& marker, bool oneSeries);
    void SlopedLine(double s, double c, GraphColour colour, GraphPenStyle style);

    GraphOperations& ops_;
    const GraphRect& plot_;
    const GraphView& view_;
    const GraphTextMeasure& measure_;
    const GraphScale& scale_;
    const GraphPalette& palette_;
    // The date labels the vertical grid asks for, drawn once the present time's box is known.
    std::vector<TextOperation> dates_;
    std::optional<GraphRect> presentBox_;
};

// Grid lines lie a whole step of pixels apart within the plot's extent of pixels, so there are
// never more of them than the extent has room for: also where an origin so far out that a step
// no longer moves a position would go on drawing one line after another.
int GridLineRoom(double pixelStep, int extent)
{
    if (!std::isfinite(pixelStep) || !(pixelStep > 0) || extent < 0) {
        return 0;
    }
    return static_cast<int>(std::min(static_cast<double>(extent), std::floor(extent / pixelStep))) + 1;
}

// A grid position that rounds to a pixel of the plot's extent: within half a pixel of it.
constexpr double kHalfPixel = 0.5;

// The whole steps that bring a first grid position outside the plot's extent into it, moving
// towards it: an origin far from day or count 0 can round its grid's start many steps off.
double StepsIntoPlot(double start, double pixelStep, int extent, bool rising)
{
    if (!std::isfinite(start) || !std::isfinite(pixelStep) || !(pixelStep > 0)) {
        return 0;
    }
    if (rising && start < -kHalfPixel) {
        return std::ceil((-kHalfPixel - start) / pixelStep);
    }
    if (!rising && start >= extent + kHalfPixel) {
        return std::floor((start - extent - kHalfPixel) / pixelStep) + 1;
    }
    return 0;
}

// From the bottom up, every value step. Each position is stored before its test, so that the
// i686 build finds the rows the native build finds.
std::vector<ValueRow> GraphDrawing::ValueRows(bool lifeUsed) const
{
    std::vector<ValueRow> rows;
    const double height = plot_.Height();
    const double pixelsPerHundred = 100 / view_.ySpan * height;
    const int hundreds = HundredsStep(pixelsPerHundred, scale_);
    const double step = 100.0 * hundreds;
    if (hundreds == 0) {
        return rows;
    }
    const double pixelStep = InDoublePrecision(hundreds * pixelsPerHundred);
    double value = std::ceil(view_.yOrigin / step) * step;
    double d = InDoublePrecision(height - (value - view_.yOrigin) / view_.ySpan * height);
    const double skipped = StepsIntoPlot(d, pixelStep, plot_.Height(), false);
    if (skipped > 0) {
        d = InDoublePrecision(d - skipped * pixelStep);
        value += skipped * step;
    }
    const int room = GridLineRoom(pixelStep, plot_.Height());
    for (int lines = 0; d >= 0 && lines < room; d = InDoublePrecision(d - pixelStep), value += step, ++lines) {
        if (d < height + kHalfPixel) {
            rows.push_back(ValueRow{plot_.top + RoundPixel(d), ValueLabel(value, lifeUsed)});
        }
    }
    return rows;
}

int GraphDrawing::ValueLabelRoom(const std::vector<ValueRow>& rows) const
{
    int widest = 0;
    for (const ValueRow& row : rows) {
        widest = std::max(widest, measure_.Measure(GraphFont::Label, row.label).width);
    }
    return widest + scale_.Of(kValueLabelGap);
}

// Each row labelled to the left of the plot.
void GraphDrawing::HorizontalGrid(const std::vector<ValueRow>& rows)
{
    for (const ValueRow& row : rows) {
        Line({plot_.left, row.row}, {plot_.right, row.row}, palette_.grid, GraphPenStyle::Dotted);
        Text({plot_.left, row.row + scale_.Of(kValueLabelDrop)}, row.label, GraphFont::Label,
             GraphTextAlign::RightBaseline);
    }
}

// From left to right, every day step, each dated below the plot, stored like the value steps.
void GraphDrawing::VerticalGrid()
{
    const double width = plot_.Width();
    const double pixelsPerDay = width / view_.xSpan;
    const int days = DayStep(pixelsPerDay, scale_);
    if (days == 0) {
        return;
    }
    const double pixelStep = InDoublePrecision(days * pixelsPerDay);
    const double base = std::floor(view_.xOrigin / days) * days;
    double day = base + days;
    double f = InDoublePrecision(InDoublePrecision((base - view_.xOrigin) / view_.xSpan * width) + pixelStep);
    const double skipped = StepsIntoPlot(f, pixelStep, plot_.Width(), true);
    if (skipped > 0) {
        f = InDoublePrecision(f + skipped * pixelStep);
        day += skipped * days;
    }
    const int room = GridLineRoom(pixelStep, plot_.Width());
    for (int lines = 0; f <= width && lines < room; f = InDoublePrecision(f + pixelStep), day += days, ++lines) {
        if (f < -kHalfPixel) {
            continue;
        }
        const int column = plot_.left + RoundPixel(f);
        Line({column, plot_.top}, {column, plot_.bottom}, palette_.grid, GraphPenStyle::Dotted);
        dates_.push_back(TextOperation{{column - scale_.Of(kDateLabelShift), plot_.bottom}, DateLabel(day),
                                       GraphFont::Date, GraphTextAlign::RightTop, palette_.label});
    }
}

// A slanted date that would leave the control, or cover the present time's box or the date
// drawn before it, is left out: the grid line still shows the step.
void GraphDrawing::DateLabels(const GraphRect& client)
{
    const int escapement = FontSpecOf(GraphFont::Date, scale_.Dpi()).escapement;
    std::optional<GraphQuad> previous;
    for (TextOperation& date : dates_) {
        const GraphQuad outline = RightTopTextQuad(date.at, measure_.Measure(GraphFont::Date, date.text), escapement);
        if (!Inside(outline, client) || (presentBox_ && Overlap(outline, QuadOf(*presentBox_))) ||
            (previous && Overlap(outline, *previous))) {
            continue;
        }
        previous = outline;
        ops_.push_back(std::move(date));
    }
    dates_.clear();
}

// The line, and its label in a box at the end of a short arrow: right of the line where the box
// fits into the plot, else left of it, else none.
void GraphDrawing::PresentTime(double now)
{
    const int x = X(now);
    if (x < plot_.left || x >= plot_.right) {
        return;
    }
    Line({x, plot_.top}, {x, plot_.bottom}, palette_.present, GraphPenStyle::Dotted);
    const std::string label = "now";
    const GraphSize size = measure_.Measure(GraphFont::Label, label);
    const int arrow = scale_.Of(kPresentArrow);
    const int padding = scale_.Of(kPresentBoxPadding);
    const int labelY = plot_.bottom - scale_.Of(kPresentLabelRise);
    int labelX = x + arrow;
    if (labelX + size.width + padding > plot_.right) {
        labelX = x - arrow - size.width;
        if (labelX - padding < plot_.left) {
            return;
        }
    }
    const int arrowEnd = labelX > x ? labelX : labelX + size.width;
    Line({x, plot_.bottom}, {arrowEnd, plot_.bottom - arrow}, palette_.present);
    presentBox_ = GraphRect{labelX - padding, labelY, labelX + size.width + padding, labelY + size.height};
    Box(*presentBox_, palette_.present, true);
    Text({labelX, labelY}, label, GraphFont::Label, GraphTextAlign::LeftTop, palette_.presentText);
}

// The fitted line across the plot, cut where it leaves the plot at the top or the bottom.
void GraphDrawing::EstimateLine(const EstimationResult& estimation, GraphColour colour)
{
    if (estimation.slope == -1 && estimation.intercept == -1) {
        return;
    }
    SlopedLine(estimation.slope, estimation.intercept, colour, GraphPenStyle::Solid);
}

// The lines at the fitted slope plus and minus its standard error, through the points' mean:
// where they reach the rated count is the likely range. None where the estimate has no range.
void GraphDrawing::RangeLines(const GraphSeries& series, GraphColour colour)
{
    const EstimationWorking& working = series.estimation.working;
    if (working.gap != RangeGap::None) {
        return;
    }
    for (const double error : {working.slopeError, -working.slopeError}) {
        const double s = working.slope + error;
        SlopedLine(s, working.meanCount - s * working.meanDay, colour, GraphPenStyle::Dotted);
    }
}

// The line of slope s and intercept c across the plot, cut where it leaves it at the top or the
// bottom; none for a flat line.
void GraphDrawing::SlopedLine(double s, double c, GraphColour colour, GraphPenStyle style)
{
    if (s == 0 || !std::isfinite(s) || !std::isfinite(c)) {
        return;
    }
    const double topValue = view_.yOrigin + view_.ySpan;
    const double xLeft = view_.xOrigin;
    const double xRight = view_.xOrigin + view_.xSpan - view_.xSpan / plot_.Width();  // the last column
    const double vLeft = c + s * xLeft;
    const double vRight = c + s * xRight;
    if ((vLeft > topValue && vRight > topValue) || (vLeft < view_.yOrigin && vRight < view_.yOrigin)) {
        return;
    }
    GraphPoint left = At(xLeft, vLeft);
    GraphPoint right = At(xRight, vRight);
    // A rising line leaves through the top on the right and the bottom on the left; a falling
    // one the other way round.
    if (vRight > topValue) {
        right = At((topValue - c) / s, topValue);
    } else if (vRight < view_.yOrigin) {
        right = At((view_.yOrigin - c) / s, view_.yOrigin);
    }
    if (vLeft < view_.yOrigin) {
        left = At((view_.yOrigin - c) / s, view_.yOrigin);
    } else if (vLeft > topValue) {
        left = At((topValue - c) / s, topValue);
    }
    Line(left, right, colour, style);
}

// Two 1-pixel lines of the shape (analysis/erase_count_graph_markers.h), kept inside the plot;
// nothing when its centre lies outside.
void GraphDrawing::Marker(GraphPoint at, int size, GraphColour colour, GraphMarkerShape shape)
{
    if (!(plot_.left < at.x && at.x < plot_.right && plot_.top < at.y && at.y <= plot_.bottom)) {
        return;
    }
    const auto [first, second] = MarkerStrokes(at, scale_.Of((size - 1) / 2), shape, plot_);
    Line(first.from, first.to, colour);
    Line(second.from, second.to, colour);
}

// The average a plus, the maximum a diagonal cross: the two series differ by shape as well as by
// colour. A family with one series draws the average's alone.
void GraphDrawing::PointMarker(const VisibleMarker& marker, bool oneSeries)
{
    const bool average = marker.series == GraphSeriesId::Average;
    if (!average && oneSeries) {
        return;
    }
    const GraphMarkerShape shape = MarkerShapeOf(marker.series);
    if (marker.flag == kPointUsed) {
        Marker(marker.at, kUsedMarkerSize, average ? palette_.averageUsed : palette_.maximumUsed, shape);
    } else {
        Marker(marker.at, kOtherMarkerSize, average ? palette_.averageOther : palette_.maximumOther, shape);
    }
}

// Per history point the average's marker, then the maximum's; of markers drawn again unchanged
// later, only the later one (see GraphMarkerIndex). An input gathered without its index gets
// one for this paint.
void GraphDrawing::Points(const EraseCountGraphInput& input)
{
    std::unique_ptr<GraphMarkerIndex> own;
    const GraphMarkerIndex* index = input.markers.get();
    if (index == nullptr) {
        own = std::make_unique<GraphMarkerIndex>(input);
        index = own.get();
    }
    for (const VisibleMarker& marker : index->Visible(input, Map())) {
        PointMarker(marker, input.lifeUsed);
    }
}

// One row per series, each with its marker: wide enough for its texts in the font the system
// gives. The two further families have one series (maximum and average are both the life used),
// named once.
void GraphDrawing::Legend(bool lifeUsed)
{
    struct Row {
        const char* text;
        GraphColour colour;
        GraphMarkerShape shape;
    };
    std::vector<Row> rows;
    if (lifeUsed) {
        rows.push_back({":Life Used [%]", palette_.averageUsed, MarkerShapeOf(GraphSeriesId::Average)});
    } else {
        rows.push_back({":Maximum Erase Count", palette_.maximumUsed, MarkerShapeOf(GraphSeriesId::Maximum)});
        rows.push_back({":Average Erase Count", palette_.averageUsed, MarkerShapeOf(GraphSeriesId::Average)});
    }
    const int l = plot_.left + scale_.Of(kLegendOffset);
    const int t = plot_.top + scale_.Of(kLegendOffset);
    const int textLeft = l + scale_.Of(kLegendTextOffset);
    const int row = scale_.Of(kLegendRow);
    int textWidth = 0;
    for (const Row& one : rows) {
        textWidth = std::max(textWidth, measure_.Measure(GraphFont::Label, one.text).width);
    }
    const int right = std::max(l + scale_.Of(kLegendWidth), textLeft + textWidth + scale_.LineWidth());
    const int height = scale_.Of(kLegendHeight - kLegendRow * (2 - static_cast<int>(rows.size())));
    Box({l, t, right, t + height}, palette_.legendOutline, true);
    const int inset = scale_.Of(kLegendMarkerInset);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int rowTop = t + row * static_cast<int>(i);
        Marker({l + inset, rowTop + inset}, kLegendMarkerSize, rows[i].colour, rows[i].shape);
        Text({textLeft, rowTop}, rows[i].text, GraphFont::Label, GraphTextAlign::LeftTop, palette_.legendText);
    }
}

// Centred above the plot: the date in large type, the write volume beside it a little higher,
// framed together.
void GraphDrawing::TecText(const EraseCountGraphInput& input, const GraphRect& client)
{
    const auto [first, second] = TecTexts(input);
    const GraphSize one = measure_.Measure(GraphFont::TEC, first);
    const GraphSize two = measure_.Measure(GraphFont::Rate, second);
    const int frameMargin = scale_.Of(kTecFrameMargin);
    // A control too narrow for the text shows its beginning, with the frame's left edge.
    const int s = std::max(client.left + (client.Width() - one.width - two.width) / 2, client.left + frameMargin);
    const int top = client.top;
    Text({s, top}, first, GraphFont::TEC, GraphTextAlign::LeftTop);
    Text({s + one.width, top + one.height - two.height - scale_.Of(kRateRise)}, second, GraphFont::Rate,
         GraphTextAlign::LeftTop);
    Box({s - frameMargin, top, s + one.width + two.width + frameMargin, top + one.height}, palette_.tecFrame, false);
}

bool HasScale(const GraphView& view, const GraphRect& plot)
{
    return plot.Width() > 0 && plot.Height() > 0 && view.xSpan > 0 && view.ySpan > 0 &&
           std::isfinite(view.xOrigin) && std::isfinite(view.xSpan) && std::isfinite(view.yOrigin) &&
           std::isfinite(view.ySpan);
}

}  // namespace

namespace {

GraphFontSpec FontSpecAt96Dpi(GraphFont font)
{
    switch (font) {
    case GraphFont::Label:
        return {14, 400, 0, false, false, false, "Arial"};
    case GraphFont::Date:
        return {12, 400, 200, true, true, true, "Times New Roman"};
    case GraphFont::TEC:
        return {24, 700, 0, false, true, false, "Times New Roman"};
    case GraphFont::Rate:
    default:
        return {20, 700, 0, false, true, false, "Times New Roman"};
    }
}

}  // namespace

std::string GraphSummaryText(const EraseCountGraphInput& input)
{
    const auto [first, second] = TecTexts(input);
    return first + second;
}

GraphFontSpec FontSpecOf(GraphFont font, int dpi)
{
    GraphFontSpec scaled = FontSpecAt96Dpi(font);
    scaled.height = GraphScale(dpi).Of(scaled.height);
    return scaled;
}

// Before any drive has been fitted there is no scale: only the empty plot, the legend and the
// TEC text are drawn. Lengths follow the DPI of the last SetDpi.
GraphOperations CEraseCountGraph::Paint(const EraseCountGraphInput& input, const GraphRect& client,
                                        const GraphTextMeasure& measure)
{
    LayOut(client);
    FitWhenChanged(input);
    GraphOperations operations;
    GraphDrawing drawing(operations, plot_, view_, measure, scale_, GraphPaletteFor(highContrast_));
    std::vector<ValueRow> rows;
    if (HasScale(view_, plot_)) {
        // Long values widen the left margin rather than run out of the control.
        rows = drawing.ValueRows(input.lifeUsed);
        plot_.left = std::max(plot_.left, client.left + drawing.ValueLabelRoom(rows));
    }
    drawing.Background(client);
    if (HasScale(view_, plot_)) {
        drawing.HorizontalGrid(rows);
        drawing.VerticalGrid();
        drawing.PresentTime(input.now);
        drawing.DateLabels(client);
        drawing.RangeLines(input);
        drawing.EstimateLines(input);
        drawing.Points(input);
    }
    drawing.Legend(input.lifeUsed);
    drawing.TecText(input, client);
    return operations;
}
