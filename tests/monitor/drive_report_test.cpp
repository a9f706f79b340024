// The texts of the drive window: the drive list entries, the T.E.C. lines and the report of all
// drives that Copy puts on the clipboard.
#include "core/qx_logger.h"
#include "monitor/drive_list_text.h"
#include "monitor/drive_presentation.h"
#include "monitor/drive_report.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing::HasSubstr;
using testing::Not;

struct ListCase {
    const char* model;
    std::int32_t number;
    std::uint64_t capacity;
    const char* text;
};

TEST(DriveListText, ModelNumberAndDecimalGigabytes)
{
    // A gigabyte is 10^9 bytes, rounded to one decimal: 31960000000 bytes are 31.96 and show as
    // 32.0, 49999999 bytes are 0.05 less a trace and show as 0.0. A capacity of 0 drops the size
    // altogether, and an empty model leaves the blank before the bracket.
    const ListCase cases[] = {
        {"SSD-MODEL-X", 1, 30016659456ull, "SSD-MODEL-X (Drive #1, 30.0GB)"},
        {"IDX SSD 64GB", 12, 64023257088ull, "IDX SSD 64GB (Drive #12, 64.0GB)"},
        {"ROUNDS UP", 0, 31960000000ull, "ROUNDS UP (Drive #0, 32.0GB)"},
        {"SMALL", 3, 49999999ull, "SMALL (Drive #3, 0.0GB)"},
        {"NO SIZE", 3, 0, "NO SIZE (Drive #3)"},
        {"", 7, 0, " (Drive #7)"},
    };
    for (const ListCase& c : cases) {
        CIDXStatus status;
        status.SetModel(c.model);
        status.SetDriveNumber(c.number);
        status.SetCapacity(c.capacity);
        EXPECT_EQ(DriveListText(status), c.text);
    }
}

// The working of the Barefoot drive's average line below: three changes exactly on a line of one
// erase a day; with the drive's 64.0 GB, 64.0 GB a day.
constexpr char kSteadyWorking[] = "T.E.C. Likely Range:         2035/02 to 2035/02\r\n"
                                  "T.E.C. Fitted To:            3 points over 20.0 days\r\n"
                                  "T.E.C. Rate:                 1.00 counts/day\r\n"
                                  "T.E.C. Fit Quality:          R-squared 1.000, slope standard error 0.00 "
                                  "counts/day\r\n";
// Differs from the text above in the rate line alone. BuildDriveReport is given the statuses and
// shows the volume; WriteLifeSpanLines, as called here, gets just the logger and the drive's index
// and shows the counts.
const std::string kSteadyWorkingWithVolume = "T.E.C. Likely Range:         2035/02 to 2035/02\r\n"
                                             "T.E.C. Fitted To:            3 points over 20.0 days\r\n"
                                             "T.E.C. Rate:                 1.00 counts/day (64.0GB/day)\r\n"
                                             "T.E.C. Fit Quality:          R-squared 1.000, slope standard error "
                                             "0.00 counts/day\r\n";
// The JMF drive's: one reading, never changed.
constexpr char kUnchangedWorking[] = "T.E.C. Likely Range:         none (no change yet)\r\n"
                                     "T.E.C. Fitted To:            0 points\r\n"
                                     "T.E.C. Rate:                 unavailable\r\n"
                                     "T.E.C. Fit Quality:          unavailable\r\n";

// A Barefoot drive (rated for 10000 erases) whose average erase count rises by one a day over
// 2008-01-01, -11, -21 and -31, and a JMF drive that never changes.
class DriveReport : public testing::Test {
protected:
    void SetUp() override
    {
        // The first reading comes twice with the same time and count and must leave a single
        // point, hence 4 points from 5 updates. The JMF drive's reading is the same in all five
        // and leaves 1.
        const char* times[] = {"2008-Jan-01 00:00:00", "2008-Jan-01 00:00:00", "2008-Jan-11 00:00:00",
                               "2008-Jan-21 00:00:00", "2008-Jan-31 00:00:00"};
        const std::uint32_t averages[] = {100, 100, 110, 120, 130};
        for (int i = 0; i < 5; ++i) {
            // The list is replaced on each pass, so the tests find the last readings in statuses_
            // while the logger holds the whole series.
            statuses_ = {Barefoot(times[i], averages[i]), Jmf("2008-Jan-01 00:00:00", 300)};
            logger_.UpdateFrom(statuses_);
        }
        ASSERT_EQ(logger_.TimePoints(0).size(), 4u);
        ASSERT_EQ(logger_.TimePoints(1).size(), 1u);
    }

    std::string LifeSpanLines(std::size_t drive, bool useMax)
    {
        std::ostringstream out;
        WriteLifeSpanLines(logger_, drive, useMax, out);
        return out.str();
    }

    // The reports below are expected to contain this text, so they check how the parts are put
    // together and not the wording of a drive's own lines.
    static std::string ReportOf(const QXStatusPtr& status, bool hideSerial)
    {
        std::ostringstream out;
        WriteDriveReport(*status, out, hideSerial);
        return out.str();
    }

    // The order of these members matters: the logger is made on the folder's path, and as the
    // later member it is destroyed before the folder is.
    TempFolder folder_;
    CQXLogger logger_{folder_.Wide()};
    CQXSmart::StatusList statuses_;
};

TEST_F(DriveReport, ExpectedDateOfEitherSeriesOrUnavailable)
{
    // The average is 100 on 2008-01-01 and rises by one a day, so the 10000 erases are 9900 days
    // away: 2035-02-08. The fit uses the changes on days 10, 20 and 30, which are 3 points over 20
    // days; the first reading is not a change.
    EXPECT_EQ(LifeSpanLines(0, false), "Expected T.E.C.:             2035/02/08\r\n"
                                       "T.E.C. Calculated using:     Average Erase Count (Last 100 Data)\r\n" +
                                           std::string(kSteadyWorking));
    // The maximum counts run 50 above: 9850 days to go from day 0.
    EXPECT_EQ(LifeSpanLines(0, true), "Expected T.E.C.:             2034/12/20\r\n"
                                      "T.E.C. Calculated using:     Maximum Erase Count (Last 100 Data)\r\n"
                                      "T.E.C. Likely Range:         2034/12 to 2034/12\r\n"
                                      "T.E.C. Fitted To:            3 points over 20.0 days\r\n"
                                      "T.E.C. Rate:                 1.00 counts/day\r\n"
                                      "T.E.C. Fit Quality:          R-squared 1.000, slope standard error 0.00 "
                                      "counts/day\r\n");
    EXPECT_EQ(LifeSpanLines(1, false), "Expected T.E.C.:             unavailable\r\n"
                                       "T.E.C. Calculated using:     Average Erase Count (Last 100 Data)\r\n" +
                                           std::string(kUnchangedWorking));
    // The first line is 42 characters long with its line end; the lines after it are not compared.
    EXPECT_EQ(LifeSpanLines(7, false).substr(0, 42), "Expected T.E.C.:             unavailable\r\n")
        << "a drive the logger does not know";
}

TEST_F(DriveReport, SecondLineNamesTheLimit)
{
    struct LimitCase {
        std::int32_t type;
        std::uint32_t count;
        std::int32_t days;
        const char* limit;
    };
    // Type 0 takes all data and type 1 a count; 2 shows days, and so do the values outside the
    // range, 3 and -1. The count is printed unsigned, up to 4294967295, and the days with their
    // sign.
    const LimitCase cases[] = {
        {0, 100, 30, "(All Data)"},         {1, 7, 30, "(Last 7 Data)"},
        {1, 4294967295u, 30, "(Last 4294967295 Data)"},
        {2, 100, 30, "(Last 30 Days)"},     {3, 100, 45, "(Last 45 Days)"},
        {-1, 100, -5, "(Last -5 Days)"},
    };
    for (const LimitCase& c : cases) {
        logger_.Estimation().SetLimitType(c.type);
        logger_.Estimation().SetLimitCount(c.count);
        logger_.Estimation().SetLimitDays(c.days);
        const std::string lines = LifeSpanLines(0, false);
        // Skips the first line and its two line end characters. The length below runs to the end
        // of the second line and takes in its own line end, so the comparison covers the full
        // line.
        const std::size_t second = lines.find("\r\n") + 2;
        EXPECT_EQ(lines.substr(second, lines.find("\r\n", second) + 2 - second),
                  std::string("T.E.C. Calculated using:     Average Erase Count ") + c.limit + "\r\n");
    }
}

TEST_F(DriveReport, TheLinesFollowALimitChangedSinceTheLastEstimate)
{
    // Makes an estimate under the old limit first. Without it the test could not tell lines worked
    // out afresh from lines that repeat an earlier result.
    ASSERT_TRUE(logger_.GetEstimation(0, false).result.IsAvailable());
    logger_.Estimation().SetLimitCount(2);  // two changes are too few for a fit
    EXPECT_THAT(LifeSpanLines(0, false), HasSubstr("Expected T.E.C.:             unavailable\r\n"));
}

TEST_F(DriveReport, HeaderThenEveryDriveWithItsLines)
{
    const ReportHeader header{"QXMonitor", "Version 0.4c", "About line"};
    for (const bool hide : {false, true}) {
        // The expected date is the one worked out for the average series above; the JMF drive has
        // no change to fit and stays unavailable.
        const std::string expected =
            "-------QXMonitor Version 0.4c-------\r\nAbout line\r\n" + ReportOf(statuses_[0], hide) +
            "Expected T.E.C.:             2035/02/08\r\n"
            "T.E.C. Calculated using:     Average Erase Count (Last 100 Data)\r\n" +
            kSteadyWorkingWithVolume + ReportOf(statuses_[1], hide) +
            "Expected T.E.C.:             unavailable\r\n"
            "T.E.C. Calculated using:     Average Erase Count (Last 100 Data)\r\n" +
            kUnchangedWorking;
        const std::string report = BuildDriveReport(header, statuses_, logger_, false, hide);
        EXPECT_EQ(report, expected);
        // The expected text comes from the same writer with the same flag, so the comparison would
        // hold even if the serial numbers were not hidden. They are looked for directly for that
        // reason.
        if (hide) {
            EXPECT_THAT(report, Not(HasSubstr("SN0123456789")));
            EXPECT_THAT(report, Not(HasSubstr("JM0001")));
        } else {
            EXPECT_THAT(report, HasSubstr("SN0123456789"));
        }
    }
}

TEST_F(DriveReport, ADriveOfNeitherFamilyIsLeftOut)
{
    // The drive after the empty entry must keep its index 1 in the logger. Counted as drive 0 it
    // would get the Barefoot drive's date instead of unavailable.
    const CQXSmart::StatusList statuses = {nullptr, statuses_[1]};
    EXPECT_EQ(BuildDriveReport({"T", "V", "A"}, statuses, logger_, true, false),
              "-------T V-------\r\nA\r\n" + ReportOf(statuses_[1], false) +
                  "Expected T.E.C.:             unavailable\r\n"
                  "T.E.C. Calculated using:     Maximum Erase Count (Last 100 Data)\r\n" +
                  kUnchangedWorking);
    // With no drives the report is the header alone.
    EXPECT_EQ(BuildDriveReport({"T", "V", "A"}, {}, logger_, false, false), "-------T V-------\r\nA\r\n");
}

}  // namespace
