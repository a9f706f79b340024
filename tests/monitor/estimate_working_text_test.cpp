// The working of an estimate as the report writes it and as the graph's heading tips it, in
// both languages: the range, the points and their span, the rate and how well the line fits.
#include "monitor/estimate_working_text.h"
#include "util/clock.h"
#include "util/day_number.h"
#include "util/life_span_estimation.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using testing::HasSubstr;
using testing::StartsWith;

// Fits short series of daily counts with the real estimator and compares the resulting text, as CR
// LF report lines and as a tip with bare line feeds, against text worked out by hand. Fit builds
// the result, Lines or EstimateWorkingTip turns it into text, and the fixture pins the clock
// around both. The rate's volume is the slope times this capacity in decimal gigabytes: 9.8 counts
// a day times 64.02GB gives 627.4GB. Basis, capacity and language are passed in, so one result can
// be checked in several forms.
constexpr std::uint64_t kCapacity = 64023257088ull;

class EstimateWorkingText : public testing::Test {
protected:
    // The moment is pinned before any fit, so that nothing which asks the clock depends on the day
    // the tests run. TearDown replaces it with not_a_date_time, so the pinned moment does not
    // outlast the test.
    void SetUp() override { SetClockForTesting(time_from_string("2010-06-01 12:00:00")); }
    void TearDown() override { SetClockForTesting(ptime(boost::posix_time::not_a_date_time)); }

    // Each day number becomes a point holding both the number and its date, and counts must have
    // one entry per day. The limit is set to all data before Estimate, so no reading is left out
    // for its age. The flags that Estimate takes are dropped, as only the result matters here.
    static EstimationResult Fit(const std::vector<double>& days, const std::vector<std::uint32_t>& counts,
                                std::uint32_t rated = 10000)
    {
        std::vector<HistoryTimePoint> points;
        for (const double day : days) {
            points.push_back({day, DateTimeOfDayNumber(day)});
        }
        CLifeSpanEstimation estimation;
        estimation.SetLimitType(kLimitAllData);
        std::vector<std::int32_t> flags;
        return estimation.Estimate(points, counts, rated, flags);
    }

    // The hand-worked series of the estimation's tests: slope 9.8, error 0.476, R-squared 0.993,
    // 2010-10-07, likely from August to November 2010.
    static EstimationResult Worked() { return Fit({0, 1, 2, 3, 4, 5}, {100, 110, 118, 131, 140, 148}); }

    static std::string Lines(const EstimationResult& result, LifeSpanBasis basis = LifeSpanBasis::EraseCount,
                             std::uint64_t capacity = kCapacity)
    {
        std::ostringstream out;
        WriteEstimateWorkingLines(result, basis, capacity, out);
        return out.str();
    }
};

TEST_F(EstimateWorkingText, ReportLinesOfAFit)
{
    // Six readings give five points, since the first has no change before it. From day 1 to day 5
    // the mean is 129.4 and the slope 98 / 10 = 9.8, so the line starts at 100 and reaches 10000
    // after about 1010 days. One standard error either way, slopes of 10.28 and 9.32, gives about
    // days 963 and 1062, in August and November 2010.
    EXPECT_EQ(Lines(Worked()), "T.E.C. Likely Range:         2010/08 to 2010/11\r\n"
                               "T.E.C. Fitted To:            5 points over 4.0 days\r\n"
                               "T.E.C. Rate:                 9.80 counts/day (627.4GB/day)\r\n"
                               "T.E.C. Fit Quality:          R-squared 0.993, slope standard error 0.48 "
                               "counts/day\r\n");
    // A capacity of 0 drops the whole bracket; the expected CR LF straight after the unit proves
    // that no "(0.0GB/day)" is left.
    EXPECT_THAT(Lines(Worked(), LifeSpanBasis::EraseCount, 0), HasSubstr("Rate:                 9.80 counts/day\r\n"))
        << "no volume without a capacity";
}

TEST_F(EstimateWorkingText, TipOfAFitInBothLanguages)
{
    EXPECT_EQ(EstimateWorkingTip(Worked(), LifeSpanBasis::EraseCount, kCapacity, UiLanguage::kEnglish),
              L"TEC: 2010/10/07, likely 2010/08 to 2010/11\n"
              L"Fitted to 5 points over 4.0 days\n"
              L"Rate: 9.80 counts/day (627.4GB/day)\n"
              L"Fit: R\u00B2 0.993, slope standard error 0.48 counts/day");
    // The Japanese text has its own punctuation and order, not just translated words, so the whole
    // tip is compared.
    EXPECT_EQ(EstimateWorkingTip(Worked(), LifeSpanBasis::EraseCount, kCapacity, UiLanguage::kJapanese),
              L"TEC: 2010/10/07（予想範囲 2010/08～2010/11）\n"
              L"使用した点: 5点（4.0日間）\n"
              L"速度: 9.80回/日（627.4GB/日）\n"
              L"当てはまり: R\u00B2 0.993、傾きの標準誤差 0.48回/日");
}

// Each reason for no range, in the report's range line and the tip's first line.
TEST_F(EstimateWorkingText, WhyThereIsNoRange)
{
    struct GapCase {
        EstimationResult result;
        const char* report;
        const wchar_t* english;
        const wchar_t* japanese;
    };
    // The reasons have an order of precedence. The last series is as flat as the second, but 25500
    // is past the rated 10000, so it counts as already reached and not as unchanged. In the fourth
    // the slope is 1 a day, so four billion counts would take some eleven million years.
    const GapCase cases[] = {
        {Fit({0, 1, 2}, {1, 2, 3}), "none (too few points)", L"TEC: unavailable (no range: too few points)",
         L"TEC: 算出できません（範囲なし: 点が少なすぎます）"},
        {Fit({0, 1, 2, 3}, {7, 7, 7, 7}), "none (no change yet)", L"TEC: unavailable (no range: no change yet)",
         L"TEC: 算出できません（範囲なし: まだ変化がありません）"},
        {Fit({0, 10, 20, 30}, {130, 120, 110, 100}), "none (not rising)", L"TEC: unavailable (no range: not rising)",
         L"TEC: 算出できません（範囲なし: 増えていません）"},
        {Fit({0, 1, 2, 3}, {100, 101, 102, 103}, 4000000000u), "none (beyond the year 9999)",
         L"TEC: unavailable (no range: beyond the year 9999)", L"TEC: 算出できません（範囲なし: 9999年より先です）"},
        {Fit({0, 1, 2, 3}, {25500, 25500, 25500, 25500}), "none (already reached)", L"TEC: already reached",
         L"TEC: 到達済み"},
    };
    for (const GapCase& c : cases) {
        EXPECT_THAT(Lines(c.result), StartsWith(std::string("T.E.C. Likely Range:         ") + c.report + "\r\n"));
        const std::wstring english = EstimateWorkingTip(c.result, LifeSpanBasis::EraseCount, 0, UiLanguage::kEnglish);
        // Only the first line is compared, because the lines below differ with each series. If the
        // tip had no line feed, find would give npos and substr the whole text.
        EXPECT_EQ(english.substr(0, english.find(L'\n')), c.english) << c.report;
        const std::wstring japanese =
            EstimateWorkingTip(c.result, LifeSpanBasis::EraseCount, 0, UiLanguage::kJapanese);
        EXPECT_EQ(japanese.substr(0, japanese.find(L'\n')), c.japanese) << c.report;
    }
}

// A falling line shows its rate and fit, though it gives no date; no fit shows neither.
TEST_F(EstimateWorkingText, TheWorkingWithoutADate)
{
    // The first reading is left out again, so 120, 110 and 100 remain, 20 days apart from first to
    // last. They lie exactly on a line, hence R-squared 1 and error 0, and the sign carries
    // through to the volume.
    EXPECT_EQ(Lines(Fit({0, 10, 20, 30}, {130, 120, 110, 100})),
              "T.E.C. Likely Range:         none (not rising)\r\n"
              "T.E.C. Fitted To:            3 points over 20.0 days\r\n"
              "T.E.C. Rate:                 -1.00 counts/day (-64.0GB/day)\r\n"
              "T.E.C. Fit Quality:          R-squared 1.000, slope standard error 0.00 counts/day\r\n");
    // The count first changes on day 2, so the points are days 2 and 3. Their number and span are
    // still written, though two points give neither rate nor fit.
    EXPECT_EQ(Lines(Fit({0, 1, 2, 3}, {1, 1, 2, 3})), "T.E.C. Likely Range:         none (too few points)\r\n"
                                                      "T.E.C. Fitted To:            2 points over 1.0 days\r\n"
                                                      "T.E.C. Rate:                 unavailable\r\n"
                                                      "T.E.C. Fit Quality:          unavailable\r\n");
    // Three readings give 0 points even though the count changed once, and with no points the span
    // is left off.
    EXPECT_EQ(EstimateWorkingTip(Fit({0, 1, 2}, {1, 1, 2}), LifeSpanBasis::EraseCount, 0, UiLanguage::kEnglish),
              L"TEC: unavailable (no range: too few points)\nFitted to 0 points\nRate: unavailable\nFit: unavailable");
}

// Changes seconds apart span minutes; changes hours apart, hours; one change, no span.
TEST_F(EstimateWorkingText, TheSpanInDaysHoursOrMinutes)
{
    // A power of two keeps every day number here exact in a double. One tick is about 10.5
    // seconds, and the four changes lie three ticks apart, 31.6 seconds or 0.53 minutes.
    const double tick = 1.0 / 8192;
    EXPECT_THAT(Lines(Fit({7000 - tick, 7000, 7000 + tick, 7000 + 2 * tick, 7000 + 3 * tick}, {9, 10, 11, 12, 13})),
                HasSubstr("Fitted To:            4 points over 0.5 minutes\r\n"));
    EXPECT_THAT(Lines(Fit({0, 0.25, 0.5, 0.75}, {1, 2, 3, 4})), HasSubstr("Fitted To:            3 points over 12.0 hours\r\n"));
    // Repeated counts add no points, and the single one takes the singular word.
    EXPECT_THAT(Lines(Fit({0, 1, 1, 1}, {1, 2, 2, 2})), HasSubstr("Fitted To:            1 point\r\n"));
}

// The life used is fitted in hundredths of a percent and shown in percent, without a volume.
TEST_F(EstimateWorkingText, LifeUsedInPercentPerDay)
{
    // The last four values have a slope of 10250 / 500 = 20.5 hundredths a day, which is 0.205%.
    // The standard error of 1.32 hundredths becomes 0.013%. Lines passes the real capacity by
    // default, so the missing volume comes from the basis alone.
    const EstimationResult result = Fit({0, 10, 20, 30, 40}, {9000, 9200, 9400, 9650, 9800});
    const std::string lines = Lines(result, LifeSpanBasis::LifeUsed);
    EXPECT_THAT(lines, HasSubstr("T.E.C. Rate:                 0.205%/day\r\n"));
    EXPECT_THAT(lines, HasSubstr("slope standard error 0.013%/day\r\n"));
    EXPECT_THAT(EstimateWorkingTip(result, LifeSpanBasis::LifeUsed, kCapacity, UiLanguage::kJapanese),
                HasSubstr(L"速度: 0.205%/日\n"));
}

// The slower line of jumpy counts never reaches the rated count: the range has no end.
TEST_F(EstimateWorkingText, AnOpenRange)
{
    // The slope is only 0.4 with a standard error of about 10.2. The slower line therefore falls
    // and has no date, while the faster one, about 10.6 a day, reaches 10000 in July 2010. The
    // fitted line itself still gives a date, in 2075.
    const EstimationResult result = Fit({0, 1, 2, 3, 4, 5}, {100, 150, 100, 151, 100, 152});
    EXPECT_THAT(Lines(result), StartsWith("T.E.C. Likely Range:         2010/07 or later\r\n"));
    EXPECT_THAT(EstimateWorkingTip(result, LifeSpanBasis::EraseCount, 0, UiLanguage::kEnglish),
                StartsWith(L"TEC: 2075/07/24, likely 2010/07 or later\n"));
    EXPECT_THAT(EstimateWorkingTip(result, LifeSpanBasis::EraseCount, 0, UiLanguage::kJapanese),
                StartsWith(L"TEC: 2075/07/24（予想範囲 2010/07以降）\n"));
}

// The heading's tip follows the series the TEC text follows.
TEST_F(EstimateWorkingText, TheHeadingTipOfTheShownSeries)
{
    EraseCountGraphInput input;
    input.average.estimation = Worked();
    input.capacity = kCapacity;
    EXPECT_THAT(GraphHeadingTip(input, UiLanguage::kEnglish), StartsWith(L"TEC: 2010/10/07, likely"));
    // Only the average series was given a result, so switching must turn the tip to one without a
    // fit; a tip that ignored the flag would keep the date.
    input.useMax = true;
    EXPECT_THAT(GraphHeadingTip(input, UiLanguage::kEnglish), StartsWith(L"TEC: unavailable (no range: too few"));
}

}  // namespace
