// The T.E.C. lines of the two further families: the estimation fits the life used in percent
// and names it; a drive used to 100 percent or past it says it has reached its end of life. The history log of such a drive holds its own title line.
#include "core/qx_logger.h"
#include "monitor/drive_report.h"
#include "monitor/report_mode.h"
#include "status/qx_nvme_status.h"
#include "tests/support/temp_folder.h"
#include "util/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using boost::posix_time::time_from_string;

QXStatusPtr NVMe(const char* time, std::uint8_t percentageUsed)
{
    CNVMeStatus raw;
    raw.SetDriveNumber(6);
    raw.SetModel("SIMDRIVE NV 512GB");
    raw.SetSerialNumber("SIMNV0001");
    raw.SetPercentageUsed(percentageUsed);
    raw.SetLifeUsedHundredths(percentageUsed * 100u);
    raw.SetTimeOfReading(time_from_string(time));
    return boost::make_shared<CQXNVMeStatus>(raw);
}

class FurtherFamilyReport : public testing::Test {
protected:
    ~FurtherFamilyReport() override { SetClockForTesting(boost::posix_time::ptime(boost::posix_time::not_a_date_time)); }

    // Percentage used rising by two every ten days from start over four readings; the first
    // update reads the (missing) history back.
    void Log(std::uint8_t start)
    {
        const char* times[] = {"2009-01-01 00:00:00", "2009-01-01 00:00:00", "2009-01-11 00:00:00",
                               "2009-01-21 00:00:00", "2009-01-31 00:00:00"};
        for (int i = 0; i < 5; ++i) {
            statuses_ = {NVMe(times[i], static_cast<std::uint8_t>(start + 2 * (i == 0 ? 0 : i - 1)))};
            logger_.UpdateFrom(statuses_);
        }
        ASSERT_EQ(logger_.TimePoints(0).size(), 4u);
    }

    std::string Lines()
    {
        std::ostringstream out;
        WriteLifeSpanLines(logger_, 0, false, out, LifeSpanBasisOf(*statuses_[0]));
        return out.str();
    }

    TempFolder folder_;
    CQXLogger logger_{folder_.Wide()};
    CQXSmart::StatusList statuses_;
};

TEST_F(FurtherFamilyReport, TheDateOfOneHundredPercentAndItsBasis)
{
    SetClockForTesting(time_from_string("2009-02-01 00:00:00"));
    Log(90);  // 90, 92, 94, 96: 0.2 percent a day, 100 percent on 2009-02-20
    EXPECT_EQ(Lines(), "Expected T.E.C.:             2009/02/20\r\n"
                       "T.E.C. Calculated using:     Life Used (Last 100 Data)\r\n"
                       "T.E.C. Likely Range:         2009/02 to 2009/02\r\n"
                       "T.E.C. Fitted To:            3 points over 20.0 days\r\n"
                       "T.E.C. Rate:                 0.200%/day\r\n"
                       "T.E.C. Fit Quality:          R-squared 1.000, slope standard error 0.000%/day\r\n");
    std::ifstream log{folder_.Path() / "SIMDRIVE NV 512GB_SIMNV0001.csv", std::ios::binary};
    std::string title;
    std::getline(log, title);
    EXPECT_EQ(title, "NVMe QXMonitor Log v1.0\r");
}

// Not a date in the past: the drive is there already, whatever the line says.
TEST_F(FurtherFamilyReport, PastOneHundredPercentTheLinesSayItIsReached)
{
    SetClockForTesting(time_from_string("2009-02-01 00:00:00"));
    Log(100);  // 100 percent on the first reading; 106 on the last
    EXPECT_EQ(Lines(), "Expected T.E.C.:             already reached (the rated life is used up)\r\n"
                       "T.E.C. Calculated using:     Life Used (Last 100 Data)\r\n"
                       "T.E.C. Likely Range:         none (already reached)\r\n"
                       "T.E.C. Fitted To:            3 points over 20.0 days\r\n"
                       "T.E.C. Rate:                 0.200%/day\r\n"
                       "T.E.C. Fit Quality:          R-squared 1.000, slope standard error 0.000%/day\r\n");
}

// The JSON report and the metrics carry a moment, not words: a drive at its end of life keeps
// the line's date, which lies in the past, so that alerting rules compare it with the present.
TEST_F(FurtherFamilyReport, TheOutletsKeepTheDateOfAReachedDrive)
{
    SetClockForTesting(time_from_string("2009-02-01 00:00:00"));
    Log(100);
    const DriveStates states(statuses_.size(), DriveState::Answering);
    const ReportSources sources{statuses_, states, logger_, ReportHeader{"T", "V", "A"}, "V", false, false,
                                HealthLimits()};
    const DriveFacts facts = CollectDriveFacts(sources, 0, HealthVerdict());
    EXPECT_EQ(facts.endOfLifeDate, "2009/01/01");
    EXPECT_TRUE(facts.endOfLifeSeconds.has_value());
}

// An NVMe drive may stay at 255 percent used: no line, and still no "unavailable".
TEST_F(FurtherFamilyReport, FlatPastOneHundredPercentIsReachedToo)
{
    SetClockForTesting(time_from_string("2009-02-01 00:00:00"));
    const char* times[] = {"2009-01-01 00:00:00", "2009-01-11 00:00:00", "2009-01-21 00:00:00"};
    for (const char* time : times) {
        statuses_ = {NVMe(time, 255)};
        logger_.UpdateFrom(statuses_);
    }
    EXPECT_EQ(Lines(), "Expected T.E.C.:             already reached (the rated life is used up)\r\n"
                       "T.E.C. Calculated using:     Life Used (Last 100 Data)\r\n"
                       "T.E.C. Likely Range:         none (already reached)\r\n"
                       "T.E.C. Fitted To:            0 points\r\n"
                       "T.E.C. Rate:                 unavailable\r\n"
                       "T.E.C. Fit Quality:          unavailable\r\n");
}

}  // namespace
