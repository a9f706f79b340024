#include "util/life_span_estimation.h"

#include "util/clock.h"
#include "util/double_precision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

namespace {

// A fit needs this many points, and at least one more reading to tell the first change.
constexpr std::size_t kMinimumPoints = 4;
constexpr std::size_t kMinimumUsedChanges = 3;

const auto dp = InDoublePrecision;

// The count and the plain sums of the used points, and where they lie in the history: what
// the means need.
struct Sums {
    std::size_t count = 0;
    double x = 0;
    double y = 0;
    std::size_t oldest = 0;  // indexes of the oldest and the newest used point
    std::size_t newest = 0;

    void Add(std::size_t k, double px, double py)
    {
        newest = count == 0 ? k : newest;
        oldest = k;  // the walk goes from the newest point back
        // Every sum stored at each step: x87 code would otherwise carry them in 80 bits through
        // the loop, and both builds would fit different lines to the same rows.
        count += 1;
        x = dp(x + px);
        y = dp(y + py);
    }
};

// Sums of products of deviations from the means. Taken around the mean day rather than day 0,
// so that changes minutes apart at day numbers in the thousands keep their differences: a sum
// of squared day numbers holds none of them.
struct CentredSums {
    double xx = 0;
    double xy = 0;
    double yy = 0;

    void Add(double dx, double dy)
    {
        xx = dp(xx + dp(dx * dx));
        xy = dp(xy + dp(dx * dy));
        yy = dp(yy + dp(dy * dy));
    }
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

bool AllEqual(const std::vector<std::uint32_t>& counts)
{
    return std::adjacent_find(counts.begin(), counts.end(), std::not_equal_to<>()) == counts.end();
}

// The day number at which a line of slope through the mean reaches rated; +infinity when it
// never does.
double DayReaching(const EstimationWorking& working, double rated, double slope)
{
    if (!(slope > 0)) {
        return HUGE_VAL;
    }
    return dp(working.meanDay + dp(dp(rated - working.meanCount) / slope));
}

// The dates of the lines at the slope plus and minus its standard error, the earlier first.
void SetRange(EstimationWorking& working, double rated)
{
    const double one = DayReaching(working, rated, dp(working.slope + working.slopeError));
    const double other = DayReaching(working, rated, dp(working.slope - working.slopeError));
    const boost::posix_time::ptime earliest = DateTimeOfDayNumber(std::min(one, other));
    if (earliest.is_special()) {
        working.gap = RangeGap::BeyondDates;
        return;
    }
    const boost::posix_time::ptime latest = DateTimeOfDayNumber(std::max(one, other));
    working.earliest = earliest;
    working.latest = latest.is_special() ? boost::posix_time::ptime(boost::posix_time::pos_infin) : latest;
    working.gap = RangeGap::None;
}

// The fitted line through the used points, its spread and how well it follows them.
void Fit(const std::vector<HistoryTimePoint>& timePoints, const std::vector<std::uint32_t>& eraseCounts,
         const std::vector<std::int32_t>& flags, const Sums& sums, EstimationWorking& working)
{
    const double count = static_cast<double>(sums.count);
    working.meanDay = dp(sums.x / count);
    working.meanCount = dp(sums.y / count);
    // Points all at one day number give no line, though a mean that rounded can leave their
    // deviations a hair off 0.
    bool spread = false;
    const double firstX = timePoints[sums.newest].dayNumber;
    const auto add = [&](std::size_t k, CentredSums& to) {
        if (flags[k] == kPointUsed) {
            const double x = timePoints[k].dayNumber;
            spread |= x != firstX;
            to.Add(dp(x - working.meanDay), dp(eraseCounts[k] - working.meanCount));
        }
    };
    // Even and odd points in sums of their own, added at the end: two chains of additions run
    // side by side where one would wait for each sum before the next.
    CentredSums even;
    CentredSums odd;
    std::size_t k = sums.oldest;
    for (; k < sums.newest; k += 2) {
        add(k, even);
        add(k + 1, odd);
    }
    if (k == sums.newest) {
        add(k, even);
    }
    const CentredSums centred{dp(even.xx + odd.xx), dp(even.xy + odd.xy), dp(even.yy + odd.yy)};
    if (!spread || !(centred.xx > 0)) {
        working.gap = RangeGap::TooFewPoints;
        return;
    }
    working.fitted = true;
    working.slope = dp(centred.xy / centred.xx);
    // What the line leaves unexplained, never below 0 however the sums rounded.
    const double residual = std::max(0.0, dp(centred.yy - dp(working.slope * centred.xy)));
    working.slopeError = dp(std::sqrt(dp(dp(residual / (count - 2)) / centred.xx)));
    working.hasRSquared = centred.yy > 0;
    working.rSquared = working.hasRSquared ? std::max(0.0, dp(1 - dp(residual / centred.yy))) : 0;
    if (working.slope == 0 && !working.hasRSquared) {
        working.gap = RangeGap::NoChangeYet;
    } else if (!(working.slope > 0)) {
        working.gap = RangeGap::NotRising;
    }
}

// The reached flag and its gap, which no other reason outranks.
EstimationResult Finished(EstimationResult result)
{
    if (result.reached) {
        result.working.gap = RangeGap::Reached;
    }
    return result;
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
    // The newest reading is the drive's count now: rows are logged whenever it changes.
    EstimationResult empty;
    empty.reached = eraseCounts.back() >= ratedEraseCount;
    EstimationWorking& working = empty.working;
    if (n < kMinimumPoints) {
        working.gap = AllEqual(eraseCounts) ? RangeGap::NoChangeYet : RangeGap::TooFewPoints;
        return Finished(empty);
    }
    const boost::posix_time::ptime nowTime = LocalNow();
    const double now = DayNumber(nowTime);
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
                          (limitType_ == kLimitNewestChanges && sums.count < limitCount_) ||
                          (limitType_ == kLimitLastDays && IsWithinLastDays(timePoints[k], nowTime, now, limitDays));
        if (used) {
            sums.Add(k, x, y);
            flags[k] = kPointUsed;
        }
    }
    working.points = static_cast<std::uint32_t>(sums.count);
    if (sums.count > 0) {
        working.firstDay = timePoints[sums.oldest].dayNumber;
        working.lastDay = timePoints[sums.newest].dayNumber;
    }
    if (sums.count < kMinimumUsedChanges) {
        // No change used may still be changes outside the limit.
        working.gap = sums.count == 0 && AllEqual(eraseCounts) ? RangeGap::NoChangeYet : RangeGap::TooFewPoints;
        return Finished(empty);
    }
    Fit(timePoints, eraseCounts, flags, sums, working);
    if (!working.fitted || !(working.slope > 0)) {
        return Finished(empty);
    }
    // Solved from the mean, where the line is known best; the same day as from its intercept.
    const double rated = ratedEraseCount;
    const boost::posix_time::ptime tec = DateTimeOfDayNumber(DayReaching(working, rated, working.slope));
    if (tec.is_special()) {
        working.gap = RangeGap::BeyondDates;
        return Finished(empty);
    }
    SetRange(working, rated);
    EstimationResult result{working.slope, dp(working.meanCount - dp(working.slope * working.meanDay)), tec,
                            empty.reached, working};
    return Finished(result);
}
