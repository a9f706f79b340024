/*
 * Turns a finished estimation into text in two forms: report lines written to a stream, and the
 * tip of the graph's heading in English or Japanese. Both read result.working and branch alike:
 * gap decides whether a range is shown, fitted whether a rate and its quality are. The numbers go
 * through the same helpers, so report and tip show the same digits and differ in their words,
 * which the tip takes from a WorkingWords table. Nothing is kept between calls. GraphHeadingTip
 * picks the series and basis and hands over to EstimateWorkingTip.
 */
#include "monitor/estimate_working_text.h"

#include "analysis/tec_date_text.h"
#include "util/line_end.h"

#include <cmath>
#include <cstddef>
#include <iomanip>
#include <iterator>
#include <sstream>

namespace {

// Labels padded to the report's value column, as the lines before them.
constexpr char kRangeLabel[] = "T.E.C. Likely Range:         ";
constexpr char kFittedLabel[] = "T.E.C. Fitted To:            ";
constexpr char kRateLabel[] = "T.E.C. Rate:                 ";
constexpr char kQualityLabel[] = "T.E.C. Fit Quality:          ";
// Counts the characters before a label's value. The asserts subtract 1 from sizeof for the
// terminating null, so a label edited to another width stops the build instead of shifting its
// value out of the column.
constexpr std::size_t kReportLabelWidth = 29;
static_assert(sizeof kRangeLabel - 1 == kReportLabelWidth);
static_assert(sizeof kFittedLabel - 1 == kReportLabelWidth);
static_assert(sizeof kRateLabel - 1 == kReportLabelWidth);
static_assert(sizeof kQualityLabel - 1 == kReportLabelWidth);

// The words of one language. Numbers, dates and units of measure are the same in both.
struct WorkingWords {
    const wchar_t* unavailable;
    const wchar_t* reached;
    const wchar_t* rangeBefore;  // between the date and the range
    const wchar_t* rangeTo;      // between the range's two months
    const wchar_t* rangeOpen;    // after the earlier month when the later one never comes
    const wchar_t* rangeAfter;
    const wchar_t* noRangeBefore;  // between the date and the reason
    const wchar_t* noRangeAfter;
    // GapIndex picks the entry, so the order must follow RangeGap. The asserts below compare
    // lengths and cannot notice two texts swapped.
    const wchar_t* gaps[6];  // by RangeGap; None unused
    const wchar_t* fittedBefore;  // before the number of points used
    const wchar_t* point;
    const wchar_t* points;
    const wchar_t* spanBefore;
    const wchar_t* spanAfter;
    const wchar_t* days;
    const wchar_t* hours;
    const wchar_t* minutes;
    const wchar_t* rate;
    const wchar_t* countsPerDay;
    const wchar_t* perDay;  // after GB and %
    const wchar_t* open;    // brackets around the written volume
    const wchar_t* close;
    const wchar_t* quality;
    const wchar_t* slopeError;
    const wchar_t* separator;  // between R² and the slope's error
};

// Filled by position, and nearly every member has the same type, so a text put in the wrong place
// still compiles. A new member needs its text at the same place in both tables.
const WorkingWords kEnglish = {
    L"unavailable",
    L"already reached",
    L", likely ",
    L" to ",
    L" or later",
    L"",
    L" (no range: ",
    L")",
    {L"", L"too few points", L"no change yet", L"not rising", L"beyond the year 9999", L"already reached"},
    L"Fitted to ",
    L" point",
    L" points",
    L" over ",
    L"",
    L" days",
    L" hours",
    L" minutes",
    L"Rate: ",
    L" counts/day",
    L"/day",
    L" (",
    L")",
    L"Fit: ",
    L"slope standard error ",
    L", ",
};

const WorkingWords kJapanese = {
    L"算出できません",
    L"到達済み",
    L"（予想範囲 ",
    L"～",
    L"以降",
    L"）",
    L"（範囲なし: ",
    L"）",
    {L"", L"点が少なすぎます", L"まだ変化がありません", L"増えていません", L"9999年より先です", L"到達済みです"},
    L"使用した点: ",
    L"点",
    L"点",
    L"（",
    L"）",
    L"日間",
    L"時間",
    L"分間",
    L"速度: ",
    L"回/日",
    L"/日",
    L"（",
    L"）",
    L"当てはまり: ",
    L"傾きの標準誤差 ",
    L"、",
};

const char* const kReportGaps[] = {"", "too few points", "no change yet", "not rising", "beyond the year 9999",
                                   "already reached"};

constexpr std::size_t GapIndex(RangeGap gap)
{
    return static_cast<std::size_t>(gap);
}
// Ties the table's last entry to RangeGap::Reached; the next assert holds the tips' table to the
// same length, so one index serves both.
static_assert(std::size(kReportGaps) == GapIndex(RangeGap::Reached) + 1);
static_assert(std::size(WorkingWords{}.gaps) == std::size(kReportGaps));

// Scales the value to its last shown digit to see whether it would round to zero: -0.004 with 2
// decimals gives 0.4, below 0.5, and prints "0.00". NaN and infinity print as zero too.
std::string Fixed(double value, int decimals)
{
    // No "-0.00" for a value that rounds to nothing.
    if (!std::isfinite(value) || std::fabs(value) * std::pow(10.0, decimals) < 0.5) {
        value = 0;
    }
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// Widens char by char without decoding, which is right for ASCII alone. Texts in the program's
// language come from WorkingWords, already wide.
std::wstring Wide(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// The span of the changes in the largest unit that is at least one, with one decimal.
enum class SpanUnit { Days, Hours, Minutes };

// 0.5 days is 12 hours, so Hours; 0.03 days is 0.72 hours, so Minutes. Minutes has no lower limit
// and also takes a span of 0.
SpanUnit UnitOf(double days)
{
    if (days >= 1) {
        return SpanUnit::Days;
    }
    return days * 24 >= 1 ? SpanUnit::Hours : SpanUnit::Minutes;
}

// The unit is chosen before rounding, so 0.9999 days reads "24.0" hours, not "1.0" days. The
// number and both SpanUnitText functions ask UnitOf with the same days and therefore agree.
std::string SpanNumber(double days)
{
    switch (UnitOf(days)) {
    case SpanUnit::Days:
        return Fixed(days, 1);
    case SpanUnit::Hours:
        return Fixed(days * 24, 1);
    case SpanUnit::Minutes:
    default:
        return Fixed(days * 24 * 60, 1);
    }
}

const char* SpanUnitText(double days)
{
    switch (UnitOf(days)) {
    case SpanUnit::Days:
        return " days";
    case SpanUnit::Hours:
        return " hours";
    case SpanUnit::Minutes:
    default:
        return " minutes";
    }
}

const wchar_t* SpanUnitText(double days, const WorkingWords& words)
{
    switch (UnitOf(days)) {
    case SpanUnit::Days:
        return words.days;
    case SpanUnit::Hours:
        return words.hours;
    case SpanUnit::Minutes:
    default:
        return words.minutes;
    }
}

// A rate of the fitted counts: erase counts per day, or the life used in percent per day (its
// counts are hundredths of a percent).
std::string RateNumber(double countsPerDay, LifeSpanBasis basis)
{
    // Life used gets a third decimal because its rates are small once divided: 12.5 counts a day
    // become "0.125" percent.
    return basis == LifeSpanBasis::LifeUsed ? Fixed(countsPerDay / 100, 3) : Fixed(countsPerDay, 2);
}

// The flash written a day at an erase count a day: the whole drive once per erase.
std::string GigabytesPerDay(double countsPerDay, std::uint64_t capacity)
{
    // Converted to double before dividing, so part of a gigabyte is kept. At 0.5 erases a day,
    // 256,000,000,000 bytes give "128.0".
    return Fixed(countsPerDay * (static_cast<double>(capacity) / 1000 / 1000 / 1000), 1);
}

// A count of life used is a share of wear, not an erase of the whole drive, so no volume can be
// derived from it. Capacity 0 would give a meaningless "0.0GB".
bool ShowsGigabytes(LifeSpanBasis basis, std::uint64_t capacity)
{
    return basis == LifeSpanBasis::EraseCount && capacity > 0;
}

// withGigabytes: the written volume follows in brackets.
std::string ReportRate(double countsPerDay, LifeSpanBasis basis, std::uint64_t capacity, bool withGigabytes)
{
    if (basis == LifeSpanBasis::LifeUsed) {
        return RateNumber(countsPerDay, basis) + "%/day";
    }
    std::string text = RateNumber(countsPerDay, basis) + " counts/day";
    if (withGigabytes && ShowsGigabytes(basis, capacity)) {
        text += " (" + GigabytesPerDay(countsPerDay, capacity) + "GB/day)";
    }
    return text;
}

std::string ReportRange(const EstimationWorking& working)
{
    // The gap is tested first: the months are read when there is none. An infinite latest must not
    // reach TecMonthText as a month, so it becomes "or later".
    if (working.gap != RangeGap::None) {
        return std::string("none (") + kReportGaps[GapIndex(working.gap)] + ")";
    }
    if (working.latest.is_pos_infinity()) {
        return TecMonthText(working.earliest) + " or later";
    }
    return TecMonthText(working.earliest) + " to " + TecMonthText(working.latest);
}

std::string ReportFitted(const EstimationWorking& working)
{
    std::string text = std::to_string(working.points) + (working.points == 1 ? " point" : " points");
    // A span needs two points to lie between; 0 or 1 points show the count alone.
    if (working.points >= 2) {
        text += std::string(" over ") + SpanNumber(working.SpanDays()) + SpanUnitText(working.SpanDays());
    }
    return text;
}

std::string ReportQuality(const EstimationWorking& working, LifeSpanBasis basis, std::uint64_t capacity)
{
    if (!working.fitted) {
        return "unavailable";
    }
    std::string text;
    // A fit can come without R-squared; the slope's error is then the whole text.
    if (working.hasRSquared) {
        text = "R-squared " + Fixed(working.rSquared, 3) + ", ";
    }
    // The error is written in the unit of the rate but without gigabytes, which belong to the rate
    // line.
    return text + "slope standard error " + ReportRate(working.slopeError, basis, capacity, false);
}

// The tip's counterpart of ReportRate, with the same choice of unit and the same digits.
std::wstring TipRate(double countsPerDay, LifeSpanBasis basis, std::uint64_t capacity, bool withGigabytes,
                     const WorkingWords& words)
{
    if (basis == LifeSpanBasis::LifeUsed) {
        return Wide(RateNumber(countsPerDay, basis)) + L"%" + words.perDay;
    }
    std::wstring text = Wide(RateNumber(countsPerDay, basis)) + words.countsPerDay;
    if (withGigabytes && ShowsGigabytes(basis, capacity)) {
        text += words.open + Wide(GigabytesPerDay(countsPerDay, capacity)) + L"GB" + words.perDay + words.close;
    }
    return text;
}

std::wstring TipDate(const EstimationResult& result, const WorkingWords& words)
{
    // Tested before IsAvailable, so a reached limit is named as such whatever IsAvailable returns.
    if (result.reached) {
        return words.reached;
    }
    if (!result.IsAvailable()) {
        return words.unavailable;
    }
    return Wide(TecDateText(result));
}

std::wstring TipRange(const EstimationWorking& working, const WorkingWords& words)
{
    if (working.gap == RangeGap::Reached) {
        return std::wstring();  // the date says it
    }
    if (working.gap != RangeGap::None) {
        // One operand must be a std::wstring, since two character pointers cannot be added.
        return words.noRangeBefore + std::wstring(words.gaps[GapIndex(working.gap)]) + words.noRangeAfter;
    }
    std::wstring text = words.rangeBefore + Wide(TecMonthText(working.earliest));
    text += working.latest.is_pos_infinity() ? std::wstring(words.rangeOpen)
                                             : words.rangeTo + Wide(TecMonthText(working.latest));
    return text + words.rangeAfter;
}

std::wstring TipFitted(const EstimationWorking& working, const WorkingWords& words)
{
    std::wstring text = words.fittedBefore + std::to_wstring(working.points) +
                        (working.points == 1 ? words.point : words.points);
    // The words on both sides of the span allow for each language's order: " over 3.0 days" in
    // English, "（3.0日間）" in Japanese, where spanAfter closes the bracket.
    if (working.points >= 2) {
        text += words.spanBefore + Wide(SpanNumber(working.SpanDays())) + SpanUnitText(working.SpanDays(), words) +
                words.spanAfter;
    }
    return text;
}

}  // namespace

// Writes four lines in a fixed order whether or not there was a fit; a missing value is spelled
// out, so no line is dropped. The slope is read only when fitted is set.
void WriteEstimateWorkingLines(const EstimationResult& result, LifeSpanBasis basis, std::uint64_t capacity,
                               std::ostream& out)
{
    const EstimationWorking& working = result.working;
    out << kRangeLabel << ReportRange(working) << kLineEnd;
    out << kFittedLabel << ReportFitted(working) << kLineEnd;
    out << kRateLabel << (working.fitted ? ReportRate(working.slope, basis, capacity, true) : "unavailable")
        << kLineEnd;
    out << kQualityLabel << ReportQuality(working, basis, capacity) << kLineEnd;
}

// Builds four lines parted by "\n", with none after the last: date and range, points, rate,
// quality. A language other than kEnglish gets the Japanese words.
std::wstring EstimateWorkingTip(const EstimationResult& result, LifeSpanBasis basis, std::uint64_t capacity,
                                UiLanguage language)
{
    const WorkingWords& words = language == UiLanguage::kEnglish ? kEnglish : kJapanese;
    const EstimationWorking& working = result.working;
    std::wstring tip = L"TEC: " + TipDate(result, words) + TipRange(working, words) + L"\n";
    tip += TipFitted(working, words) + L"\n";
    tip += words.rate + (working.fitted ? TipRate(working.slope, basis, capacity, true, words)
                                        : std::wstring(words.unavailable));
    tip += L"\n";
    tip += words.quality;
    // Returns before R² and the slope's error, which have no meaning without a fitted line.
    if (!working.fitted) {
        return tip + words.unavailable;
    }
    if (working.hasRSquared) {
        tip += L"R\u00B2 " + Wide(Fixed(working.rSquared, 3)) + words.separator;
    }
    return tip + words.slopeError + TipRate(working.slopeError, basis, capacity, false, words);
}

// Follows the graph's own choice between maximum and average, so the tip explains the series that
// is on show.
std::wstring GraphHeadingTip(const EraseCountGraphInput& input, UiLanguage language)
{
    const GraphSeries& series = input.useMax ? input.maximum : input.average;
    return EstimateWorkingTip(series.estimation, input.lifeUsed ? LifeSpanBasis::LifeUsed : LifeSpanBasis::EraseCount,
                              input.capacity, language);
}
