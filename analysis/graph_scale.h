#pragma once
// The graph is laid out in pixels of a 96-DPI screen; on a screen of more dots per inch every
// length grows with the DPI, so that the graph keeps its size to the eye.
#include <algorithm>

constexpr int kBaseDpi = 96;

class GraphScale {
public:
    // A DPI outside what screens have (0 where the system gave none) counts as 96.
    explicit GraphScale(int dpi = kBaseDpi) : dpi_(kMinimumDpi <= dpi && dpi <= kMaximumDpi ? dpi : kBaseDpi) {}

    int Dpi() const { return dpi_; }
    // A length of 96-DPI pixels at this DPI, rounded to the nearest pixel (halves away from 0).
    int Of(int pixels) const
    {
        const int magnitude = ((pixels < 0 ? -pixels : pixels) * dpi_ + kBaseDpi / 2) / kBaseDpi;
        return pixels < 0 ? -magnitude : magnitude;
    }
    double Of(double pixels) const { return pixels * dpi_ / kBaseDpi; }
    // Pens are a whole multiple of one pixel thick, so that their dots and ends stay even.
    int LineWidth() const { return std::max(1, dpi_ / kBaseDpi); }

private:
    static constexpr int kMinimumDpi = 48;
    static constexpr int kMaximumDpi = 960;
    int dpi_;
};
