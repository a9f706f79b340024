// The erase count graph over years of history: side by side in one run, building (and under
// Windows painting) one paint's operations for 1,000,000 changed points against 1,000, with the
// markers checked against every point's marker drawn in order, as the graph drew them before.
//   graph_bench [POINTS]   (default 1000000)
#include "analysis/erase_count_graph.h"
#include "analysis/erase_count_graph_markers.h"
#include "tests/analysis/graph_marker_reference.h"
#include "tests/analysis/graph_test_support.h"
#include "util/life_span_estimation.h"

#ifdef _WIN32
#include "monitor/erase_count_graph_win.h"
#include "util/scoped_handle_win.h"

#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The drive window's graph control: a plot of 520 x 208 pixels.
constexpr GraphRect kClient{0, 0, 560, 270};
constexpr double kMinimumSeconds = 0.3;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Seconds per run: the best of three rounds, each long enough to be timed.
double PerRun(const std::function<void()>& run)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        int runs = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        do {
            run();
            ++runs;
            elapsed = Seconds(Clock::now() - start);
        } while (elapsed < kMinimumSeconds);
        best = std::min(best, elapsed / runs);
    }
    return best;
}

// Every row a change, as a drive written hard at every poll of three minutes, with the flags the
// estimation gives (the newest 100 changes used).
EraseCountGraphInput ChangedHistory(std::size_t points)
{
    EraseCountGraphInput input;
    input.drive = 0;
    std::vector<HistoryTimePoint> times;
    for (std::size_t k = 0; k < points; ++k) {
        const double day = 400 + static_cast<double>(k) * 180 / 86400;
        input.days.push_back(day);
        times.push_back({day, boost::posix_time::ptime()});
        input.averages.push_back(static_cast<std::uint32_t>(10 + k));
        input.maxima.push_back(static_cast<std::uint32_t>(25 + k + k / 7));
    }
    input.now = input.days.back() + 0.04;
    const CLifeSpanEstimation estimation;
    input.average.estimation = estimation.Estimate(times, input.averages, 100000000, input.average.flags);
    input.maximum.estimation = estimation.Estimate(times, input.maxima, 100000000, input.maximum.flags);
    return input;
}

// The operations with the markers as the graph drew them before: every point's, in order.
GraphOperations WithEveryMarker(const GraphOperations& ops, const EraseCountGraphInput& input, const GraphPixelMap& map)
{
    GraphOperations old;
    std::size_t at = 0;
    for (; at < ops.size(); ++at) {
        const auto* line = std::get_if<LineOperation>(&ops[at]);
        const auto* rect = std::get_if<RectangleOperation>(&ops[at]);
        if (rect != nullptr && rect->outline == Rgb(128, 128, 128)) {
            break;  // the legend follows the markers
        }
        const bool marker = line != nullptr && line->style == GraphPenStyle::Solid &&
                            (line->colour == Rgb(0, 255, 0) || line->colour == Rgb(150, 255, 150) ||
                             line->colour == Rgb(255, 0, 0) || line->colour == Rgb(255, 150, 150));
        if (!marker) {
            old.push_back(ops[at]);
        }
    }
    for (std::size_t i = 0; i < input.days.size(); ++i) {
        for (const MarkerLines& m : ReferenceMarkersOf(input, map, i)) {
            old.push_back(m.first);
            old.push_back(m.second);
        }
    }
    old.insert(old.end(), ops.begin() + static_cast<std::ptrdiff_t>(at), ops.end());
    return old;
}

std::vector<LineOperation> MarkerLinesOf(const GraphOperations& ops)
{
    std::vector<LineOperation> lines;
    for (const GraphOperation& op : ops) {
        if (const auto* rect = std::get_if<RectangleOperation>(&op); rect && rect->outline == Rgb(128, 128, 128)) {
            break;
        }
        if (const auto* line = std::get_if<LineOperation>(&op);
            line && line->style == GraphPenStyle::Solid &&
            (line->colour == Rgb(0, 255, 0) || line->colour == Rgb(150, 255, 150) || line->colour == Rgb(255, 0, 0) ||
             line->colour == Rgb(255, 150, 150))) {
            lines.push_back(*line);
        }
    }
    return lines;
}

#ifdef _WIN32
// A bitmap of the control's size to paint into, as the control's DC would be.
class Canvas {
public:
    Canvas() : dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kClient.right;
        info.bmiHeader.biHeight = -kClient.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
        selection_.emplace(dc_.Get(), bitmap_.Get());
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_.Get(); }
    std::vector<unsigned char> Pixels() const
    {
        GdiFlush();
        const auto* p = static_cast<const unsigned char*>(bits_);
        return std::vector<unsigned char>(p, p + kClient.right * kClient.bottom * 4);
    }

private:
    // In this order, so that the bitmap is put out of the DC before either goes.
    ScopedMemoryDc dc_;
    ScopedGdiObject<HBITMAP> bitmap_;
    std::optional<ScopedSelection> selection_;
    void* bits_ = nullptr;
};
#endif

struct Figures {
    double build = 0;       // seconds per paint's operations
    double paint = 0;       // the same with the painting (Windows only)
    std::size_t operations = 0;
    std::size_t oldOperations = 0;
    bool identical = false;
    double index = 0;       // seconds to index the history, once per history
};

Figures Measure(std::size_t points, const GraphView* view)
{
    Figures f;
    EraseCountGraphInput input = ChangedHistory(points);
    const auto indexStart = Clock::now();
    input.markers = std::make_shared<const GraphMarkerIndex>(input);
    f.index = Seconds(Clock::now() - indexStart);
    CEraseCountGraph graph;
    const FixedTextMeasure fixed;
    graph.Paint(input, kClient, fixed);  // fits the view
    if (view != nullptr) {
        graph.SetView(*view);
    }
    GraphOperations ops;
    f.build = PerRun([&] { ops = graph.Paint(input, kClient, fixed); });
    f.operations = ops.size();
    const GraphPixelMap map{graph.Plot(), graph.View()};
    std::size_t markers = 0;
    f.identical = MarkerLinesOf(ops) == ReferenceVisibleMarkers(input, map, &markers);
    f.oldOperations = ops.size() - MarkerLinesOf(ops).size() + 2 * markers;
#ifdef _WIN32
    Canvas canvas;
    const GraphFonts fonts(kBaseDpi);
    const GdiTextMeasure measure(canvas.Dc(), fonts);
    f.paint = PerRun([&] { PaintGraphOperations(canvas.Dc(), graph.Paint(input, kClient, measure), fonts); });
    // The pixels of every point's marker drawn in order against the kept ones.
    const GraphOperations real = graph.Paint(input, kClient, measure);
    const GraphPixelMap realMap{graph.Plot(), graph.View()};  // the plot as the real fonts laid it out
    PaintGraphOperations(canvas.Dc(), real, fonts);
    const std::vector<unsigned char> now = canvas.Pixels();
    PaintGraphOperations(canvas.Dc(), WithEveryMarker(real, input, realMap), fonts);
    f.identical = f.identical && canvas.Pixels() == now;
#else
    (void)WithEveryMarker;
#endif
    return f;
}

void Row(const char* what, std::size_t points, const Figures& f)
{
    std::printf("%-34s %9zu points: build %9.1f us", what, points, f.build * 1e6);
#ifdef _WIN32
    std::printf(", build+paint %9.1f us", f.paint * 1e6);
#endif
    std::printf(", %7zu operations (before: %8zu), index %.3f s, picture %s\n", f.operations, f.oldOperations, f.index,
                f.identical ? "identical" : "DIFFERS");
}

bool Ratio(const char* what, double large, double small)
{
    const bool met = large <= 3 * small;
    std::printf("%-60s ratio %7.3f  target <= 3x  %s\n", what, large / small, met ? "met" : "MISSED");
    return met;
}

}  // namespace

namespace {

int Run(std::size_t points)
{
    const std::size_t few = 1000;
    const Figures small = Measure(few, nullptr);
    const Figures large = Measure(points, nullptr);
    Row("fitted view", few, small);
    Row("fitted view", points, large);
    // A pan and zoom into the middle of the long history, where its points lie 18 to a pixel.
    const GraphView zoomed{400 + static_cast<double>(points) * 180 / 86400 / 2, 40, 0, 2000000};
    const Figures zoomedSmall = Measure(few, &zoomed);
    const Figures zoomedLarge = Measure(points, &zoomed);
    Row("zoomed view", few, zoomedSmall);
    Row("zoomed view", points, zoomedLarge);
    bool met = Ratio("building, fitted view, long against short history", large.build, small.build);
#ifdef _WIN32
    met = Ratio("building and painting, fitted view, long against short history", large.paint, small.paint) && met;
#endif
    const bool identical = small.identical && large.identical && zoomedSmall.identical && zoomedLarge.identical;
    std::printf("picture identical to every point's marker drawn in order: %s\n", identical ? "yes" : "NO");
    return met && identical ? 0 : 1;
}

}  // namespace

// The programs link with -municode: the Windows entry is wmain.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    return Run(argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 1000000);
}
#else
int main(int argc, char** argv)
{
    return Run(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000);
}
#endif
