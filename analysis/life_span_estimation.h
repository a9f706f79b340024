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

struct EstimationResult {
    double slope = 0;      // erase counts per day
    double intercept = 0;  // erase count of the line at day number 0
    boost::posix_time::ptime tecDate = DayNumberEpoch();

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
    // three changes are used, when the fit is flat or degenerate, or when its date leaves the
    // calendar; flags untouched when there are no points or the lists differ in length.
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
