/*
 * Checks the conversion between date-times and day numbers, and the straight line fitted through
 * erase counts to find when a rated count is reached. PointsAt() and WithLimit() build the input,
 * and Estimate() returns the result and rewrites the caller's list with one flag per point. In
 * that list 0 marks a count equal to the one before it, 2 a change the line uses, and 1 a point
 * left out, such as the first reading. The fixture fixes the clock, because the limit by days
 * measures age from the current time.
 */
#include "util/life_span_estimation.h"
#include "util/clock.h"
#include "util/day_number.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using testing::ElementsAre;

ptime At(const char* text)
{
    return time_from_string(text);
}

// The day keeps its full fraction while the date-time is rounded to a whole second, so the two
// members of a point can differ by up to half a second.
std::vector<HistoryTimePoint> PointsAt(const std::vector<double>& days)
{
    std::vector<HistoryTimePoint> points;
    for (const double day : days) {
        points.push_back({day, DateTimeOfDayNumber(day)});
    }
    return points;
}

// The default count and days equal the class's own defaults, so a test that names just the type
// changes nothing else.
CLifeSpanEstimation WithLimit(std::int32_t type, std::uint32_t count = 100, std::int32_t days = 30)
{
    CLifeSpanEstimation estimation;
    estimation.SetLimitType(type);
    estimation.SetLimitCount(count);
    estimation.SetLimitDays(days);
    return estimation;
}

// An empty result has the epoch as its date, not a special value, so IsAvailable() is what tells
// it from a real one. The working is not checked here, since it may still hold a slope and the
// reason for the gap.
void ExpectEmpty(const EstimationResult& result)
{
    EXPECT_EQ(result.slope, 0);
    EXPECT_EQ(result.intercept, 0);
    EXPECT_EQ(result.tecDate, At("2008-01-01 00:00:00"));
    EXPECT_FALSE(result.IsAvailable());
}

class EstimationTest : public testing::Test {
protected:
    void SetUp() override { SetClockForTesting(At("2010-06-01 12:00:00")); }
    void TearDown() override { SetClockForTesting(ptime(boost::posix_time::not_a_date_time)); }

    // 7 is not a flag value and two entries fit few of the histories, so a test can tell a list
    // left alone from one that was rewritten and resized.
    std::vector<std::int32_t> flags_{7, 7};
};

TEST(DayNumber, CountsFractionalDaysSince2008)
{
    EXPECT_EQ(DayNumber(At("2008-01-01 00:00:00")), 0.0);
    // 2008 has 366 days, and four more lead to 5 January, hence 370. The comparison is exact, so
    // the order of these additions matters to the last bit.
    EXPECT_EQ(DayNumber(At("2009-01-05 13:45:12")), 370 + 13 / 24.0 + 45 / 1440.0 + 12 / 86400.0);
    EXPECT_EQ(DayNumber(At("2007-12-31 12:00:00")), -0.5);
    EXPECT_EQ(DayNumber(At("2008-01-01 00:00:01.75")), 1 / 86400.0) << "fraction of a second ignored";
    EXPECT_TRUE(std::isnan(DayNumber(ptime(boost::posix_time::not_a_date_time))));
}

TEST(DayNumber, DateTimeTruncatesRoundsAndCarries)
{
    EXPECT_EQ(DateTimeOfDayNumber(9900), At("2035-02-08 00:00:00"));
    EXPECT_EQ(DateTimeOfDayNumber(-1.5), At("2007-12-30 12:00:00"));
    // Day 1 at 23:59:59.6: the seconds round to 60, which must carry through minutes and hours
    // into 3 January.
    const double almostMidnight = 1 + (23 * 3600 + 59 * 60 + 59.6) / 86400;
    EXPECT_EQ(DateTimeOfDayNumber(almostMidnight), At("2008-01-03 00:00:00")) << "60 seconds carry";
    const double halfSecond = (10 * 3600 + 20 * 60 + 30.4) / 86400;
    EXPECT_EQ(DateTimeOfDayNumber(halfSecond), At("2008-01-01 10:20:30"));
    // Most times of day have no exact fraction in a double, so the way back has to round to the
    // second; cutting off could lose one.
    for (const ptime& t : {At("2009-01-05 13:45:12"), At("2031-11-30 23:59:59"), At("1999-03-04 05:06:07")}) {
        EXPECT_EQ(DateTimeOfDayNumber(DayNumber(t)), t) << t;
    }
}

TEST(DayNumber, OutsideTheCalendarIsNotADateTime)
{
    // 1e7 days are about 27,000 years, finite but outside the library's calendar of 1400 to 9999.
    // NaN and the infinities have no integer value, so they must be caught before any conversion
    // to one.
    for (const double day : {1e7, -1e7, 1e300, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_TRUE(DateTimeOfDayNumber(day).is_not_a_date_time()) << day;
    }
    EXPECT_FALSE(DateTimeOfDayNumber(DayNumber(At("9999-12-30 23:59:59"))).is_special());
    EXPECT_FALSE(DateTimeOfDayNumber(DayNumber(At("1400-01-02 00:00:00"))).is_special());
}

TEST(Estimation, DefaultsAreTheNewestHundredChanges)
{
    const CLifeSpanEstimation estimation;
    EXPECT_EQ(estimation.LimitType(), kLimitNewestChanges);
    EXPECT_EQ(estimation.LimitCount(), 100u);
    EXPECT_EQ(estimation.LimitDays(), 30);
}

TEST_F(EstimationTest, FitsTheChangesAndSolvesForTheRatedCount)
{
    // The first reading has no earlier count to differ from, so the line runs through (10,110),
    // (20,120) and (30,130). It reaches 10000 at day 9900, which is 2035-02-08.
    const EstimationResult result =
        WithLimit(kLimitAllData).Estimate(PointsAt({0, 10, 20, 30}), {100, 110, 120, 130}, 10000, flags_);
    EXPECT_THAT(flags_, ElementsAre(1, 2, 2, 2));
    EXPECT_DOUBLE_EQ(result.slope, 1);
    EXPECT_DOUBLE_EQ(result.intercept, 100);
    EXPECT_EQ(result.tecDate, At("2035-02-08 00:00:00"));
    EXPECT_TRUE(result.IsAvailable());
}

TEST_F(EstimationTest, NoPointsOrUnequalListsLeaveTheFlags)
{
    ExpectEmpty(WithLimit(kLimitAllData).Estimate({}, {}, 10000, flags_));
    ExpectEmpty(WithLimit(kLimitAllData).Estimate(PointsAt({0, 10, 20, 30}), {1, 2, 3}, 10000, flags_));
    // Both calls return before the flags are touched, unlike a history that is merely too short.
    EXPECT_THAT(flags_, ElementsAre(7, 7));
}

TEST_F(EstimationTest, FewerThanFourPointsUseNone)
{
    // Here the list is rewritten to one flag per point, but even the changed counts get 1 because
    // three points are too few.
    ExpectEmpty(WithLimit(kLimitAllData).Estimate(PointsAt({0, 10, 20}), {100, 110, 120}, 10000, flags_));
    EXPECT_THAT(flags_, ElementsAre(1, 1, 1));
}

TEST_F(EstimationTest, UnchangedCountsAreFlaggedAndSkipped)
{
    const EstimationResult result = WithLimit(kLimitAllData)
                                        .Estimate(PointsAt({0, 1, 2, 3, 4, 5}), {100, 100, 110, 110, 120, 130},
                                                  10000, flags_);
    // The mean is (11/3, 120) and the deviation sums are 30 and 14/3, which gives the slope 90/14.
    EXPECT_THAT(flags_, ElementsAre(1, 0, 2, 0, 2, 2));
    // Through (2,110), (4,120), (5,130).
    EXPECT_DOUBLE_EQ(result.slope, 90.0 / 14);
    EXPECT_TRUE(result.IsAvailable());
}

TEST_F(EstimationTest, NewestChangesLimitCountsUsedPoints)
{
    const auto points = PointsAt({0, 1, 2, 3, 4, 5});
    const std::vector<std::uint32_t> counts{100, 110, 120, 130, 140, 150};
    // Two changes are flagged as used, yet a line needs three, so flags of 2 do not imply a
    // result.
    ExpectEmpty(WithLimit(kLimitNewestChanges, 2).Estimate(points, counts, 10000, flags_));
    EXPECT_THAT(flags_, ElementsAre(1, 1, 1, 1, 2, 2));
    const EstimationResult three = WithLimit(kLimitNewestChanges, 3).Estimate(points, counts, 10000, flags_);
    EXPECT_THAT(flags_, ElementsAre(1, 1, 1, 2, 2, 2));
    EXPECT_DOUBLE_EQ(three.slope, 10);
    EXPECT_DOUBLE_EQ(three.intercept, 100);
}

// Exactly thirty days old at any time of day, and one second younger. Around day number 1024
// (2010-Oct-21) the two day numbers round their fractions differently.
TEST_F(EstimationTest, LastDaysLimitHoldsAtEveryTimeOfDay)
{
    const CLifeSpanEstimation lastDays = WithLimit(kLimitLastDays, 100, 30);
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        // Midnight here is day 1039 and the limit falls at day 1009. They lie on either side of
        // 1024, where the spacing of doubles doubles, so subtracting day numbers could misjudge an
        // age of exactly thirty days.
        const ptime now =
            At("2010-11-05 00:00:00") + boost::posix_time::minutes(minute) + boost::posix_time::seconds(minute % 60);
        SetClockForTesting(now);
        std::vector<HistoryTimePoint> points;
        for (const ptime time : {now - boost::posix_time::hours(24 * 40), now - boost::posix_time::hours(24 * 30),
                                 now - boost::posix_time::hours(24 * 30) + boost::posix_time::seconds(1),
                                 now - boost::posix_time::hours(24 * 10), now - boost::posix_time::hours(24)}) {
            // The point carries the exact time, not one worked back from its day number.
            points.push_back({DayNumber(time), time});
        }
        lastDays.Estimate(points, {1, 2, 3, 4, 5}, 10000, flags_);
        ASSERT_THAT(flags_, ElementsAre(1, 1, 2, 2, 2)) << now;
    }
}

TEST_F(EstimationTest, LastDaysLimitExcludesAChangeExactlyThatOld)
{
    // Now is day 100, so the limit of 30 days falls on day 70, and the change on that day is left
    // out.
    SetClockForTesting(DateTimeOfDayNumber(100));
    const EstimationResult result = WithLimit(kLimitLastDays, 100, 30)
                                        .Estimate(PointsAt({50, 60, 65, 70, 75, 80, 90}),
                                                  {1, 2, 3, 4, 5, 6, 8}, 10000, flags_);
    EXPECT_THAT(flags_, ElementsAre(1, 1, 1, 1, 2, 2, 2));
    // Through (75,5), (80,6), (90,8).
    EXPECT_DOUBLE_EQ(result.slope, 0.2);
    EXPECT_DOUBLE_EQ(result.intercept, -10);
}

TEST_F(EstimationTest, UnknownLimitTypeUsesNothing)
{
    // 3 is none of the limit types. Unchanged counts are still marked 0, so that marking does not
    // depend on the limit.
    ExpectEmpty(WithLimit(3).Estimate(PointsAt({0, 1, 2, 3}), {100, 110, 110, 130}, 10000, flags_));
    EXPECT_THAT(flags_, ElementsAre(1, 1, 0, 1));
}

TEST_F(EstimationTest, RatedCountIsUnsigned)
{
    // 3000000000 does not fit a signed 32-bit integer and would turn negative there. At a million
    // counts a day it is reached on day 3000.
    const EstimationResult result = WithLimit(kLimitAllData)
                                        .Estimate(PointsAt({0, 1, 2, 3}), {0, 1000000, 2000000, 3000000},
                                                  3000000000u, flags_);
    EXPECT_DOUBLE_EQ(result.slope, 1e6);
    EXPECT_EQ(result.tecDate, DayNumberEpoch() + boost::gregorian::days(3000));
}

TEST_F(EstimationTest, FlatDegenerateOrOutOfRangeFitsAreEmpty)
{
    const CLifeSpanEstimation all = WithLimit(kLimitAllData);
    // A zero slope: (1,110), (2,100), (3,110).
    ExpectEmpty(all.Estimate(PointsAt({0, 1, 2, 3}), {100, 110, 100, 110}, 10000, flags_));
    // The flags show that the changes were chosen and that it is the fit that gives nothing.
    EXPECT_THAT(flags_, ElementsAre(1, 2, 2, 2));
    // Every used change at the same time: D is 0, and at a day number that sums with rounding
    // (D a hair off 0) the same.
    ExpectEmpty(all.Estimate(PointsAt({0, 5, 5, 5}), {100, 110, 120, 130}, 10000, flags_));
    const double rounded = 871 + 13 / 24.0 + 7 / 1440.0 + 41 / 86400.0;
    // Six points leave five changes at one moment. A check for D being exactly 0 would miss the
    // rounded sums.
    const std::vector<HistoryTimePoint> oneSecond(6, HistoryTimePoint{rounded, DateTimeOfDayNumber(rounded)});
    ExpectEmpty(all.Estimate(oneSecond, {100, 110, 120, 130, 140, 150}, 10000, flags_));
    EXPECT_THAT(flags_, ElementsAre(1, 2, 2, 2, 2, 2));
    // About eleven million years away.
    ExpectEmpty(all.Estimate(PointsAt({0, 1, 2, 3}), {100, 101, 102, 103}, 4000000000u, flags_));
}

TEST_F(EstimationTest, TecDateInThePastIsStillAResult)
{
    // The line is count = day - 90, so a rated count of 0 is met at day 90, before the first point
    // and long before the fixed clock.
    const EstimationResult result =
        WithLimit(kLimitAllData).Estimate(PointsAt({100, 110, 120, 130}), {10, 20, 30, 40}, 0, flags_);
    EXPECT_DOUBLE_EQ(result.slope, 1);
    EXPECT_EQ(result.tecDate, DateTimeOfDayNumber(90));
}

// Rows of a history at base plus the offsets, and how the estimation judges them.
struct FitCase {
    const char* name;
    double base;
    std::vector<double> offsets;
    std::vector<std::uint32_t> counts;
    std::uint32_t rated;
    bool available;   // a date, with this slope and TEC date
    double slope;     // of the result, or of the working when there is no date
    const char* tec;  // nullptr: not checked
    // Why there is no range; None when there is one.
    RangeGap gap;
    // Independent of available: "rising past it" has both a date and this flag, "flat past the
    // rated count" just the flag.
    bool reached;
};

// Changes a 2^-13 day (about 10.5 seconds) apart are exact in a double at any of these day
// numbers, so the line is known: 8192 counts a day, 9900 counts to go from the mean's count
// minus 1.5 steps.
constexpr double kTick = 1.0 / 8192;

// From (base, 100) the 9900 counts take 9900 / 8192 = 1.2085 days, so the three dates of the
// seconds-apart rows lie one day and 05:00:14 after their base. The short and flat rows also fix
// which reason wins: Reached goes before NoChangeYet, and NoChangeYet before TooFewPoints.
const FitCase kFitCases[] = {
    {"falling counts", 0, {0, 10, 20, 30}, {130, 120, 110, 100}, 10000, false, -1, nullptr, RangeGap::NotRising,
     false},
    {"zero slope", 0, {0, 1, 2, 3}, {100, 110, 100, 110}, 10000, false, 0, nullptr, RangeGap::NotRising, false},
    {"no change at all", 0, {0, 1, 2, 3, 4}, {500, 500, 500, 500, 500}, 10000, false, 0, nullptr,
     RangeGap::NoChangeYet, false},
    {"three readings that change", 0, {0, 1, 2}, {1, 2, 3}, 10000, false, 0, nullptr, RangeGap::TooFewPoints, false},
    {"three readings that do not", 0, {0, 1, 2}, {4, 4, 4}, 10000, false, 0, nullptr, RangeGap::NoChangeYet, false},
    {"two changes", 0, {0, 1, 2, 3}, {1, 1, 2, 3}, 10000, false, 0, nullptr, RangeGap::TooFewPoints, false},
    {"seconds apart near day 0", 0, {-kTick, 0, kTick, 2 * kTick, 3 * kTick}, {99, 100, 101, 102, 103}, 10000, true,
     8192, "2008-01-02 05:00:14", RangeGap::None, false},
    {"seconds apart near day 7000", 7000, {-kTick, 0, kTick, 2 * kTick, 3 * kTick}, {99, 100, 101, 102, 103}, 10000,
     true, 8192, "2027-03-03 05:00:14", RangeGap::None, false},
    {"seconds apart near day 46000", 46000, {-kTick, 0, kTick, 2 * kTick, 3 * kTick}, {99, 100, 101, 102, 103},
     10000, true, 8192, "2133-12-12 05:00:14", RangeGap::None, false},
    {"days apart near day 46000", 46000, {0, 1, 2, 3}, {100, 110, 120, 130}, 10000, true, 10, "2136-08-27 00:00:00",
     RangeGap::None, false},
    {"flat past the rated count", 0, {0, 1, 2, 3}, {25500, 25500, 25500, 25500}, 10000, false, 0, nullptr,
     RangeGap::Reached, true},
    {"one reading past it", 0, {0}, {10001}, 10000, false, 0, nullptr, RangeGap::Reached, true},
    {"rising past it", 0, {0, 10, 20, 30}, {9980, 9990, 10000, 10010}, 10000, true, 1, "2008-01-21 00:00:00",
     RangeGap::Reached, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds just the parameter, because testing::Test already comes in through
// EstimationTest and must not be inherited twice.
class EstimationFit : public EstimationTest, public testing::WithParamInterface<FitCase> {};

TEST_P(EstimationFit, GivesADateOnlyWhereTheLineReachesTheRatedCount)
{
    const FitCase& c = GetParam();
    std::vector<double> days;
    for (const double offset : c.offsets) {
        days.push_back(c.base + offset);
    }
    const EstimationResult result = WithLimit(kLimitAllData).Estimate(PointsAt(days), c.counts, c.rated, flags_);
    EXPECT_EQ(result.working.gap, c.gap);
    EXPECT_EQ(result.reached, c.reached);
    if (c.available) {
        EXPECT_DOUBLE_EQ(result.slope, c.slope);
        EXPECT_TRUE(result.IsAvailable());
    } else {
        ExpectEmpty(result);
        // The result's slope is 0 without a date, but the working keeps the fitted one, for
        // example -1 for falling counts.
        EXPECT_DOUBLE_EQ(result.working.slope, c.slope);
    }
    if (c.tec != nullptr) {
        EXPECT_EQ(result.tecDate, At(c.tec));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, so two case names must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, EstimationFit, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values other than EOF, and char may be signed.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// Worked by hand: changes (1,110), (2,118), (3,131), (4,140), (5,148) have the mean (3, 129.4),
// deviation sums Sxx 10, Sxy 98 and Syy 967.2, so the slope is 9.8, the residual sum 967.2 -
// 9.8 x 98 = 6.8, the slope's standard error sqrt(6.8 / 3 / 10) = 0.47610 and R-squared 1 -
// 6.8 / 967.2 = 0.99297. The line reaches 10000 at day 3 + 9870.6 / 9.8 = 1010.204; at the slope
// plus and minus its error at 963.540 and 1061.634.
TEST_F(EstimationTest, TheRangeComesFromTheSlopesStandardError)
{
    const EstimationResult result = WithLimit(kLimitAllData)
                                        .Estimate(PointsAt({0, 1, 2, 3, 4, 5}), {100, 110, 118, 131, 140, 148},
                                                  10000, flags_);
    const EstimationWorking& working = result.working;
    // The first reading (0,100) is not a change, so five of the six points count and the first day
    // is 1.
    EXPECT_EQ(working.points, 5u);
    EXPECT_EQ(working.firstDay, 1);
    EXPECT_EQ(working.lastDay, 5);
    EXPECT_DOUBLE_EQ(working.meanDay, 3);
    EXPECT_DOUBLE_EQ(working.meanCount, 129.4);
    EXPECT_DOUBLE_EQ(result.slope, 9.8);
    EXPECT_NEAR(result.intercept, 100, 1e-12);
    EXPECT_NEAR(working.slopeError, 0.4760952285695233, 1e-12);
    ASSERT_TRUE(working.hasRSquared);
    EXPECT_NEAR(working.rSquared, 0.9929693961952026, 1e-12);
    EXPECT_EQ(result.tecDate, At("2010-10-07 04:53:53"));
    EXPECT_EQ(working.gap, RangeGap::None);
    // The line turns about the mean point, so the steeper slope 9.8 + 0.476 gives the earliest
    // date and the flatter one the latest.
    EXPECT_EQ(working.earliest, At("2010-08-21 12:57:32"));
    EXPECT_EQ(working.latest, At("2010-11-27 15:12:33"));
}

// Counts that jump up and down about a slight rise: the slope less its error falls, and that
// line never reaches the rated count.
TEST_F(EstimationTest, ASlowerLineThatNeverReachesLeavesTheRangeOpen)
{
    const EstimationResult result = WithLimit(kLimitAllData)
                                        .Estimate(PointsAt({0, 1, 2, 3, 4, 5}), {100, 150, 100, 151, 100, 152},
                                                  10000, flags_);
    // The changes (1,150), (2,100), (3,151), (4,100), (5,152) have Sxy 4 and Sxx 10. The residual
    // sum 3121.6 makes the slope's error about 10.2, so the slower line has a slope near -9.8.
    EXPECT_DOUBLE_EQ(result.slope, 0.4);
    EXPECT_GT(result.working.slopeError, result.slope);
    EXPECT_EQ(result.working.gap, RangeGap::None);
    EXPECT_LT(result.working.earliest, result.tecDate);
    // An open end is told by positive infinity while the gap stays None, so code that prints the
    // range has to check for it.
    EXPECT_TRUE(result.working.latest.is_pos_infinity());
}

}  // namespace
