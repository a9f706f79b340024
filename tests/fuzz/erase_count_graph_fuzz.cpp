// The erase count graph over any history, estimate, view, control size and mouse moves: painting
// never crashes, never hangs, and every coordinate stays within reach of the control.
#include "analysis/erase_count_graph.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Deals the fuzz input out front to back as plain values. It only points into the caller's buffer,
// which must outlive it.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    T Take()
    {
        // Zeroed first because a short tail fills only part of the value: with 3 bytes left, a
        // double gets those 3 and five zero bytes, and at the end it is 0. The copied length is
        // capped, so at_ never passes size_ and the subtraction cannot wrap.
        T value{};
        const std::size_t n = sizeof value < size_ - at_ ? sizeof value : size_ - at_;
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    bool Empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class FixedMeasure : public GraphTextMeasure {
public:
    GraphSize Measure(GraphFont font, const std::string& text) const override
    {
        // Seven pixels per byte, so "abc" is 21 wide; without a real font the layout depends on
        // the input alone.
        return GraphSize{7 * static_cast<int>(text.size()), FontSpecOf(font).height};
    }
};

// Far-off coordinates are pinned at 2^24 pixels; anything beyond means an unchecked conversion.
constexpr long long kReach = (1LL << 24) + (1LL << 17);

void Check(const GraphPoint& p)
{
    if (std::llabs(p.x) > kReach || std::llabs(p.y) > kReach) {
        std::abort();
    }
}

void CheckAll(const GraphOperations& operations, const GraphRect& client)
{
    std::size_t lines = 0;
    for (const GraphOperation& operation : operations) {
        if (const auto* line = std::get_if<LineOperation>(&operation)) {
            Check(line->from);
            Check(line->to);
            ++lines;
        } else if (const auto* text = std::get_if<TextOperation>(&operation)) {
            Check(text->at);
        }
    }
    // Grid lines are at least 20 and 35 pixels apart; markers are two lines per point; the rest
    // (present time, fitted and range lines, legend) fit in the 16.
    const std::size_t bound = static_cast<std::size_t>(client.Width() / 35 + client.Height() / 20) + 16 + 2 * 2 * 64;
    // A 700 by 400 client allows 20 + 20 + 16 + 256 = 312 lines, so a grid whose step collapses is
    // caught here.
    if (lines > bound) {
        std::abort();
    }
}

// The order of the takes is the input format: moving one changes what every saved input means.
// Doubles are raw bits, so NaN and infinities occur.
EraseCountGraphInput Input(Bytes& bytes)
{
    EraseCountGraphInput input;
    input.drive = bytes.Take<std::int8_t>();
    input.now = bytes.Take<double>();
    input.useMax = bytes.Take<std::uint8_t>() & 1;
    input.capacity = bytes.Take<std::uint64_t>();
    input.hasRemainingLife = bytes.Take<std::uint8_t>() & 1;
    input.remainingLife = bytes.Take<std::uint32_t>();
    for (GraphSeries* series : {&input.average, &input.maximum}) {
        series->estimation.slope = bytes.Take<double>();
        series->estimation.intercept = bytes.Take<double>();
        series->estimation.reached = bytes.Take<std::uint8_t>() & 1;
        EstimationWorking& working = series->estimation.working;
        working.gap = static_cast<RangeGap>(bytes.Take<std::uint8_t>() % 6);
        working.slope = bytes.Take<double>();
        working.slopeError = bytes.Take<double>();
        working.meanDay = bytes.Take<double>();
        working.meanCount = bytes.Take<double>();
    }
    // At most 63 points, which keeps the markers within the 64 per series that CheckAll allows.
    const int points = bytes.Take<std::uint8_t>() % 64;
    for (int i = 0; i < points; ++i) {
        // The five vectors grow together and stay equally long; the days come in any order.
        input.days.push_back(bytes.Take<double>());
        input.averages.push_back(bytes.Take<std::uint32_t>());
        input.maxima.push_back(bytes.Take<std::uint32_t>());
        // The remainder keeps the sign, so flags run from -2 to 2.
        input.average.flags.push_back(bytes.Take<std::int8_t>() % 3);
        input.maximum.flags.push_back(bytes.Take<std::int8_t>() % 3);
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    // Braces evaluate left to right, so the width is read first; either side may be 0.
    const GraphRect client{0, 0, bytes.Take<std::uint16_t>() % 2048, bytes.Take<std::uint16_t>() % 2048};
    const EraseCountGraphInput input = Input(bytes);
    CEraseCountGraph graph;
    const FixedMeasure measure;
    // Otherwise the first Paint meets a graph that has had no LayOut or SetView call.
    if (bytes.Take<std::uint8_t>() & 1) {
        graph.LayOut(client);
        graph.SetView(GraphView{bytes.Take<double>(), bytes.Take<double>(), bytes.Take<double>(), bytes.Take<double>()});
    }
    CheckAll(graph.Paint(input, client, measure), client);
    // Each round consumes up to five bytes, so the loop ends with the input.
    while (!bytes.Empty()) {
        const std::uint8_t kind = bytes.Take<std::uint8_t>();
        const int x = bytes.Take<std::int16_t>();
        const int y = bytes.Take<std::int16_t>();
        // The low two bits choose the event and higher ones its details: 20 is a press of button 5
        // % 3 = 2 with the last flag set.
        if (kind % 4 == 0) {
            graph.ButtonDown(static_cast<GraphButton>((kind >> 2) % 3), x, y, (kind >> 4) & 1);
        } else {
            graph.MouseMove(x, y, kind & 1, kind & 2);
        }
        // Painting after every event stops the run at the one that broke the view.
        CheckAll(graph.Paint(input, client, measure), client);
    }
    return 0;
}
