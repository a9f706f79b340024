#pragma once
// Least-squares fit of a drive's erase count history and the moment the line reaches the rated
// erase count: the expected T.E.C. date.
#include "util/day_number.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <vector>

// One logged reading: its day number and its date-time.
struct HistoryTimePoint {
    double dayNumber = 0;
    boost::posix_time::ptime time;
};

// Why an estimation gives no likely range of dates.
enum class RangeGap {
    None,          // the range is there
    TooFewPoints,  // fewer than three changes to fit, or all at one moment
    NoChangeYet,   // the counts have not changed
    NotRising,     // the fitted line is flat or falls: it reaches no rated count
    BeyondDates,   // the line reaches the rated count beyond the dates a date-time holds
    Reached,       // the drive is at or past its rated count already
};

// What a fit rests on, so that a user can check it: the changes used, how fast the line rises and
// how closely it follows them, and the dates at which the line reaches the rated count at its
// slope plus and minus the slope's standard error (both lines through the points' mean).
struct EstimationWorking {
    std::uint32_t points = 0;  // changes used
    double firstDay = 0;       // day numbers of the oldest and the newest change used
    double lastDay = 0;
    bool fitted = false;       // a line was fitted: three changes or more, not all at one moment
    double meanDay = 0;        // the fitted line passes through (meanDay, meanCount)
    double meanCount = 0;
    double slope = 0;          // of the fitted line, counts per day, whatever its sign
    double slopeError = 0;     // standard error of the slope, counts per day
    bool hasRSquared = false;  // the counts used differ, so that their spread has a share
    double rSquared = 0;       // the share of the counts' spread that the line explains
    RangeGap gap = RangeGap::TooFewPoints;
    boost::posix_time::ptime earliest;  // the range, when gap is None; latest is pos_infin
    boost::posix_time::ptime latest;    // when the slower line never reaches the rated count

    double SpanDays() const { return lastDay - firstDay; }
};

struct EstimationResult {
    double slope = 0;      // erase counts per day
    double intercept = 0;  // erase count of the line at day number 0
    boost::posix_time::ptime tecDate = DayNumberEpoch();
    // The newest reading is at or past the rated count: consumers say so instead of a date.
    bool reached = false;
    EstimationWorking working;

    // The empty result carries the epoch date; consumers show it as "unavailable".
    bool IsAvailable() const { return tecDate.date() != DayNumberEpoch().date(); }
};

// How the estimation used a history point.
constexpr std::int32_t kPointUnchanged = 0;  // same erase count as the point before
constexpr std::int32_t kPointNotUsed = 1;
constexpr std::int32_t kPointUsed = 2;

// Which changes take part in the fit.
constexpr std::int32_t kLimitAllData = 0;
constexpr std::int32_t kLimitNewestChanges = 1;  // the newest limit count changes
constexpr std::int32_t kLimitLastDays = 2;       // the changes of the last limit days days
constexpr std::uint32_t kDefaultLimitCount = 100;
constexpr std::int32_t kDefaultLimitDays = 30;

class CLifeSpanEstimation {
public:
    virtual ~CLifeSpanEstimation();

    // Fits the changes among the points (newest first, as far as the limit allows) and rewrites
    // flags with one entry per point. Reads the present local time. Empty result when fewer than
    // three changes are used, when the fitted line is flat, falls or is degenerate, or when its
    // date leaves the calendar; flags untouched when there are no points or the lists differ in
    // length. The working is filled as far as the points allow, also for an empty result. The
    // time points come oldest first, as the history keeps them.
    EstimationResult Estimate(const std::vector<HistoryTimePoint>& timePoints,
                              const std::vector<std::uint32_t>& eraseCounts, std::uint32_t ratedEraseCount,
                              std::vector<std::int32_t>& flags) const;

    std::int32_t LimitType() const { return limitType_; }
    std::uint32_t LimitCount() const { return limitCount_; }
    std::int32_t LimitDays() const { return limitDays_; }
    void SetLimitType(std::int32_t value) { limitType_ = value; }
    void SetLimitCount(std::uint32_t value) { limitCount_ = value; }
    void SetLimitDays(std::int32_t value) { limitDays_ = value; }

private:
    std::int32_t limitType_ = kLimitNewestChanges;
    std::uint32_t limitCount_ = kDefaultLimitCount;
    std::int32_t limitDays_ = kDefaultLimitDays;
};
