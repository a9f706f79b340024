#include "util/life_span_estimation.h"

#include "util/clock.h"
#include "util/double_precision.h"

#include <cstddef>

namespace {

// A fit needs this many points, and at least one more reading to tell the first change.
constexpr std::size_t kMinimumPoints = 4;
constexpr double kMinimumUsedChanges = 3;

struct Sums {
    double count = 0;
    double x = 0;
    double y = 0;
    double xx = 0;
    double xy = 0;
    double lowestX = 0;
    double highestX = 0;

    void Add(double px, double py)
    {
        lowestX = count == 0 || px < lowestX ? px : lowestX;
        highestX = count == 0 || px > highestX ? px : highestX;
        // Every sum stored at each step: x87 code would otherwise carry them in 80 bits through
        // the loop, and both builds would fit different lines to the same rows.
        count += 1;
        x = InDoublePrecision(x + px);
        y = InDoublePrecision(y + py);
        xx = InDoublePrecision(xx + InDoublePrecision(px * px));
        xy = InDoublePrecision(xy + InDoublePrecision(px * py));
    }

    // Points all at one day number make D zero; rounded sums of such points need not, and would
    // give a line through noise.
    bool AllAtOneDay() const { return lowestX == highestX; }
};

// Whether the change at point is younger than limitDays days. Whole seconds are compared: the day
// numbers of two times exactly that far apart can differ by a hair less, and a change exactly
// that old is not used, whatever its time of day.
bool IsWithinLastDays(const HistoryTimePoint& point, const boost::posix_time::ptime& now, double nowDay,
                      double limitDays)
{
    if (point.time.is_special() || now.is_special()) {
        return nowDay - point.dayNumber < limitDays;
    }
    return static_cast<double>((now - point.time).total_seconds()) < limitDays * 86400;
}

}  // namespace

CLifeSpanEstimation::~CLifeSpanEstimation() = default;

EstimationResult CLifeSpanEstimation::Estimate(const std::vector<HistoryTimePoint>& timePoints,
                                               const std::vector<std::uint32_t>& eraseCounts,
                                               std::uint32_t ratedEraseCount,
                                               std::vector<std::int32_t>& flags) const
{
    const std::size_t n = timePoints.size();
    if (n == 0 || eraseCounts.size() != n) {
        return EstimationResult();
    }
    flags.assign(n, kPointNotUsed);
    if (n < kMinimumPoints) {
        return EstimationResult();
    }
    const boost::posix_time::ptime nowTime = LocalNow();
    const double now = DayNumber(nowTime);
    const double limitCount = limitCount_;
    const double limitDays = limitDays_;

    // From the newest point back: each used point is the first reading of a new erase count, so
    // long stretches without writes do not flatten the line.
    Sums sums;
    for (std::size_t k = n - 1; k >= 1; --k) {
        const std::uint32_t y = eraseCounts[k];
        if (y == eraseCounts[k - 1]) {
            flags[k] = kPointUnchanged;
            continue;
        }
        const double x = timePoints[k].dayNumber;
        const bool used = (limitType_ == kLimitAllData) ||
                          (limitType_ == kLimitNewestChanges && sums.count < limitCount) ||
                          (limitType_ == kLimitLastDays && IsWithinLastDays(timePoints[k], nowTime, now, limitDays));
        if (used) {
            sums.Add(x, y);
            flags[k] = kPointUsed;
        }
    }
    if (sums.count < kMinimumUsedChanges) {
        return EstimationResult();
    }

    const auto dp = InDoublePrecision;
    const double d = dp(dp(sums.count * sums.xx) - dp(sums.x * sums.x));
    if (d == 0 || sums.AllAtOneDay()) {
        return EstimationResult();
    }
    const double slope = dp(dp(dp(sums.count * sums.xy) - dp(sums.x * sums.y)) / d);
    const double intercept = dp(dp(dp(sums.xx * sums.y) - dp(sums.x * sums.xy)) / d);
    if (slope == 0) {
        return EstimationResult();
    }
    const boost::posix_time::ptime tec = DateTimeOfDayNumber(dp(dp(ratedEraseCount - intercept) / slope));
    if (tec.is_special()) {
        return EstimationResult();
    }
    return EstimationResult{slope, intercept, tec};
}
