// The T.E.C. lines of the two further families: the estimation fits the life used in percent
// and names it; a drive used past 100 percent reached its end of life on a day the report says
// is past. The history log of such a drive holds its own title line.
#include "core/qx_logger.h"
#include "monitor/drive_report.h"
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
                       "T.E.C. Calculated using:     Life Used (Last 100 Data)\r\n");
    std::ifstream log{folder_.Path() / "SIMDRIVE NV 512GB_SIMNV0001.csv", std::ios::binary};
    std::string title;
    std::getline(log, title);
    EXPECT_EQ(title, "NVMe QXMonitor Log v1.0\r");
}

TEST_F(FurtherFamilyReport, PastOneHundredPercentTheDateIsPastAndSaidSo)
{
    SetClockForTesting(time_from_string("2009-02-01 00:00:00"));
    Log(100);  // 100 percent on the first reading; 106 on the last
    EXPECT_EQ(Lines(), "Expected T.E.C.:             2009/01/01 (in the past: the rated life is used up)\r\n"
                       "T.E.C. Calculated using:     Life Used (Last 100 Data)\r\n");
}

}  // namespace
